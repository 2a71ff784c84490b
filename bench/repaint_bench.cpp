// Repaints of part of the frame, reached through the same doors a user uses:
// a scroll step on a reading page and in the Help panel, a key on the
// keyboard's text line, a box button's focus, and a panel or a box opening
// over a page. Each figure includes the event, the paint and the present.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "app/frame.h"
#include "platform/headless/headless.h"

namespace {

// A started program on a headless screen, English chosen, on the main menu.
struct Session {
  Session(int width, int height) : host(width, height), s(std::make_unique<AppState>()) {
    setenv("XDG_CONFIG_HOME", "/tmp/starwise-bench", 1);
    s->Host = &host;
    host.Attach([this](const Event& e) { return HandleEvent(*s, e.kind, e.p1, e.p2); });
    started = StartUp(*s, host);
    if (!started) return;
    host.Deliver(Event{EventKind::Paint, 0, 0});
    if (s->MainPage == 19) TapFrom(s->LanguageOrigin, 100, 5);
  }
  void Press(int x, int y) {
    const int k = Scale(*s);
    host.Deliver(Event{EventKind::PointerDown, 0, PackPoint((x + s->LayoutOffsetX) * k, (y + s->LayoutOffsetY) * k)});
  }
  void Release(int x, int y) {
    const int k = Scale(*s);
    host.Deliver(Event{EventKind::PointerUp, 0, PackPoint((x + s->LayoutOffsetX) * k, (y + s->LayoutOffsetY) * k)});
  }
  void TapFrom(Anchor a, int x, int y) {
    Press(a.x + x, a.y + y);
    Release(a.x + x, a.y + y);
  }
  void Key(int code) { host.Deliver(Event{EventKind::KeyDown, code, 0}); }

  HeadlessPlatform host;
  std::unique_ptr<AppState> s;
  bool started = false;
};

std::unique_ptr<Session> Open(benchmark::State& state) {
  auto session = std::make_unique<Session>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!session->started) state.SkipWithError("start-up failed");
  return session;
}

// Page 1 of a love reading, moved one line down and back up.
void ScrollStepReadingPage(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.PageOrigin, 100, 290);
  app->TapFrom(s.PageOrigin, 20, 20);
  app->TapFrom(s.SecondGridOrigin, 100, 50);
  app->TapFrom(s.ActionAnchor, 10, 10);
  if (s.MainPage != 6 || s.ScrollMax < 1) state.SkipWithError("no scrolling reading");
  int step = 0x28;
  for (auto _ : state) {
    app->Key(step);
    step = step == 0x28 ? 0x26 : 0x28;
  }
}

// The day typed on the keyboard: one digit added, then taken away again.
void KeyboardKeyPress(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.PageOrigin, 200, 250);  // numerology: the date screen
  const int d = s.DateOriginX, h = s.DateShiftY;
  app->Press(d + 50, 136 - h);
  app->Press(d + 50, 136 - h);
  if (s.Overlay != 1) state.SkipWithError("no keyboard");
  app->Key('1');
  bool add = true;
  for (auto _ : state) {
    app->Key(add ? '2' : 0x0C);
    add = !add;
  }
}

// The Help panel over the main menu, one line down and back up.
void ScrollStepHelpPanel(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.ActionAnchor, 40, 10);
  app->TapFrom(s.ActionAnchor, 10, 40);
  if (s.Panel != 5 || s.ScrollMax < 1) state.SkipWithError("no scrolling Help");
  int step = 0x28;
  for (auto _ : state) {
    app->Key(step);
    step = step == 0x28 ? 0x26 : 0x28;
  }
}

// "Save and Exit?" over the menu: the focus moves between Yes and No.
void BoxButtonFocus(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.ActionAnchor, 40, 10);
  app->TapFrom(s.ActionAnchor, 10, 110);
  if (s.Overlay != 11) state.SkipWithError("no box");
  int step = 0x28;
  for (auto _ : state) {
    app->Key(step);
    step = step == 0x28 ? 0x26 : 0x28;
  }
}

// The About panel's OK button pressed, then released away from it.
void PanelButtonPress(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.ActionAnchor, 40, 10);
  app->TapFrom(s.ActionAnchor, 10, 70);
  if (s.Panel != 1) state.SkipWithError("no About panel");
  const int k = Scale(s);
  bool press = true;
  for (auto _ : state) {
    if (press) {
      app->host.Deliver(Event{EventKind::PointerDown, 0, PackPoint(100 * k, 210 * k)});
    } else {
      app->host.Deliver(Event{EventKind::PointerUp, 0, PackPoint(20 * k, 100 * k)});
    }
    press = !press;
  }
}

// Help opening over the menu (its side menu closing under it). Closing the
// panel again repaints the menu whole and is not timed.
void HelpPanelOpens(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  for (auto _ : state) {
    state.PauseTiming();
    if (s.Panel != 0) app->Key(0x0D);
    app->TapFrom(s.ActionAnchor, 40, 10);
    state.ResumeTiming();
    app->TapFrom(s.ActionAnchor, 10, 40);
  }
  if (s.Panel != 5) state.SkipWithError("no Help panel");
}

// "Save and Exit?" opening over the menu. Answering No is not timed.
void YesNoBoxOpens(benchmark::State& state) {
  auto app = Open(state);
  AppState& s = *app->s;
  app->TapFrom(s.ActionAnchor, 40, 10);
  for (auto _ : state) {
    state.PauseTiming();
    if (s.Overlay != 0) {
      app->Key(0x28);
      app->Key(0x28);
      app->Key(0x0D);
      app->TapFrom(s.ActionAnchor, 40, 10);
    }
    state.ResumeTiming();
    app->TapFrom(s.ActionAnchor, 10, 110);
  }
  if (s.Overlay != 11) state.SkipWithError("no box");
}

#define REPAINT_CASE(name) BENCHMARK(name)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMicrosecond)
REPAINT_CASE(ScrollStepReadingPage);
REPAINT_CASE(KeyboardKeyPress);
REPAINT_CASE(ScrollStepHelpPanel);
REPAINT_CASE(BoxButtonFocus);
REPAINT_CASE(PanelButtonPress);
REPAINT_CASE(HelpPanelOpens);
REPAINT_CASE(YesNoBoxOpens);

}  // namespace
