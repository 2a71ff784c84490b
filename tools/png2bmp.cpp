// png2bmp IN.png OUT.bmp
// Turns a rendered picture into the BMP the program loads: pixels at least
// half opaque keep their own colour, the others become the key colour
// (255, 204, 255) that the program never copies. A genuine pixel of exactly
// the key colour is nudged by one step so it stays visible.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png2bmp IN.png OUT.bmp\n");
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
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgba->w, rgba->h, 24, SDL_PIXELFORMAT_BGR24);
  if (out == nullptr) return 1;
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    Uint8* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      Uint8 r = in[4 * x], g = in[4 * x + 1], b = in[4 * x + 2], a = in[4 * x + 3];
      if (a < 128) {
        r = 255, g = 204, b = 255;
      } else if (r == 255 && g == 204 && b == 255) {
        b = 254;
      }
      o[3 * x] = b;
      o[3 * x + 1] = g;
      o[3 * x + 2] = r;
    }
  }
  int rc = SDL_SaveBMP(out, argv[2]) == 0 ? 0 : 1;
  if (rc != 0) std::fprintf(stderr, "png2bmp: %s: %s\n", argv[2], SDL_GetError());
  SDL_FreeSurface(out);
  SDL_FreeSurface(rgba);
  return rc;
}
