// Composing and wrapping a long reading into the line buffer.
#include <memory>

#include "bench/rig.h"
#include "ui/text_layout.h"

namespace {

void WrapLongText(benchmark::State& state) {
  bench::BenchHost host(240, 320);
  auto s = std::make_unique<AppState>();
  s->Host = &host;
  s->ScreenMode = static_cast<uint32_t>(state.range(0));
  const char16_t* paragraph =
      u"Jupiter moves into your sign in late January and stays until early June, and the year opens doors that "
      u"stayed shut for a long time. Launch the plan you have been polishing, ask for the raise and say yes to "
      u"the trip.";
  for (auto _ : state) {
    s->TextReady = 0;
    s->CompositionText[0] = 0;
    for (int i = 0; i < 8; ++i) {
      AppendParagraph(*s, paragraph);
      AppendParagraph(*s, u"\n\n");
    }
    WrapText(*s, 9, 10, 60, 220);
    benchmark::DoNotOptimize(s->LineCount);
  }
}
BENCHMARK(WrapLongText)->Name("text:compose and wrap, mode")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
