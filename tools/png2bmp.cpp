// png2bmp IN.png OUT.bmp [SMALL.bmp]
// Turns a rendered picture into the BMP the program loads: pixels at least
// half opaque keep their own colour, the others become the key colour
// (255, 204, 255) that the program never copies. A genuine pixel of exactly
// the key colour is nudged by one step so it stays visible.
// OUT.bmp holds 32-bit rows in the program's own pixel format, mapped as it
// stands; SMALL.bmp, if asked for, the same picture in 24 bits, a quarter
// smaller, for the browser's download (which decodes every picture anyway).
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr uint32_t kPixelOffset = 64;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: png2bmp IN.png OUT.bmp [SMALL.bmp]\n");
    return 2;
  }
  SDL_Surface* raw = IMG_Load(argv[1]);
  if (raw == nullptr) {
    std::fprintf(stderr, "png2bmp: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (rgba == nullptr) return 1;
  // 32-bit rows, top row first, the pixels at a 64-byte boundary: the
  // program's own pixel format, so a mapped file is used as it stands.
  const int w = rgba->w, h = rgba->h;
  std::vector<uint8_t> file(kPixelOffset + static_cast<size_t>(w) * h * 4, 0);
  auto put16 = [&](size_t at, uint32_t v) { file[at] = v & 255; file[at + 1] = (v >> 8) & 255; };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, kPixelOffset);
  put32(14, 40);                           // the plain header
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(-h));    // negative: top-down
  put16(26, 1);                            // planes
  put16(28, 32);                           // bits per pixel, no compression
  put32(34, static_cast<uint32_t>(w) * h * 4);
  put32(38, 2835);                         // 72 dpi
  put32(42, 2835);
  for (int y = 0; y < h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    uint8_t* o = file.data() + kPixelOffset + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      Uint8 r = in[4 * x], g = in[4 * x + 1], b = in[4 * x + 2], a = in[4 * x + 3];
      if (a < 128) {
        r = 255, g = 204, b = 255;
      } else if (r == 255 && g == 204 && b == 255) {
        b = 254;
      }
      o[4 * x] = b;
      o[4 * x + 1] = g;
      o[4 * x + 2] = r;  // the fourth byte stays 0
    }
  }
  SDL_FreeSurface(rgba);
  // A new file under another name, then renamed over the old one: a program
  // running from the build folder keeps its mapped copy whole.
  const std::string path = argv[2], temporary = path + ".new";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f != nullptr && std::fwrite(file.data(), 1, file.size(), f) == file.size();
  if (f != nullptr) ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::fprintf(stderr, "png2bmp: %s: %s\n", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return 1;
  }
  if (argc == 4) {
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormatFrom(file.data() + kPixelOffset, w, h, 32, w * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    SDL_Surface* small = own != nullptr ? SDL_ConvertSurfaceFormat(own, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    ok = small != nullptr && SDL_SaveBMP(small, argv[3]) == 0;
    if (!ok) std::fprintf(stderr, "png2bmp: %s: %s\n", argv[3], SDL_GetError());
    SDL_FreeSurface(small);
    SDL_FreeSurface(own);
  }
  return ok ? 0 : 1;
}
