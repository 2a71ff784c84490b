#include "platform/web/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Grows { No, Down, Sideways };

struct Base {
  int width, height;
  Grows grows;
};

// The double-scale screens first, so that they win a tie.
constexpr Base kBases[] = {
    {480, 640, Grows::Down}, {640, 480, Grows::Sideways}, {480, 480, Grows::No},
    {240, 320, Grows::Down}, {320, 240, Grows::Sideways}, {320, 320, Grows::No}, {240, 240, Grows::No},
};

}  // namespace

ScreenFit FitScreen(int cssWidth, int cssHeight, double ratio) {
  if (!(ratio > 0) || ratio > 16) ratio = 1;
  // A hair of tolerance: 412 * 2.625 is 1081.4999... in floating point.
  const long realWidth = static_cast<long>(std::floor(cssWidth * ratio + 1e-6));
  const long realHeight = static_cast<long>(std::floor(cssHeight * ratio + 1e-6));
  ScreenFit best;
  long bestArea = 0;
  for (const Base& b : kBases) {
    const long factor = std::min(realWidth / b.width, realHeight / b.height);
    if (factor < 1) continue;
    const long area = b.width * factor * b.height * factor;
    if (area <= bestArea) continue;
    bestArea = area;
    best.factor = static_cast<int>(factor);
    best.width = b.width;
    best.height = b.height;
    // 4096 is the most a screen may measure either way.
    if (b.grows == Grows::Down) best.height = static_cast<int>(std::min(realHeight / factor, 4096L));
    if (b.grows == Grows::Sideways) best.width = static_cast<int>(std::min(realWidth / factor, 4096L));
  }
  return best;
}
