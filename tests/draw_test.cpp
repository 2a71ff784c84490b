// The drawing primitives, checked on the BackBuffer's pixels and on the
// recording of the texts they draw.
#include "ui/draw.h"

#include "support.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A state with a cleared BackBuffer on a screen of the given mode and shift.
struct Canvas {
  Canvas(uint32_t mode, int ox = 0, int oy = 0) : host(240, 320), s(std::make_unique<AppState>()) {
    s->Host = &host;
    s->ScreenMode = mode;
    s->LayoutOffsetX = ox;
    s->LayoutOffsetY = oy;
    s->BackBuffer = CreateBitmap(400 * Scale(*s), 400 * Scale(*s));
  }
  ~Canvas() { FreeBitmap(s->BackBuffer); }
  Rgb At(int x, int y) const { return ReadPixel(s->BackBuffer, x, y); }
  // The smallest device box holding every pixel that is not black.
  DeviceRect Ink() const {
    DeviceRect r{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < BitmapHeight(s->BackBuffer); ++y)
      for (int x = 0; x < BitmapWidth(s->BackBuffer); ++x)
        if (!Same(At(x, y), kBlack)) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
  HeadlessPlatform host;
  std::unique_ptr<AppState> s;
};

void ExpectBox(const DeviceRect& got, const DeviceRect& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

TEST(FillBox, InteriorStopsOnePixelShortAtBothScalesAndOffsets) {
  const struct {
    uint32_t mode;
    int ox, oy;
    bool shifted;
    DeviceRect want;  // pixels covered, right- and bottom-exclusive
  } cases[] = {
      {3, 0, 40, true, {16, 84, 27, 87}},  // the device box (16, 84)-(28, 88)
      {3, 0, 40, false, {16, 4, 27, 7}},
      {1, 0, 0, true, {8, 2, 13, 3}},
      {2, 40, 0, true, {48, 2, 53, 3}},
      {4, 40, 0, true, {96, 4, 107, 7}},
  };
  for (const auto& c : cases) {
    Canvas k(c.mode, c.ox, c.oy);
    if (c.shifted) {
      FillBoxShifted(*k.s, 10, 20, 30, 8, 2, 14, 4);
    } else {
      FillBox(*k.s, 10, 20, 30, 8, 2, 14, 4);
    }
    ExpectBox(k.Ink(), c.want);
    EXPECT_TRUE(Same(k.At(c.want.left, c.want.top), Rgb{10, 20, 30}));
  }
}

TEST(Blit, PlainPartAndKeyedCopies) {
  Canvas k(4, 40, 0);  // double scale, shifted right
  Bitmap* picture = CreateBitmap(8, 4);  // a 4 x 2 design picture at double scale
  FillRect(picture, {0, 0, 8, 4}, Rgb{255, 204, 255});
  FillRect(picture, {2, 0, 4, 2}, Rgb{9, 9, 9});

  // All key colour: a keyed copy changes nothing, a plain one copies it.
  Bitmap* allKey = CreateBitmap(8, 4);
  FillRect(allKey, {0, 0, 8, 4}, Rgb{255, 204, 255});
  BlitKeyedShifted(*k.s, allKey, 4, 2, 0, 0, 255, 204, 255);
  BlitKeyed(*k.s, allKey, 4, 2, 10, 10, 255, 204, 255);
  EXPECT_EQ(k.Ink().right, -1);

  BlitKeyedShifted(*k.s, picture, 4, 2, 1, 1, 255, 204, 255);
  ExpectBox(k.Ink(), {84, 2, 86, 4});  // (40 + 1) * 2 + 2
  BlitBitmap(*k.s, picture, 4, 2, 0, 50);
  EXPECT_TRUE(Same(k.At(0, 100), Rgb{255, 204, 255}));
  EXPECT_TRUE(Same(k.At(2, 100), Rgb{9, 9, 9}));
  BlitBitmapPart(*k.s, picture, 1, 1, 1, 0, 0, 150);  // the dark design pixel alone
  EXPECT_TRUE(Same(k.At(0, 300), Rgb{9, 9, 9}));
  EXPECT_TRUE(Same(k.At(1, 301), Rgb{9, 9, 9}));
  EXPECT_TRUE(Same(k.At(2, 300), kBlack));
  // A missing picture draws nothing.
  BlitBitmapShifted(*k.s, nullptr, 4, 2, 0, 0);
  FreeBitmap(picture);
  FreeBitmap(allKey);
}

TEST(Rule, LeavesOutTheLastPointAndDoublesItsWidth) {
  {
    Canvas k(1);
    DrawRule(*k.s, 200, 0, 0, 10, 5, 20, 5);
    ExpectBox(k.Ink(), {10, 5, 20, 6});
  }
  {
    Canvas k(1, 0, 40);
    DrawRuleShifted(*k.s, 200, 0, 0, 3, 0, 3, 10);
    ExpectBox(k.Ink(), {3, 40, 4, 50});
  }
  {
    Canvas k(6);
    DrawRule(*k.s, 200, 0, 0, 10, 5, 20, 5);
    ExpectBox(k.Ink(), {20, 10, 40, 12});  // the single-scale rule, doubled
  }
  {
    Canvas k(1);
    DrawRule(*k.s, 200, 0, 0, 0, 0, 4, 4);  // diagonal: four points, not five
    EXPECT_TRUE(Same(k.At(3, 3), Rgb{200, 0, 0}));
    EXPECT_TRUE(Same(k.At(4, 4), kBlack));
  }
}

TEST(Fonts, CellHeightIsTheHeightAskedAndDoubledLessOne) {
  for (auto [mode, cell] : {std::pair{1u, 15}, std::pair{3u, 29}}) {
    Canvas k(mode);
    SelectTextFont(*k.s, u"Tahoma", 15, 400);
    ASSERT_NE(k.s->CurrentFont, nullptr);
    EXPECT_EQ(FontCellHeight(k.s->CurrentFont), cell);
    // The same font again comes from the cache.
    Font* first = k.s->CurrentFont;
    SelectTextFont(*k.s, u"Tahoma", 13, 700);
    SelectTextFont(*k.s, u"Tahoma", 15, 400);
    EXPECT_EQ(k.s->CurrentFont, first);
  }
}

TEST(Fonts, TheFaceCoversGreekAndKeepsTahomaWidths) {
  Canvas k(1);
  SelectTextFont(*k.s, u"Tahoma", 14, 400);
  // Measured on the layouts this program was designed with: 110 pixels.
  int width = MeasureCurrentFont(*k.s, u"Explanation: 3 of 10");
  EXPECT_NEAR(width, 110, 4);
  SelectTextFont(*k.s, u"Tahoma", 13, 700);
  EXPECT_NEAR(MeasureCurrentFont(*k.s, u"Please input your birth date:"), 160, 6);
  // Greek letters have real glyphs with ink.
  DrawTextBox(*k.s, u"Ελληνικά", 255, 255, 255, 0, 0, 0, 0, 0, 200, 40, 1, kAlignLeft);
  DeviceRect ink = k.Ink();
  EXPECT_GT(ink.right - ink.left, 40);
}

TEST(TextBox, OpaqueFillsTheBoxTransparentKeepsIt) {
  Canvas k(1);
  FillBox(*k.s, 50, 50, 50, 0, 0, 100, 100);
  DrawTextBox(*k.s, u"Hi", 255, 255, 255, 0, 0, 200, 10, 10, 60, 40, 0, kAlignLeft);
  EXPECT_TRUE(Same(k.At(58, 38), Rgb{0, 0, 200}));   // inside the box, no ink there
  EXPECT_TRUE(Same(k.At(60, 38), Rgb{50, 50, 50}));  // the fill stops short of the edge
  DrawTextBox(*k.s, u"Hi", 255, 255, 255, 0, 0, 200, 10, 50, 60, 80, 1, kAlignLeft);
  EXPECT_TRUE(Same(k.At(58, 78), Rgb{50, 50, 50}));
}

TEST(TextBox, WrapsAtSpacesAlignsAndClipsToTheBox) {
  Canvas k(1);
  SelectTextFont(*k.s, u"Tahoma", 15, 400);
  const char16_t* text = u"Stars over the quiet harbour tonight";
  const int lineWidth = MeasureCurrentFont(*k.s, text);
  ASSERT_GT(lineWidth, 100);
  DrawTextBox(*k.s, text, 255, 255, 255, 0, 0, 0, 20, 10, 120, 200, 1, kAlignLeft);
  DeviceRect ink = k.Ink();
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 120);
  EXPECT_GT(ink.bottom - ink.top, 2 * 15);  // at least three lines
  // A word wider than the box is not split but clipped; nothing leaves the box.
  Canvas c(1);
  SelectTextFont(*c.s, u"Tahoma", 15, 400);
  DrawTextBox(*c.s, u"Incomprehensibilities", 255, 255, 255, 0, 0, 0, 20, 10, 60, 18, 1, kAlignLeft);
  ink = c.Ink();
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 60);
  EXPECT_LE(ink.bottom, 18);
  EXPECT_GT(ink.right, 55);  // the word runs to the edge: it was not moved down
  // Centred and right-aligned lines sit on their own width.
  Canvas r(1);
  SelectTextFont(*r.s, u"Tahoma", 15, 400);
  const int w = MeasureCurrentFont(*r.s, u"Leo");
  DrawTextBox(*r.s, u"Leo", 255, 255, 255, 0, 0, 0, 0, 0, 200, 20, 1, kAlignRight);
  EXPECT_LE(r.Ink().right, 200);
  EXPECT_GE(r.Ink().left, 200 - w);
}

