// Paint cost of whole frames, in the single- and double-scale modes.
// Run: cmake --build build --target starwise_bench && ./build/starwise_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "app/frame.h"
#include "ui/draw.h"
#include "ui/text_layout.h"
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

// Composing and wrapping a long reading into the line buffer.
void WrapLongText(benchmark::State& state) {
  HeadlessPlatform host(240, 320);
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
BENCHMARK(WrapLongText)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
