#include "ui/text_page.h"

#include "core/text.h"
#include "ui/draw.h"
#include "ui/text_layout.h"

namespace {

// Label slots of the header words.
constexpr int kPageWordLabel = 3;      // "Explanation"
constexpr int kPageOfWordLabel = 4;    // "of"
constexpr int kOutcomeTitleLabel = 5;  // "Outcome:"
constexpr int kFirstAboutLabel = 6;    // "About Aries" .. "About Pisces", by SignIndex

constexpr int kKeyR = 255, kKeyG = 204, kKeyB = 255;
constexpr int kButtonWidth = 32, kButtonHeight = 28;

// The four screen shapes the layouts are made for.
enum ScreenShape { Portrait, Landscape, Square, BigSquare, NoShape };

ScreenShape ShapeOf(const AppState& s) {
  switch (s.ScreenMode) {
    case 1:
    case 3:
      return Portrait;
    case 2:
    case 4:
      return Landscape;
    case 5:
    case 6:
      return Square;
    case 7:
      return BigSquare;
    default:
      return NoShape;
  }
}

constexpr int kUnchanged = -1;

struct ReadingLayout {
  bool withIcons;  // love and horoscope pages: icon column and rating rows
  ScreenShape shape;
  int textLines;
  int iconColumnX;  // kUnchanged: left as the last page set it
  int ratingShiftX;
  Anchor action, next, prev;
};

constexpr ReadingLayout kReadingLayouts[] = {
    {true, Portrait, 8, 0, 0, {15, 288}, {200, 288}, {166, 288}},
    {true, Landscape, 6, 30, 40, {286, 1}, {254, 1}, {222, 1}},
    {true, Square, 6, 0, 0, {206, 1}, {174, 1}, {142, 1}},
    {true, BigSquare, 8, 30, 40, {15, 288}, {280, 288}, {246, 288}},
    {false, Portrait, 10, kUnchanged, 0, {15, 288}, {200, 288}, {166, 288}},
    {false, Landscape, 8, kUnchanged, 40, {286, 1}, {254, 1}, {222, 1}},
    {false, Square, 8, kUnchanged, 0, {206, 1}, {174, 1}, {142, 1}},
    {false, BigSquare, 10, kUnchanged, 40, {15, 288}, {280, 288}, {246, 288}},
};

const ReadingLayout* LayoutFor(const AppState& s, int kind) {
  bool withIcons;
  switch (kind) {
    case Reading::Love:
    case Reading::Horoscope:
      withIcons = true;
      break;
    case Reading::Profile:
    case Reading::Numerology:
      withIcons = false;
      break;
    default:
      return nullptr;
  }
  const ScreenShape shape = ShapeOf(s);
  for (const ReadingLayout& layout : kReadingLayouts) {
    if (layout.withIcons == withIcons && layout.shape == shape) return &layout;
  }
  return nullptr;
}

const char16_t* Label(const AppState& s, int slot) {
  if (slot < 0 || slot >= kLabelSlots) return nullptr;
  return s.Catalogue.Label[slot];
}

const char16_t* SignTitle(const AppState& s) {
  if (s.SelectedSign < 1 || s.SelectedSign > 12) return nullptr;
  return Label(s, kFirstAboutLabel + s.SelectedSign - 1);
}

// "<lead>: <page> of <count>".
void CountedTitle(const AppState& s, const char16_t* lead, int page, int count, char16_t* title, int capacity) {
  char16_t number[16];
  CopyText(title, capacity, lead);
  AppendText(title, capacity, u": ");
  FormatNumber(number, 16, page);
  AppendText(title, capacity, number);
  AppendText(title, capacity, u" ");
  AppendText(title, capacity, Label(s, kPageOfWordLabel));
  AppendText(title, capacity, u" ");
  FormatNumber(number, 16, count);
  AppendText(title, capacity, number);
}

// The header's backdrop per screen: how much of the sky is copied, where the
// white page goes, and how far the rule under the sky runs.
struct HeaderBackdrop {
  int skyWidth, skyHeight;
  int whiteTop, whiteRight, whiteBottom;
  int ruleLeft, ruleRight;
};

HeaderBackdrop BackdropFor(const AppState& s) {
  switch (ShapeOf(s)) {
    case Portrait:
      if (s.LayoutOffsetY == 40) return {240, 69, 69, 320, 360, 0, 320};
      return {320, 31, 29, 320, 320, 0, 320};
    case Landscape:
      if (s.LayoutOffsetX == 40) return {400, 31, 29, 400, 320, -40, 400};
      return {320, 31, 29, 320, 320, 0, 320};
    case Square:
      return {240, 31, 29, 240, 240, 0, 240};
    default:
      return {320, 31, 29, 320, 320, 0, 320};
  }
}

// A button of the layout table where the page's growth puts it: the bottom
// row moves down with the bottom bar, the top-right row right with the
// page's right edge.
Anchor Grown(const AppState& s, Anchor at) {
  switch (ShapeOf(s)) {
    case Portrait:
      return {at.x, at.y + s.PageGrowY};
    case Landscape:
      return {at.x + s.PageGrowX, at.y};
    default:
      return at;
  }
}

// On a long screen the header's sky and the white page reach every edge of
// the screen, which the page fills from its top-left corner.
void DrawLongBackdrop(AppState& s) {
  const DesignBox screen = ScreenArea(s);
  BlitBackdropShifted(s, s.Bitmaps.MainBackground, 0, 0, {screen.left, screen.top, screen.right, 31});
  // The fills stop a pixel short of their right and bottom ends.
  FillBoxShifted(s, 255, 255, 255, screen.left, 29, screen.right + 1, screen.bottom + 1);
  DrawRuleShifted(s, 0, 0, 0, screen.left, 29, screen.right, 29);
  FillBoxShifted(s, 119, 119, 119, screen.left, 29, screen.right + 1, 31);
}

void Button(AppState& s, const Bitmap* bitmap, Anchor at) {
  BlitKeyedShifted(s, bitmap, kButtonWidth, kButtonHeight, at.x, at.y, kKeyR, kKeyG, kKeyB);
}

// Home at the top right, where the bottom bar is not wanted.
void CompactHome(AppState& s) {
  switch (ShapeOf(s)) {
    case Landscape:
    case BigSquare:
      s.ActionAnchor = Grown(s, {286, 1});
      break;
    default:
      s.ActionAnchor = {206, 1};
      break;
  }
}

// The primitives of one of the two forms of the text box.
struct BoxPen {
  bool shifted;
  void Fill(AppState& s, int r, int g, int b, int left, int top, int right, int bottom) const {
    if (shifted) {
      FillBoxShifted(s, r, g, b, left, top, right, bottom);
    } else {
      FillBox(s, r, g, b, left, top, right, bottom);
    }
  }
  void Keyed(AppState& s, const Bitmap* bitmap, int width, int height, int x, int y) const {
    if (shifted) {
      BlitKeyedShifted(s, bitmap, width, height, x, y, kKeyR, kKeyG, kKeyB);
    } else {
      BlitKeyed(s, bitmap, width, height, x, y, kKeyR, kKeyG, kKeyB);
    }
  }
  void Rule(AppState& s, int r, int g, int b, int x1, int y1, int x2, int y2) const {
    if (shifted) {
      DrawRuleShifted(s, r, g, b, x1, y1, x2, y2);
    } else {
      DrawRule(s, r, g, b, x1, y1, x2, y2);
    }
  }
  void Text(AppState& s, const char16_t* text, int left, int top, int right, int bottom) const {
    if (shifted) {
      DrawTextBoxShifted(s, text, 0, 0, 0, 255, 255, 255, left, top, right, bottom, 1, kAlignLeft);
    } else {
      DrawTextBox(s, text, 0, 0, 0, 255, 255, 255, left, top, right, bottom, 1, kAlignLeft);
    }
  }
};

void ScrollingText(AppState& s, const BoxPen& pen, int lines, int left, int top, int width) {
  if (s.TextReady == 0) WrapText(s, lines, left, top, width);
  SelectTextFont(s, u"Tahoma", 15, 400);
  const int x = left + width - kScrollbarWidth;
  const int bottom = top + kLineHeight * lines;

  s.ScrollUpAnchor = {x + 3, top};
  s.ScrollDownAnchor = {x + 3, bottom - 5};
  pen.Keyed(s, s.Bitmaps.ScrollUp, 14, 7, x + 3, top);
  pen.Keyed(s, s.Bitmaps.ScrollDown, 14, 7, x + 3, bottom - 5);

  pen.Fill(s, 189, 190, 189, x + 7, top + 9, x + 13, bottom - 7);
  // A box that changed its line count since the wrap (the screen turned)
  // keeps the scroll position inside the new range.
  const int max = s.LineCount > lines ? s.LineCount - lines : 0;
  if (s.ScrollPos > max) s.ScrollPos = max;
  if (s.ScrollPos < 0) s.ScrollPos = 0;
  const ThumbGeometry thumb = ScrollThumb(lines, s.LineCount, s.ScrollPos, top);
  s.ScrollEnabled = thumb.movable ? 1 : 0;
  s.ScrollMax = max;
  pen.Fill(s, 255, 255, 255, x + 7, thumb.top, x + 13, thumb.top + 2);
  pen.Fill(s, 255, 255, 255, x + 7, thumb.bottom - 2, x + 13, thumb.bottom);
  pen.Fill(s, 0, 0, 0, x + 7, thumb.top + 2, x + 13, thumb.bottom - 2);

  for (int i = 1; i <= lines; ++i) {
    const int rowTop = top + kLineHeight * (i - 1);
    pen.Rule(s, 156, 154, 156, left, top + kLineHeight * i - 2, x, top + kLineHeight * i - 2);
    const int line = s.ScrollPos + i;
    if (line >= 1 && line <= s.LineCount && line < kLineSlots) {
      pen.Text(s, s.LineBuffer[line], left, rowTop, x, rowTop + kLineHeight * lines);
    }
  }
}

}  // namespace

