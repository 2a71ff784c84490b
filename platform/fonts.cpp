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
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/row_check.h"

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

namespace {

// Limits of the composed-runs cache: enough for the texts of the busiest
// screen, so that going back and forth between two screens does not compose
// them again and again. Composed texts grow with the frame: up to six bytes a
// frame pixel are kept (1.5 frames' worth of pixels), never less than a
// mebibyte.
constexpr size_t kComposedEntries = 192;
constexpr size_t kComposedBytesLeast = size_t{1} << 20;
constexpr size_t kComposedBytesPerPixel = 6;

}  // namespace

// What a list of text runs does to each pixel, folded: a pixel that some run
// covers fully is that run's colour from then on, whatever lay under it, so it
// ends as a known colour; any other pixel keeps its partial blends, in order.
// Such a pixel also keeps the last value found under it and what the blends
// made of it: a label redrawn over the same picture then costs a comparison
// per pixel, with exactly the pixels the blends give.
struct ComposedRuns {
  struct Known {
    int16_t x, y;
    uint32_t value;
  };
  struct Blended {
    int16_t x, y;
    uint16_t count;     // blends, from blends[first]
    uint32_t first;
    uint32_t before, after;
  };
  std::vector<int32_t> key;
  uint64_t hash = 0;
  uint64_t used = 0;
  DeviceRect bounds{};  // around every pixel below
  std::vector<Known> known;
  std::vector<Blended> blended;
  std::vector<uint32_t> blends;  // coverage << 24 | colour

  size_t Bytes() const {
    return sizeof(*this) + key.capacity() * sizeof(int32_t) + known.capacity() * sizeof(Known) +
           blended.capacity() * sizeof(Blended) + blends.capacity() * sizeof(uint32_t);
  }
};

namespace {

// The blends a list of runs makes as it is composed: the pixel's index
// y * width + x, and coverage << 24 | colour.
struct Blend {
  int32_t at;
  uint32_t blend;
};

}  // namespace

