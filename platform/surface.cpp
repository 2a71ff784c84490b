// Off-screen surfaces and their pixel operations, on SDL surfaces. No video
// subsystem is needed for any of this, so the headless backend uses it too.
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/platform.h"

struct Bitmap {
  SDL_Surface* surface = nullptr;
};

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;  // 32-bit, unused top byte

Uint32 Pack(Rgb c) { return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b}; }

}  // namespace

Bitmap* CreateBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (s == nullptr) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return new Bitmap{s};
}

void FreeBitmap(Bitmap* bitmap) {
  if (bitmap == nullptr) return;
  SDL_FreeSurface(bitmap->surface);
  delete bitmap;
}

int BitmapWidth(const Bitmap* bitmap) { return bitmap ? bitmap->surface->w : 0; }
int BitmapHeight(const Bitmap* bitmap) { return bitmap ? bitmap->surface->h : 0; }

Rgb ReadPixel(const Bitmap* bitmap, int x, int y) {
  if (bitmap == nullptr || x < 0 || y < 0 || x >= bitmap->surface->w || y >= bitmap->surface->h) return {};
  const SDL_Surface* s = bitmap->surface;
  Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

void FillRect(Bitmap* target, const DeviceRect& box, Rgb colour) {
  if (target == nullptr || box.right <= box.left || box.bottom <= box.top) return;
  SDL_Rect r{box.left, box.top, box.right - box.left, box.bottom - box.top};
  SDL_FillRect(target->surface, &r, Pack(colour));  // SDL clips to the surface
}

void CopyPixels(Bitmap* target, const Bitmap* source, int sx, int sy, int width, int height,
                int dx, int dy, const Rgb* key) {
  if (target == nullptr || source == nullptr || width <= 0 || height <= 0) return;
  SDL_Surface* src = source->surface;
  SDL_Rect from{sx, sy, width, height};
  SDL_Rect to{dx, dy, width, height};
  if (key != nullptr) {
    SDL_SetColorKey(src, SDL_TRUE, Pack(*key));
  }
  SDL_BlitSurface(src, &from, target->surface, &to);
  if (key != nullptr) {
    SDL_SetColorKey(src, SDL_FALSE, 0);
  }
}

bool SavePng(const Bitmap* bitmap, int width, int height, const std::string& path) {
  if (bitmap == nullptr) return false;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (out == nullptr) return false;
  // What lies beyond the frame (a screen longer than the frame) is the
  // window's white background.
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 255, 255, 255));
  SDL_Rect r{0, 0, width, height};
  SDL_BlitSurface(bitmap->surface, &r, out, &r);
  // The file's last bytes reach the disk only when it is closed: a full
  // disk shows there, not in the writes.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = file != nullptr && IMG_SavePNG_RW(out, file, 0) == 0;
  if (file != nullptr) ok = SDL_RWclose(file) == 0 && ok;
  SDL_FreeSurface(out);
  return ok;
}

Bitmap* DecodeBmp(const uint8_t* data, size_t size, int width, int height, std::string* why) {
  if (!CheckBmp(data, size, width, height, why)) return nullptr;
  SDL_Surface* raw = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (raw == nullptr) {
    if (why != nullptr) *why = SDL_GetError();
    return nullptr;
  }
  // Palette pictures are turned into plain 32-bit pixels once, so that the
  // key colour is compared on real colours, never on palette indices.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, kFormat, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return nullptr;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return new Bitmap{s};
}

Bitmap* LoadBmp(const std::string& path, int width, int height, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!ReadPictureFile(path, bytes, why)) return nullptr;
  return DecodeBmp(bytes.data(), bytes.size(), width, height, why);
}

// The glyph blender needs raw access; it lives in fonts.cpp.
SDL_Surface* SurfaceOf(Bitmap* bitmap) { return bitmap ? bitmap->surface : nullptr; }
