// Pixel operations both builds share, on the rows each surface exposes.
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"

void MoveRows(Bitmap* target, const DeviceRect& area, int by) {
  const PixelRows p = PixelsOf(target);
  if (p.pixels == nullptr || by == 0) return;
  const int left = area.left < 0 ? 0 : area.left, right = area.right > p.width ? p.width : area.right;
  const int top = area.top < 0 ? 0 : area.top, bottom = area.bottom > p.height ? p.height : area.bottom;
  if (right <= left || std::abs(by) >= bottom - top) return;
  const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
  auto row = [&](int y) { return p.pixels + static_cast<ptrdiff_t>(y) * p.stride + left; };
  // Rows are taken before they are overwritten: from the top when moving up.
  if (by > 0) {
    for (int y = top; y < bottom - by; ++y) std::memcpy(row(y), row(y + by), bytes);
  } else {
    for (int y = bottom - 1; y >= top - by; --y) std::memcpy(row(y), row(y + by), bytes);
  }
}
