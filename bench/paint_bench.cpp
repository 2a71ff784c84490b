// Paint cost of whole frames, in the single- and double-scale modes.
// Run: cmake --build build --target starwise_bench && ./build/starwise_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "app/frame.h"
#include "platform/headless/headless.h"

namespace {

void PaintMainMenu(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  setenv("XDG_CONFIG_HOME", "/tmp/starwise-bench", 1);
  HeadlessPlatform host(w, h);
  auto s = std::make_unique<AppState>();
  if (!StartUp(*s, host)) {
    state.SkipWithError("start-up failed");
    return;
  }
  s->MainPage = 0;
  s->Settings.LanguageChosen = 1;
  PaintFrame(*s);  // the first paint makes the frame and saves the settings
  for (auto _ : state) PaintFrame(*s);
}
BENCHMARK(PaintMainMenu)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