struct Platform::FontCache {
  FT_Library library = nullptr;
  std::map<std::string, std::string> files;  // face|weight -> file
  std::map<std::tuple<std::string, int, int>, Font*> fonts;
  // Composed text runs (DrawTextRuns), the most recently drawn kept within
  // the limits above.
  std::vector<std::unique_ptr<ComposedRuns>> composed;
  size_t composedBytes = 0;
  uint64_t clock = 0;
  std::vector<int32_t> key;  // the key being looked up, kept to avoid allocating
  std::vector<Blend> made, spare;  // a composing's blends, kept likewise
  // Keys of runs drawn lately without being composed, and of runs too large
  // to keep (0: none).
  std::array<uint64_t, 64> seen{};
  size_t nextSeen = 0;
  std::array<uint64_t, 16> tooLarge{};
  size_t nextTooLarge = 0;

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

// One channel d moved towards c by (c - d) * a / 255, rounded towards zero.
// The division is a multiply and a shift: for 0 <= n <= 255 * 255,
// n / 255 == (n * 0x8081) >> 23 exactly; the sign is taken off before and
// put back after.
STARWISE_NO_COVERAGE STARWISE_UNCHECKED static inline int Towards(int d, int c, int a) {
  const int t = (c - d) * a;
  const int m = t >> 31;  // 0 or -1
  const int q = static_cast<int>((static_cast<unsigned>((t ^ m) - m) * 0x8081u) >> 23);
  return d + ((q ^ m) - m);
}

// Touches no memory and its sums stay far inside an int (at most 255 * 255
// before the division), so the sanitizers have nothing to check in it; left
// unchecked, the unchecked glyph rows take it in.
STARWISE_NO_COVERAGE STARWISE_UNCHECKED uint32_t BlendPixel(uint32_t pixel, Rgb colour, unsigned coverage) {
  const int a = static_cast<int>(coverage);
  if (a == 255) return Pack(colour);  // what the sums give for a whole pixel, found at once
  const int r = Towards(static_cast<int>((pixel >> 16) & 0xFF), colour.r, a);
  const int g = Towards(static_cast<int>((pixel >> 8) & 0xFF), colour.g, a);
  const int b = Towards(static_cast<int>(pixel & 0xFF), colour.b, a);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

namespace {

// A glyph's row of coverages blended into a row of pixels.
STARWISE_NO_COVERAGE void BlendRow(uint32_t* line, const uint8_t* cover, int n, Rgb colour) {
  for (int k = 0; k < n; ++k)
    if (cover[k] != 0) line[k] = BlendPixel(line[k], colour, cover[k]);
}
STARWISE_NO_COVERAGE STARWISE_UNCHECKED void BlendRowUnchecked(uint32_t* line, const uint8_t* cover, int n,
                                                               Rgb colour) {
  for (int k = 0; k < n; ++k)
    if (cover[k] != 0) line[k] = BlendPixel(line[k], colour, cover[k]);
}

// Walks the glyphs of a run with the top of the cell at y and the pen from x,
// each glyph cut to the clip (which lies inside the surface): calls
// row(x, y, cover, n) for each glyph row that shows, cover[0..n) being the
// coverages of the pixels from (x, y) rightwards. The order of the calls is
// the order the pixels are blended in.
template <class Row>
STARWISE_NO_COVERAGE void WalkRun(Font* font, const char16_t* text, int count, int x, int y, const DeviceRect& clip,
                                  Row row) {
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const int baseline = y + font->ascent;
  int pen = x;
  int i = 0;
  while (i < count) {
    const Glyph& g = font->GlyphOf(NextChar(text, count, i));
    const int gx = pen + g.left, gy = baseline - g.top;
    pen += g.advance;
    // The part of the glyph inside the clip, found once per glyph.
    const int row0 = std::max(0, clip.top - gy), row1 = std::min(g.rows, clip.bottom - gy);
    const int col0 = std::max(0, clip.left - gx), col1 = std::min(g.width, clip.right - gx);
    if (row0 >= row1 || col0 >= col1) continue;
    for (int r = row0; r < row1; ++r)
      row(gx + col0, gy + r, g.coverage.data() + static_cast<size_t>(r) * g.width + col0, col1 - col0);
  }
}

DeviceRect Meet(const DeviceRect& a, const DeviceRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Rgb Unpack(uint32_t p) {
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

}  // namespace

void DrawTextRun(Bitmap* target, Font* font, const char16_t* text, int count, int x, int y, Rgb colour,
                 const DeviceRect& clip) {
  PixelRows s = PixelsOf(target);
  if (s.pixels == nullptr || font == nullptr || text == nullptr) return;
  uint32_t* pixels = s.pixels;
  const int stride = s.stride;
  // The surface's own clip (a partial repaint) narrows the run's clip.
  const DeviceRect within = Meet(clip, s.clip);
  // The target's rows are checked a band at a time, the clip's width and up
  // to 64 rows either side of the row that needed it (more than a glyph of
  // the run reaches from another): a glyph row is a few pixels, and checking
  // each one cost more than blending it.
  int bandTop = 0, bandBottom = 0;  // rows found addressable across the clip
  auto row = [&](int px, int py, const uint8_t* cover, int n) STARWISE_NO_COVERAGE {
    uint32_t* line = pixels + static_cast<ptrdiff_t>(py) * stride + px;
    if (py < bandTop || py >= bandBottom) {
      bandTop = std::max(within.top, py - 64);
      bandBottom = std::min(within.bottom, py + 64);
      const size_t rows = static_cast<size_t>(bandBottom - 1 - bandTop) * static_cast<size_t>(stride);
      const size_t bytes = (rows + static_cast<size_t>(within.right - within.left)) * 4;
      if (!Addressable(pixels + static_cast<ptrdiff_t>(bandTop) * stride + within.left, bytes)) bandBottom = bandTop;
    }
    if (py >= bandTop && py < bandBottom && Addressable(cover, static_cast<size_t>(n))) {
      BlendRowUnchecked(line, cover, n, colour);
    } else {
      BlendRow(line, cover, n, colour);
    }
  };
  WalkRun(font, text, count, x, y, within, row);
}

namespace {

// The key of a list of runs: everything that decides their pixels.
void KeyOf(std::vector<int32_t>& key, const Font* font, int width, int height, const TextRun* runs, int count) {
  key.clear();
  const auto address = reinterpret_cast<uintptr_t>(font);
  key.push_back(static_cast<int32_t>(address & 0xFFFFFFFFu));
  key.push_back(static_cast<int32_t>(static_cast<uint64_t>(address) >> 32));
  key.push_back(width);
  key.push_back(height);
  for (int r = 0; r < count; ++r) {
    const TextRun& run = runs[r];
    const int n = run.text != nullptr ? run.count : 0;
    key.insert(key.end(), {n, run.x, run.y, static_cast<int32_t>(Pack(run.colour)), run.clip.left, run.clip.top,
                           run.clip.right, run.clip.bottom});
    for (int i = 0; i < n; ++i) key.push_back(run.text[i]);
  }
}

uint64_t HashOf(const std::vector<int32_t>& key) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t v : key) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  return h;
}

// A pixel's partial blends, in order, over `pixel`.
STARWISE_NO_COVERAGE uint32_t BlendAll(const ComposedRuns::Blended& p, const uint32_t* blends, uint32_t pixel) {
  const uint32_t* b = blends + p.first;
  for (int k = 0; k < p.count; ++k) pixel = BlendPixel(pixel, Unpack(b[k]), b[k] >> 24);
  return pixel;
}

// Sorts n blends by pixel into `made` or `spare`, keeping each pixel's in
// the order they were made: a stable radix sort on the pixel's index, 11 bits
// a pass (two passes for any frame up to four million pixels), each pass
// from one list into the other. Answers the number of passes: the sorted
// blends are in `spare` when it is odd. Unchecked (SortByPixel checks both
// lists once): every index it writes through is a count of the blends
// before it. A comparison sort cost most of the composing, and of a paint
// that composes, under the sanitizers.
STARWISE_NO_COVERAGE STARWISE_UNCHECKED int SortBlends(Blend* made, Blend* spare, size_t n) {
  int32_t low = made[0].at, high = made[0].at;
  for (size_t i = 1; i < n; ++i) {
    low = made[i].at < low ? made[i].at : low;
    high = made[i].at > high ? made[i].at : high;
  }
  const auto range = static_cast<uint32_t>(high - low);
  constexpr int kBits = 11;
  constexpr uint32_t kMask = (1u << kBits) - 1;
  int passes = 0;
  for (int shift = 0; shift < 32 && (range >> shift) != 0; shift += kBits, ++passes) {
    uint32_t start[kMask + 2] = {};
    for (size_t i = 0; i < n; ++i) ++start[((static_cast<uint32_t>(made[i].at - low) >> shift) & kMask) + 1];
    for (uint32_t i = 1; i <= kMask + 1; ++i) start[i] += start[i - 1];
    for (size_t i = 0; i < n; ++i) spare[start[(static_cast<uint32_t>(made[i].at - low) >> shift) & kMask]++] = made[i];
    Blend* sorted = spare;
    spare = made;
    made = sorted;
  }
  return passes;
}

STARWISE_NO_COVERAGE void SortByPixel(std::vector<Blend>& made, std::vector<Blend>& spare) {
  if (made.size() < 2) return;
  spare.resize(made.size());
  ReportUnaddressable(made.data(), made.size() * sizeof(Blend));
  ReportUnaddressable(spare.data(), spare.size() * sizeof(Blend));
  if (SortBlends(made.data(), spare.data(), made.size()) % 2 == 1) made.swap(spare);
}

// Every blend the runs make on a width x height surface without a clip of its
// own, folded per pixel: a pixel that a run covers wholly is known from there
// on; the others keep their partial blends, to be made over what lies under
// them. `made` and `spare` are room to work in.
STARWISE_NO_COVERAGE void Compose(ComposedRuns& out, std::vector<Blend>& made, std::vector<Blend>& spare, Font* font,
                                  int width, int height, const TextRun* runs, int count) {
  made.clear();
  const DeviceRect surface{0, 0, width, height};
  for (int r = 0; r < count; ++r) {
    const TextRun& run = runs[r];
    if (run.text == nullptr) continue;
    const uint32_t colour = Pack(run.colour);
    WalkRun(font, run.text, run.count, run.x, run.y, Meet(run.clip, surface),
            [&](int px, int py, const uint8_t* cover, int n) STARWISE_NO_COVERAGE {
              for (int k = 0; k < n; ++k)
                if (cover[k] != 0) made.push_back({py * width + px + k, (uint32_t{cover[k]} << 24) | colour});
            });
  }
  SortByPixel(made, spare);
  // Each list is counted first and allocated once, at its size.
  size_t known = 0, blended = 0, blends = 0;
  for (size_t i = 0; i < made.size();) {
    size_t end = i, covered = made.size();  // covered: the last wholly covering blend, if any
    for (; end < made.size() && made[end].at == made[i].at; ++end)
      if ((made[end].blend >> 24) == 255) covered = end;
    if (covered != made.size()) {
      ++known;
    } else {
      ++blended;
      blends += end - i;
    }
    i = end;
  }
  out.known.clear();
  out.blended.clear();
  out.blends.clear();
  out.known.reserve(known);
  out.blended.reserve(blended);
  out.blends.reserve(blends);
  out.bounds = {width, height, 0, 0};
  for (size_t i = 0; i < made.size();) {
    const int32_t at = made[i].at;
    bool isKnown = false;
    uint32_t value = 0;
    const size_t first = out.blends.size();
    for (; i < made.size() && made[i].at == at; ++i) {
      const uint32_t b = made[i].blend;
      const unsigned coverage = b >> 24;
      if (coverage == 255) {
        isKnown = true;
        value = b & 0xFFFFFF;
        out.blends.resize(first);
      } else if (isKnown) {
        value = BlendPixel(value, Unpack(b), coverage);
      } else {
        out.blends.push_back(b);
      }
    }
    const int x = at % width, y = at / width;
    const auto px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
    if (isKnown) {
      out.known.push_back({px, py, value});
    } else {
      ComposedRuns::Blended p{px, py, static_cast<uint16_t>(out.blends.size() - first), static_cast<uint32_t>(first),
                              0, 0};
      p.after = BlendAll(p, out.blends.data(), 0);
      out.blended.push_back(p);
    }
    out.bounds = {std::min(out.bounds.left, x), std::min(out.bounds.top, y), std::max(out.bounds.right, x + 1),
                  std::max(out.bounds.bottom, y + 1)};
  }
}

// The pixels of a composed text, written where the surface's clip lets
// them: unchecked, after DrawComposed has checked the rows they fall in.
STARWISE_NO_COVERAGE STARWISE_UNCHECKED void WriteComposed(ComposedRuns& c, const PixelRows& s) {
  const DeviceRect& clip = s.clip;
  const bool whole = c.bounds.left >= clip.left && c.bounds.top >= clip.top && c.bounds.right <= clip.right &&
                     c.bounds.bottom <= clip.bottom;
  const int left = clip.left, right = clip.right, top = clip.top, bottom = clip.bottom;
  // Both lists run in row order: a clip of a few rows visits only those rows.
  // Plain pointers and sums, not the library's iterators or small lambdas: a
  // function left unchecked cannot take in checked ones, and would call them
  // for every pixel.
  auto rows = [&](auto* first, auto* last) {
    // The first pixel at or below row y, found by halving.
    auto from = [](auto* lo, auto* hi, int y) {
      while (lo != hi) {
        auto* mid = lo + (hi - lo) / 2;
        if (mid->y < y) {
          lo = mid + 1;
        } else {
          hi = mid;
        }
      }
      return lo;
    };
    if (!whole) {
      first = from(first, last, clip.top);
      last = from(first, last, clip.bottom);
    }
    return std::make_pair(first, last);
  };
  const auto known = rows(c.known.data(), c.known.data() + c.known.size());
  for (const ComposedRuns::Known* it = known.first; it != known.second; ++it) {
    const ComposedRuns::Known& p = *it;
    if (!whole && (p.x < left || p.x >= right || p.y < top || p.y >= bottom)) continue;
    s.pixels[static_cast<ptrdiff_t>(p.y) * s.stride + p.x] = p.value;
  }
  const auto blended = rows(c.blended.data(), c.blended.data() + c.blended.size());
  for (ComposedRuns::Blended* it = blended.first; it != blended.second; ++it) {
    ComposedRuns::Blended& p = *it;
    if (!whole && (p.x < left || p.x >= right || p.y < top || p.y >= bottom)) continue;
    uint32_t& pixel = s.pixels[static_cast<ptrdiff_t>(p.y) * s.stride + p.x];
    if (pixel != p.before) {
      p.before = pixel;
      p.after = BlendAll(p, c.blends.data(), pixel);
    }
    pixel = p.after;
  }
}

STARWISE_NO_COVERAGE void DrawComposed(ComposedRuns& c, const PixelRows& s) {
  const DeviceRect area = Meet(c.bounds, s.clip);
  if (area.left >= area.right || area.top >= area.bottom) return;
  // The rows the text covers, checked once across the part it can touch.
  ReportUnaddressable(s.pixels + static_cast<ptrdiff_t>(area.top) * s.stride + area.left,
                      (static_cast<size_t>(area.bottom - 1 - area.top) * static_cast<size_t>(s.stride) +
                       static_cast<size_t>(area.right - area.left)) * 4);
  WriteComposed(c, s);
}

}  // namespace

void Platform::ForgetComposedTexts() {
  FontCache& cache = *fonts_;
  cache.composed.clear();
  cache.composedBytes = 0;
  cache.clock = 0;
  cache.seen.fill(0);
  cache.nextSeen = 0;
  cache.tooLarge.fill(0);
  cache.nextTooLarge = 0;
}

void Platform::DrawTextRuns(Bitmap* target, Font* font, const TextRun* runs, int count) {
  PixelRows s = PixelsOf(target);
  if (s.pixels == nullptr || font == nullptr || runs == nullptr || count <= 0) return;
  FontCache& cache = *fonts_;
  // Pixels are kept in 16 bits; no frame comes near that.
  if (s.width > 32767 || s.height > 32767) {
    for (int r = 0; r < count; ++r)
      DrawTextRun(target, font, runs[r].text, runs[r].count, runs[r].x, runs[r].y, runs[r].colour, runs[r].clip);
    return;
  }
  KeyOf(cache.key, font, s.width, s.height, runs, count);
  const uint64_t hash = HashOf(cache.key);
  ++cache.clock;
  for (auto& c : cache.composed) {
    if (c->hash == hash && c->key == cache.key) {
      c->used = cache.clock;
      DrawComposed(*c, s);
      return;
    }
  }
  // A list of runs is composed the second time it is drawn: a text drawn
  // once (a page at a scroll position passed by) costs no more than its runs,
  // and one too large to keep is always drawn run by run.
  const bool seen = std::find(cache.seen.begin(), cache.seen.end(), hash) != cache.seen.end();
  const bool tooLarge = std::find(cache.tooLarge.begin(), cache.tooLarge.end(), hash) != cache.tooLarge.end();
  if (!seen || tooLarge) {
    if (!seen) {
      cache.seen[cache.nextSeen] = hash;
      cache.nextSeen = (cache.nextSeen + 1) % cache.seen.size();
    }
    for (int r = 0; r < count; ++r)
      DrawTextRun(target, font, runs[r].text, runs[r].count, runs[r].x, runs[r].y, runs[r].colour, runs[r].clip);
    return;
  }
  auto made = std::make_unique<ComposedRuns>();
  Compose(*made, cache.made, cache.spare, font, s.width, s.height, runs, count);
  made->key = cache.key;
  made->hash = hash;
  made->used = cache.clock;
  DrawComposed(*made, s);
  const size_t bytes = made->Bytes();
  const size_t budget =
      std::max(kComposedBytesLeast, static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * kComposedBytesPerPixel);
  if (bytes > budget / 4) {
    cache.tooLarge[cache.nextTooLarge] = hash;
    cache.nextTooLarge = (cache.nextTooLarge + 1) % cache.tooLarge.size();
    return;
  }
  // The least recently drawn go first.
  while (!cache.composed.empty() &&
         (cache.composed.size() >= kComposedEntries || cache.composedBytes + bytes > budget)) {
    auto oldest = std::min_element(cache.composed.begin(), cache.composed.end(),
                                   [](const auto& a, const auto& b) { return a->used < b->used; });
    cache.composedBytes -= (*oldest)->Bytes();
    cache.composed.erase(oldest);
  }
  cache.composedBytes += bytes;
  cache.composed.push_back(std::move(made));
}
