// libFuzzer: any bytes as a picture file. The decoder refuses it or gives a
// picture within the largest size the catalogue has; a refused picture
// allocates nothing (the sanitizer's allocation limit catches a header that
// talks the loader into a huge buffer).
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Once as any picture, once as a picture of the size a catalogue slot asks.
  const int sizes[2][2] = {{0, 0}, {32, 28}};
  for (const auto& want : sizes) {
    Bitmap* b = DecodeBmp(data, size, want[0], want[1]);
    if (b == nullptr) continue;
    const int w = BitmapWidth(b), h = BitmapHeight(b);
    const bool fits = w >= 1 && h >= 1 && w <= kLargestPicture && h <= kLargestPicture &&
                      (want[0] == 0 || (w == want[0] && h == want[1]));
    if (!fits) {
      std::fprintf(stderr, "decoded a %dx%d picture\n", w, h);
      std::abort();
    }
    // Every pixel can be read.
    unsigned sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sum += ReadPixel(b, x, y).g;
    (void)sum;
    FreeBitmap(b);
  }
  return 0;
}