void ApplyReadingLayout(AppState& s, int kind) {
  s.RatingRowGap = 0;
  s.RatingLift = 0;
  s.DateShiftY = 0;
  // On a long screen the page reaches the screen's right and bottom edges:
  // the text box takes the extra room, in whole lines down a portrait screen.
  s.PageGrowX = 0;
  s.PageGrowY = 0;
  if (LongScreen(s)) {
    const DesignBox design = DesignArea(s), screen = ScreenArea(s);
    s.PageGrowX = screen.right - design.right;
    s.PageGrowY = screen.bottom - design.bottom;
  }
  const ReadingLayout* layout = LayoutFor(s, kind);
  if (layout == nullptr) return;
  s.TextLines = layout->textLines + s.PageGrowY / kLineHeight;
  if (layout->iconColumnX != kUnchanged) s.IconColumnX = layout->iconColumnX;
  s.RatingShiftX = layout->ratingShiftX;
  s.ActionAnchor = Grown(s, layout->action);
  s.NextAnchor = Grown(s, layout->next);
  s.PrevAnchor = Grown(s, layout->prev);
}

int ReadingTextWidth(const AppState& s) {
  // A wrapped line holds at most 255 characters; a box this wide keeps its
  // lines well inside that, and still within a reader's eye span.
  constexpr int kWidestBox = 640;
  const int width = 220 + 2 * s.DateOriginX + s.PageGrowX;
  return width < kWidestBox ? width : kWidestBox;
}