TEST(TextBox, LineFeedsBreakLinesAndTheRecordingKeepsOneCall) {
  Canvas k(3, 0, 40);
  SelectTextFont(*k.s, u"Tahoma", 15, 400);
  // Recorded texts are kept per paint; read them through a paint.
  k.host.Attach([&k](const Event&) {
    DrawTextBoxShifted(*k.s, u"A\r\nB\n\nC", 1, 2, 3, 0, 0, 0, 10, 0, 100, 200, 1, kAlignCentre);
    DrawOutlinedTextShifted(*k.s, u"Zodiac", 254, 170, 1, 0, 0, 0, 10, 0, 100, 20, 1, kAlignLeft);
    DrawNumberBox(*k.s, -42, 9, 9, 9, 0, 0, 0, 0, 0, 50, 20, 1, kAlignLeft);
    return 0;
  });
  k.host.Deliver(Event{EventKind::Paint, 0, 0});
  const auto& drawn = k.host.Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, "A\r\nB\n\nC");
  ExpectBox(drawn[0].box, {20, 80, 200, 480});
  EXPECT_EQ(drawn[0].by, "DrawTextBoxShifted");
  EXPECT_EQ(drawn[1].by, "DrawOutlinedTextShifted");
  EXPECT_EQ(drawn[1].colour.g, 170);
  EXPECT_EQ(drawn[2].text, "-42");
  EXPECT_EQ(drawn[2].by, "DrawNumberBox");
}

