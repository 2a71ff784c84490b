// Fonts: the face file comes from FindFaceFile (fontconfig on the desktop, the
// page's own files in the browser), glyphs come from FreeType.
//
// A font is asked for by its cell height (ascent + descent), as the program's
// layouts were measured with. The em size is derived from the face's OS/2
// win metrics the way the classic Windows text engine does it, so the glyphs
// have the size the layouts expect; the cell height itself is exactly the
// height asked for, so line spacing matches too. Glyphs are placed one by one
// at whole-pixel advances without kerning: text widths are then the plain
// sums that the word breaking relies on.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"

namespace {

// Free Tahoma builds lack Greek; this face has Tahoma's Latin widths within
// a few percent and full Greek, so the fixed layouts still fit.
constexpr const char* kFallbackFamily = "DejaVu Sans Condensed";

struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;
};

}  // namespace

struct Font {
  FT_Face face = nullptr;
  std::string file;
  int cellHeight = 0;
  int ascent = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  // Latin and Greek, looked up without hashing (map nodes never move).
  static constexpr char32_t kDirect = 0x400;
  std::array<const Glyph*, kDirect> direct{};

  const Glyph& GlyphOf(char32_t c) {
    if (c < kDirect && direct[c] != nullptr) return *direct[c];
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      FT_GlyphSlot slot = face->glyph;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
      for (int y = 0; y < g.rows; ++y) {
        const uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        for (int x = 0; x < g.width; ++x) {
          uint8_t v = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                                                     : row[x];
          g.coverage[static_cast<size_t>(y) * g.width + x] = v;
        }
      }
    }
    const Glyph& stored = glyphs.emplace(c, std::move(g)).first->second;
    if (c < kDirect) direct[c] = &stored;
    return stored;
  }
};

struct Platform::FontCache {
  FT_Library library = nullptr;
  std::map<std::string, std::string> files;  // face|weight -> file
  std::map<std::tuple<std::string, int, int>, Font*> fonts;

  ~FontCache() {
    for (auto& entry : fonts) {
      FT_Done_Face(entry.second->face);
      delete entry.second;
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

Platform::Platform() : fonts_(std::make_unique<FontCache>()) {}
Platform::~Platform() = default;

Font* Platform::OpenFont(const char16_t* face, int cellHeight, int weight) {
  std::string name = ToUtf8(face);
  auto key = std::make_tuple(name, cellHeight, weight >= 600 ? 700 : 400);
  auto found = fonts_->fonts.find(key);
  if (found != fonts_->fonts.end()) return found->second;
  if (cellHeight <= 0) return nullptr;
  if (fonts_->library == nullptr && FT_Init_FreeType(&fonts_->library) != 0) return nullptr;

  std::string fileKey = name + "|" + std::to_string(std::get<2>(key));
  auto known = fonts_->files.find(fileKey);
  if (known == fonts_->files.end()) {
    // Looked up once per face and weight; a face that is not there is not
    // looked for again at every text.
    std::string match = FindFaceFile(name, std::get<2>(key), true);
    if (match.empty()) match = FindFaceFile(kFallbackFamily, std::get<2>(key), false);
    known = fonts_->files.emplace(fileKey, match).first;
  }
  const std::string& file = known->second;
  if (file.empty()) {
    // The screens still paint, without their texts; say why once.
    Warn("no font found for \"" + name + "\" nor for \"" + kFallbackFamily + "\"; texts are not drawn");
    return nullptr;
  }

  FT_Face ft = nullptr;
  if (FT_New_Face(fonts_->library, file.c_str(), 0, &ft) != 0) {
    Warn("cannot open the font " + file + "; texts in it are not drawn");
    return nullptr;
  }
  int upem = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
  int winAscent = ft->ascender, winDescent = -ft->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      winAscent = os2->usWinAscent;
      winDescent = os2->usWinDescent;
    }
  }
  int units = winAscent + winDescent;
  if (units <= 0) units = upem;
  int ppem = static_cast<int>(std::lround(static_cast<double>(upem) * cellHeight / units));
  if (static_cast<long long>(units) * ppem / upem > cellHeight) --ppem;
  if (ppem < 1) ppem = 1;
  FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ppem));

  auto* font = new Font;
  font->face = ft;
  font->file = file;
  font->cellHeight = cellHeight;
  font->ascent = static_cast<int>(std::lround(static_cast<double>(cellHeight) * winAscent / units));
  fonts_->fonts[key] = font;
  return font;
}

int FontCellHeight(const Font* font) { return font ? font->cellHeight : 0; }

std::string ResolvedFaceFile(Font* font) { return font ? font->file : std::string(); }

namespace {

char32_t NextChar(const char16_t* text, int count, int& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < count && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c;
}

}  // namespace

int MeasureText(Font* font, const char16_t* text, int count) {
  if (font == nullptr || text == nullptr) return 0;
  int width = 0;
  int i = 0;
  while (i < count) width += font->GlyphOf(NextChar(text, count, i)).advance;
  return width;
}

uint32_t BlendPixel(uint32_t pixel, Rgb colour, unsigned coverage) {
  // Each channel moves towards the colour by (colour - channel) * a / 255,
  // rounded towards zero. The division is a multiply and a shift: for
  // 0 <= n <= 255 * 255, n / 255 == (n * 0x8081) >> 23 exactly; the sign is
  // taken off before and put back after.
  const int a = static_cast<int>(coverage);
  auto channel = [a](int d, int c) {
    const int t = (c - d) * a;
    const int m = t >> 31;  // 0 or -1
    const int q = static_cast<int>((static_cast<unsigned>((t ^ m) - m) * 0x8081u) >> 23);
    return d + ((q ^ m) - m);
  };
  const int r = channel(static_cast<int>((pixel >> 16) & 0xFF), colour.r);
  const int g = channel(static_cast<int>((pixel >> 8) & 0xFF), colour.g);
  const int b = channel(static_cast<int>(pixel & 0xFF), colour.b);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

void DrawTextRun(Bitmap* target, Font* font, const char16_t* text, int count, int x, int y, Rgb colour,
                 const DeviceRect& clip) {
  PixelRows s = PixelsOf(target);
  if (s.pixels == nullptr || font == nullptr || text == nullptr) return;
  // The surface's own clip (a partial repaint) narrows the run's clip.
  const int clipLeft = std::max(clip.left, s.clip.left), clipTop = std::max(clip.top, s.clip.top);
  const int clipRight = std::min(clip.right, s.clip.right), clipBottom = std::min(clip.bottom, s.clip.bottom);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;
  uint32_t* pixels = s.pixels;
  const int stride = s.stride;
  const int baseline = y + font->ascent;
  int pen = x;
  int i = 0;
  while (i < count) {
    const Glyph& g = font->GlyphOf(NextChar(text, count, i));
    const int gx = pen + g.left, gy = baseline - g.top;
    pen += g.advance;
    // The part of the glyph inside the clip, found once per glyph.
    const int row0 = std::max(0, clipTop - gy), row1 = std::min(g.rows, clipBottom - gy);
    const int col0 = std::max(0, clipLeft - gx), col1 = std::min(g.width, clipRight - gx);
    if (row0 >= row1 || col0 >= col1) continue;
    for (int row = row0; row < row1; ++row) {
      const uint8_t* cover = g.coverage.data() + static_cast<size_t>(row) * g.width;
      uint32_t* line = pixels + static_cast<ptrdiff_t>(gy + row) * stride + gx;
      for (int col = col0; col < col1; ++col) {
        const unsigned a = cover[col];
        if (a == 0) continue;
        line[col] = BlendPixel(line[col], colour, a);
      }
    }
  }
}