int GrownLines(const AppState& s, int lines) { return lines + s.PageGrowY / kLineHeight; }

void BuildPageTitle(const AppState& s, int page, int count, char16_t* title, int capacity) {
  if (title == nullptr || capacity <= 0) return;
  title[0] = 0;
  if (count >= 10) {
    // The sign profile: one topic shows the sign, all topics are counted.
    if (s.AllTopics == 0) {
      CopyText(title, capacity, SignTitle(s));
    } else {
      CountedTitle(s, Label(s, kPageWordLabel), page, count, title, capacity);
    }
  } else if (page > count) {
    CopyText(title, capacity, Label(s, kOutcomeTitleLabel));
  } else if (s.ReadingKind == Reading::Horoscope) {
    CountedTitle(s, SignTitle(s), page, count, title, capacity);
  } else {
    CountedTitle(s, Label(s, kPageWordLabel), page, count, title, capacity);
  }
}

void DrawPageHeader(AppState& s, int page, int count) {
  char16_t title[1024];
  BuildPageTitle(s, page, count, title, 1024);
  DrawPageHeaderTitled(s, title);
}

void DrawPageHeaderTitled(AppState& s, const char16_t* title) {
  SelectTextFont(s, u"Tahoma", 14, 400);
  int measured = MeasureCurrentFont(s, title);
  if (DoubleScale(s)) measured /= 2;
  const int m = measured + 10;

  if (LongScreen(s)) {
    DrawLongBackdrop(s);
  } else {
    const HeaderBackdrop back = BackdropFor(s);
    const Bitmap* sky = s.Bitmaps.MainBackground;
    BlitBitmap(s, sky, back.skyWidth, back.skyHeight, 0, 0);
    if (ShapeOf(s) == Portrait && s.LayoutOffsetY == 40) {
      // The sky also shows in the band below the design on the taller screens.
      BlitBitmapPart(s, sky, 240, 40, 0, 360, 0, 360);
    }
    FillBox(s, 255, 255, 255, 0, back.whiteTop, back.whiteRight, back.whiteBottom);
    DrawRuleShifted(s, 0, 0, 0, back.ruleLeft, 29, back.ruleRight, 29);
    FillBoxShifted(s, 119, 119, 119, back.ruleLeft, 29, back.ruleRight, 31);
  }

  // The tab grows with its title; a title wider than the page runs off it.
  BlitBitmapShifted(s, s.Bitmaps.TabLeft, 4, 30, 4, 1);
  BlitBitmapShifted(s, s.Bitmaps.TabRight, 5, 30, m + 5, 1);
  FillBoxShifted(s, 0, 0, 0, 8, 1, m + 6, 2);
  FillBoxShifted(s, 119, 119, 119, 8, 2, m + 6, 4);
  FillBoxShifted(s, 255, 255, 255, 8, 4, m + 5, 32);
  DrawTextBoxShifted(s, title, 119, 119, 119, 255, 255, 255, 9, 9, m + 5, 30, 1, kAlignCentre);
}