TEST(TextBox, LinesFollowTheCellHeight) {
  Canvas k(1);
  SelectTextFont(*k.s, u"Tahoma", 15, 400);
  DrawTextBox(*k.s, u"I\r\nI\n\nI", 255, 255, 255, 0, 0, 0, 0, 0, 100, 200, 1, kAlignLeft);
  // Ink rows: three strokes of "I", the third one two cells below the second.
  std::vector<int> starts;
  bool inside = false;
  for (int y = 0; y < 100; ++y) {
    bool ink = false;
    for (int x = 0; x < 20; ++x) ink = ink || !Same(k.At(x, y), kBlack);
    if (ink && !inside) starts.push_back(y);
    inside = ink;
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1] - starts[0], 15);
  EXPECT_EQ(starts[2] - starts[1], 30);
}

TEST(OutlinedText, HaloCopiesMoveByTwoAndFourAtDoubleScale) {
  // A single "." shows where each copy of the text lands.
  Canvas plain(3);
  SelectTextFont(*plain.s, u"Tahoma", 15, 700);
  DrawTextBox(*plain.s, u".", 255, 255, 255, 0, 0, 0, 50, 50, 150, 100, 1, kAlignLeft);
  DeviceRect dot = plain.Ink();

  Canvas k(3);
  FillBox(*k.s, 0, 0, 120, 0, 0, 400, 400);  // blue, so the black halo shows
  SelectTextFont(*k.s, u"Tahoma", 15, 700);
  DrawOutlinedTextShifted(*k.s, u".", 255, 255, 255, 0, 0, 0, 50, 50, 150, 100, 1, kAlignLeft);
  DeviceRect halo{1 << 20, 1 << 20, -1, -1};
  for (int y = 0; y < 700; ++y)  // the fill leaves the buffer's last row and column black
    for (int x = 0; x < 700; ++x)
      if (k.At(x, y).b < 120) {
        halo.left = std::min(halo.left, x);
        halo.top = std::min(halo.top, y);
        halo.right = std::max(halo.right, x + 1);
        halo.bottom = std::max(halo.bottom, y + 1);
      }
  EXPECT_EQ(halo.left, dot.left - 4);
  EXPECT_EQ(halo.right, dot.right + 4);
  EXPECT_EQ(halo.top, dot.top - 2);
  EXPECT_EQ(halo.bottom, dot.bottom + 2);
}

}  // namespace
