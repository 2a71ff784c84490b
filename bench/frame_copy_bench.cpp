// The floor: a bare copy of the back buffer of each scale (400 x 400 or
// 800 x 800 pixels of 32 bits), measured in the same run as the screens.
#include <cstring>
#include <vector>

#include "bench/rig.h"

namespace {

void FrameCopy(benchmark::State& state, int side) {
  std::vector<uint32_t> from(static_cast<size_t>(side) * side, 0x102030), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

const int kRegistered = [] {
  for (const bench::Scale& scale : bench::kScales) {
    const int side = scale.w == 240 ? 400 : 800;
    benchmark::RegisterBenchmark((std::string("frame copy:copy@") + scale.name).c_str(),
                                 [side](benchmark::State& st) { FrameCopy(st, side); })
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

}  // namespace