ThumbGeometry ScrollThumb(int lines, int lineCount, int scrollPos, int top) {
  const int y0 = top + 11;
  const int y1 = top + kLineHeight * lines - 9;
  const int track = y1 - y0;
  ThumbGeometry t{};
  if (lineCount <= lines) {
    t.movable = false;
    t.top = y0;
    t.bottom = y1;
    t.length = track - 4;
    return t;
  }
  t.movable = true;
  t.max = lineCount - lines;
  t.step = (track - 7) / (t.max + 1);
  t.length = track - t.step * t.max - 4;
  t.top = y0 + scrollPos * t.step;
  t.bottom = t.top + t.length + 4;
  return t;
}

void DrawScrollingText(AppState& s, int lines, int left, int top, int width) {
  ScrollingText(s, BoxPen{false}, lines, left, top, width);
}

void DrawScrollingTextShifted(AppState& s, int lines, int left, int top, int width) {
  ScrollingText(s, BoxPen{true}, lines, left, top, width);
}

void DrawBottomBar(AppState& s) {
  int width;
  switch (ShapeOf(s)) {
    case Portrait:
      width = 240;
      break;
    case BigSquare:
      width = 320;
      break;
    default:
      return;
  }
  // On a long screen the bar sits at the screen's bottom edge and covers it
  // to the last row.
  const int top = 280 + s.PageGrowY, bottom = LongScreen(s) ? 321 + s.PageGrowY : 320;
  FillBoxShifted(s, 220, 220, 220, 0, top, width + (LongScreen(s) ? 1 : 0), bottom);
  FillBoxShifted(s, 170, 170, 170, 0, top, width + (LongScreen(s) ? 1 : 0), top + 2);
}

void DrawPageFurniture(AppState& s, int page, int count) {
  const Bitmap* home = s.Bitmaps.HomeButton;
  const Bitmap* prev = s.Bitmaps.PrevArrow;
  const Bitmap* next = s.Bitmaps.NextArrow;
  switch (s.ReadingKind) {
    case Reading::Love:
    case Reading::Horoscope:
      if (page > count) {
        CompactHome(s);
        Button(s, home, s.ActionAnchor);
        // The horoscope's summary leads on to its calendar, the last page:
        // its next button stands beside the home button, above the rows.
        if (s.ReadingKind == Reading::Horoscope && page == count + 1) {
          s.NextAnchor = {s.ActionAnchor.x - 34, s.ActionAnchor.y};
          Button(s, next, s.NextAnchor);
        }
        return;
      }
      DrawBottomBar(s);
      if (page > 1) Button(s, prev, s.PrevAnchor);
      Button(s, next, s.NextAnchor);
      Button(s, home, s.ActionAnchor);
      return;
    case Reading::Profile:
      DrawBottomBar(s);
      if (s.AllTopics == 1) {
        if (page > 1) Button(s, prev, s.PrevAnchor);
        if (page < 10) Button(s, next, s.NextAnchor);
      } else if (ShapeOf(s) != Portrait) {
        CompactHome(s);
      }
      Button(s, home, s.ActionAnchor);
      return;
    case Reading::Numerology: {
      DrawBottomBar(s);
      int lastSubPage = 0;  // items without sub-pages show home only
      switch (s.ReadingPage) {
        case 1:
        case 2:
        case 6:
          if (ShapeOf(s) != Portrait) {
            const ReadingLayout* layout = LayoutFor(s, Reading::Numerology);
            if (layout != nullptr) s.ActionAnchor = Grown(s, layout->action);
          }
          break;
        case 3:
        case 4:
          lastSubPage = 4;
          break;
        case 5:
          lastSubPage = 3;
          break;
        default:
          return;
      }
      if (lastSubPage > 0) {
        if (s.ReadingSubPage > 1) Button(s, prev, s.PrevAnchor);
        if (s.ReadingSubPage < lastSubPage) Button(s, next, s.NextAnchor);
      }
      Button(s, home, s.ActionAnchor);
      return;
    }
    default:
      return;
  }
}
