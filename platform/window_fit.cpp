#include "platform/window_fit.h"

#include <algorithm>

namespace {

// Floor division: a point one pixel left of the frame must stay outside it.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The screen sizes the pages are laid out for. A longer screen is worth
// choosing only at the length its 40-pixel shift centres the design on:
// 400 design pixels, which is also all the frame is composed in.
struct ScreenSize {
  int w, h;
};
constexpr ScreenSize kScreens[] = {
    {240, 320}, {320, 240}, {240, 240}, {320, 320}, {480, 640}, {640, 480}, {480, 480},
    {240, 400}, {400, 240}, {480, 800}, {800, 480},
};

}  // namespace

int WholeFactor(int frameW, int frameH, int areaW, int areaH) {
  if (frameW <= 0 || frameH <= 0) return 1;
  return std::max(1, std::min(areaW / frameW, areaH / frameH));
}

FrameFit FitFrame(int frameW, int frameH, int drawableW, int drawableH) {
  FrameFit f;
  f.scale = WholeFactor(frameW, frameH, drawableW, drawableH);
  f.width = frameW * f.scale;
  f.height = frameH * f.scale;
  f.left = std::max(0, (drawableW - f.width) / 2);
  f.top = std::max(0, (drawableH - f.height) / 2);
  return f;
}

WindowPoint WindowToFrame(const FrameFit& fit, int x, int y, int windowW, int windowH, int drawableW,
                          int drawableH) {
  // Window coordinates to drawable pixels (equal unless the display is HiDPI).
  const long px = windowW > 0 ? static_cast<long>(x) * drawableW / windowW : x;
  const long py = windowH > 0 ? static_cast<long>(y) * drawableH / windowH : y;
  return {FloorDiv(static_cast<int>(px) - fit.left, fit.scale), FloorDiv(static_cast<int>(py) - fit.top, fit.scale)};
}

ScreenChoice BestScreenFor(int displayW, int displayH) {
  ScreenChoice best;
  long bestCover = 0;
  for (const ScreenSize& size : kScreens) {
    const int k = std::min(displayW / size.w, displayH / size.h);
    if (k < 1) continue;
    const long pixels = static_cast<long>(size.w) * size.h;
    const long cover = pixels * k * k;
    if (cover > bestCover || (cover == bestCover && pixels > static_cast<long>(best.width) * best.height)) {
      best = {size.w, size.h, k};
      bestCover = cover;
    }
  }
  return best;
}
