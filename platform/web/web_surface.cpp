// Off-screen surfaces in plain memory, for the browser build, which has no
// SDL. Every operation gives the pixels the SDL surfaces of surface.cpp give:
// 32-bit 0x00RRGGBB, fills kept inside the target's clip as SDL_FillRect
// keeps them (copies between surfaces are shared, in pixels.cpp), and BMP
// pictures turned into the same 32-bit pixels (smaller channels widened
// by repeating their bits, as SDL does).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal.h"

struct Bitmap {
  int width = 0, height = 0;
  std::unique_ptr<uint32_t[]> pixels;  // width * height words
  DeviceRect clip;  // always inside the surface
};

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24); }

// One channel of a masked pixel, widened to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0) ++bits;
  uint32_t v = (pixel & mask) >> shift;
  if (bits >= 8) return v >> (bits - 8);
  uint32_t out = 0;
  for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
  return (out >> ((8 + bits - 1) / bits * bits - 8)) & 0xFF;
}

}  // namespace

namespace {

Bitmap* NewBitmap(int width, int height, bool black) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* b = new Bitmap;
  b->width = width;
  b->height = height;
  const size_t words = static_cast<size_t>(width) * height;
  b->pixels.reset(black ? new uint32_t[words]() : new uint32_t[words]);
  b->clip = {0, 0, width, height};
  return b;
}

}  // namespace

Bitmap* CreateBitmap(int width, int height) { return NewBitmap(width, height, true); }

// The page writes every pixel of a picture: clearing them first would touch
// tens of megabytes at start for nothing (most of the start's time on a slow
// phone). No screen shows a picture before the page filled it: the first
// screens' pictures are decoded before the program starts, and input waits
// while any picture of the screen's scale is on its way.
Bitmap* CreateUnclearedBitmap(int width, int height) { return NewBitmap(width, height, false); }

void FreeBitmap(Bitmap* bitmap) { delete bitmap; }

int BitmapWidth(const Bitmap* bitmap) { return bitmap ? bitmap->width : 0; }
int BitmapHeight(const Bitmap* bitmap) { return bitmap ? bitmap->height : 0; }

Rgb ReadPixel(const Bitmap* bitmap, int x, int y) {
  if (bitmap == nullptr || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return {};
  uint32_t p = bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

void SetClip(Bitmap* target, const DeviceRect* box) {
  if (target == nullptr) return;
  const DeviceRect all{0, 0, target->width, target->height};
  if (box == nullptr) {
    target->clip = all;
    return;
  }
  DeviceRect c{std::max(box->left, 0), std::max(box->top, 0), std::min(box->right, all.right),
               std::min(box->bottom, all.bottom)};
  // Nothing shared with the surface: an empty clip at its corner, as SDL sets.
  if (c.right <= c.left || c.bottom <= c.top) c = {};
  target->clip = c;
}

DeviceRect ClipOf(const Bitmap* target) { return target != nullptr ? target->clip : DeviceRect{}; }

void FillRect(Bitmap* target, const DeviceRect& box, Rgb colour) {
  if (target == nullptr) return;
  const DeviceRect& c = target->clip;
  const int left = std::max(box.left, c.left), top = std::max(box.top, c.top);
  const int right = std::min(box.right, c.right), bottom = std::min(box.bottom, c.bottom);
  if (right <= left || bottom <= top) return;
  const uint32_t p = Pack(colour);
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = target->pixels.get() + static_cast<size_t>(y) * target->width;
    std::fill(row + left, row + right, p);
  }
}

// The browser keeps no screenshots: the shot command belongs to the headless
// driver, which is not part of the page.
bool SavePng(const Bitmap*, int, int, const std::string&) { return false; }

PixelRows PixelsOf(Bitmap* bitmap) {
  if (bitmap == nullptr) return {};
  return {bitmap->pixels.get(), bitmap->width, bitmap->width, bitmap->height, bitmap->clip};
}

Bitmap* DecodeBmp(const uint8_t* data, size_t size, int width, int height, std::string* why) {
  if (!CheckBmp(data, size, width, height, why)) return nullptr;
  // CheckBmp has vouched for every field read below and for the rows.
  const uint32_t offset = U32(data + 10);
  const uint32_t header = U32(data + 14);
  const uint8_t* h = data + 14;
  const bool core = header == 12;
  const int w = core ? static_cast<int>(U16(h + 4)) : static_cast<int32_t>(U32(h + 4));
  int rows = core ? static_cast<int>(U16(h + 6)) : static_cast<int32_t>(U32(h + 8));
  const bool topDown = rows < 0;
  if (topDown) rows = -rows;
  const int bits = static_cast<int>(core ? U16(h + 10) : U16(h + 14));
  const uint32_t compression = core ? 0 : U32(h + 16);
  uint32_t colours = core ? 0 : U32(h + 32);
  // Masks: in the header from 52 bytes on, after a 40-byte one otherwise.
  uint32_t rMask = 0, gMask = 0, bMask = 0;
  if (compression == 3 || compression == 6) {
    const uint8_t* m = header >= 52 ? h + 40 : data + 14 + 40;
    rMask = U32(m);
    gMask = U32(m + 4);
    bMask = U32(m + 8);
  } else if (bits == 16) {
    rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
  } else if (bits == 32) {
    rMask = 0xFF0000, gMask = 0xFF00, bMask = 0xFF;
  }
  const uint8_t* palette = data + 14 + header;
  const int entry = core ? 3 : 4;
  if (bits <= 8 && colours == 0) colours = 1u << bits;

  auto* b = CreateBitmap(w, rows);
  const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = data + offset + stride * (topDown ? y : rows - 1 - y);
    uint32_t* out = b->pixels.get() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      if (bits <= 8) {
        const int perByte = 8 / bits;
        uint32_t index = (src[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
        if (index >= colours) index = 0;  // a missing colour reads as the first
        const uint8_t* c = palette + static_cast<size_t>(index) * entry;
        p = (uint32_t{c[2]} << 16) | (uint32_t{c[1]} << 8) | c[0];
      } else if (bits == 24) {
        const uint8_t* c = src + static_cast<size_t>(x) * 3;
        p = (uint32_t{c[2]} << 16) | (uint32_t{c[1]} << 8) | c[0];
      } else {
        const uint32_t v = bits == 16 ? U16(src + static_cast<size_t>(x) * 2) : U32(src + static_cast<size_t>(x) * 4);
        p = (Channel(v, rMask) << 16) | (Channel(v, gMask) << 8) | Channel(v, bMask);
      }
      out[x] = p;
    }
  }
  return b;
}

// The page's pictures live in its own memory: read whole at once, nothing
// can change them later.
Bitmap* LoadBmp(const std::string& path, int width, int height, std::string* why, Platform*) {
  std::vector<uint8_t> bytes;
  if (!ReadPictureFile(path, bytes, why)) return nullptr;
  return DecodeBmp(bytes.data(), bytes.size(), width, height, why);
}
