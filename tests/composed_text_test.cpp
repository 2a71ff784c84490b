// Texts in boxes and outlined labels go to the platform as one list of runs,
// which it composes and keeps once the same list is drawn again. They must
// give exactly the pixels of the texts drawn line by line, an outlined label
// being its text seven times over: in black moved one pixel diagonally each
// way and two pixels left and right, then in its colour. The line-by-line
// drawings come from a frame without a host (which draws texts directly) and
// are compared pixel by pixel, for English and Greek texts at both scales, on
// a background with no two neighbours alike, drawn again over the same
// background, over one that differs in some rows and over another one, under
// a partial repaint's clip, and after the store has had to drop labels.
#include <memory>
#include <string>

#include "ui/draw.h"
#include "support.h"

namespace {

struct Label {
  const char16_t* text;
  int size, weight;
  Rgb colour;
  DeviceRect box;  // design pixels, shifted
  int alignment;
  bool outlined;
};

const Label kLabels[] = {
    {u"Love compatibility", 13, 700, {255, 255, 255}, {0, 20, 240, 40}, kAlignCentre, true},
    {u"Υγεία και ευεξία", 14, 700, {254, 170, 1}, {95, 50, 266, 70}, kAlignLeft, true},
    {u"Αγάπη και ζωή, υγεία\nκαι χρήματα", 13, 700, {254, 170, 1}, {10, 80, 110, 125}, kAlignLeft, true},
    {u"Right", 14, 400, {0, 200, 0}, {120, 80, 230, 100}, kAlignRight, true},
    {u"ΑΡΙΘΜΟΛΟΓΙΑ", 20, 700, {255, 255, 255}, {0, 130, 240, 155}, kAlignCentre, true},
    {u"The meaning of the number of your birth date, line by line", 14, 400, {250, 250, 120}, {40, 160, 170, 200},
     kAlignCentre, true},
    {u"Unbreakablewordlongerthanthebox", 14, 700, {254, 170, 1}, {150, 205, 230, 225}, kAlignLeft, true},
    {u"Edge", 14, 700, {255, 255, 255}, {0, 0, 60, 20}, kAlignLeft, true},  // the halo runs off the frame
    {u"ζ", 14, 700, {200, 40, 40}, {200, 230, 240, 250}, kAlignCentre, true},
    {u"Your birth colour is the colour of the month you were born in.\r\n\r\nΤο χρώμα της γέννησής σας", 15, 400,
     {20, 20, 60}, {20, 255, 220, 330}, kAlignLeft, false},
    {u"Κεντραρισμένο κείμενο που σπάει σε γραμμές", 13, 700, {142, 4, 4}, {100, 330, 230, 380}, kAlignCentre, false},
    {u"A word cut by the box: Unbreakablewordlongerthanthebox", 14, 400, {0, 0, 0}, {160, 2, 230, 50}, kAlignRight,
     false},
};

// Neighbouring pixels all differ, so a halo blended in the wrong order or over
// the wrong pixel shows.
Bitmap* Noise(int side, uint32_t seed) {
  Bitmap* b = CreateBitmap(side, side);
  uint32_t v = seed;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      v = v * 1664525u + 1013904223u;
      FillRect(b, {x, y, x + 1, y + 1}, Rgb{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                             static_cast<uint8_t>(v >> 8)});
    }
  return b;
}

// A frame of one screen mode over a copy of a background, drawn through `host`.
struct Frame {
  Frame(HeadlessPlatform& host, uint32_t mode, int shift, const Bitmap* background) : s(std::make_unique<AppState>()) {
    s->Host = &host;
    s->ScreenMode = mode;
    s->LayoutOffsetY = shift;
    const int side = BitmapWidth(background);
    s->BackBuffer = CreateBitmap(side, side);
    CopyPixels(s->BackBuffer, background, 0, 0, side, side, 0, 0, nullptr);
  }
  ~Frame() { FreeBitmap(s->BackBuffer); }
  std::unique_ptr<AppState> s;
};

// Through the platform, as the screens draw it.
void Composed(AppState& s, const Label& l) {
  SelectTextFont(s, u"Tahoma", l.size, l.weight);
  if (!l.outlined) {
    DrawTextBoxShifted(s, l.text, l.colour.r, l.colour.g, l.colour.b, 0, 0, 0, l.box.left, l.box.top, l.box.right,
                       l.box.bottom, 1, l.alignment);
    return;
  }
  DrawOutlinedTextShifted(s, l.text, l.colour.r, l.colour.g, l.colour.b, 0, 0, 0, l.box.left, l.box.top, l.box.right,
                          l.box.bottom, 1, l.alignment);
}

// Line by line, without the platform's store: an outlined label as seven
// plain text boxes, one design pixel (two device pixels at double scale) apart.
void LineByLine(AppState& s, const Label& l) {
  SelectTextFont(s, u"Tahoma", l.size, l.weight);
  Platform* host = s.Host;
  s.Host = nullptr;
  if (l.outlined) {
    const int moves[6][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {2, 0}, {-2, 0}};
    for (const auto& m : moves)
      DrawTextBoxShifted(s, l.text, 0, 0, 0, 0, 0, 0, l.box.left + m[0], l.box.top + m[1], l.box.right + m[0],
                         l.box.bottom + m[1], 1, l.alignment);
  }
  DrawTextBoxShifted(s, l.text, l.colour.r, l.colour.g, l.colour.b, 0, 0, 0, l.box.left, l.box.top, l.box.right,
                     l.box.bottom, 1, l.alignment);
  s.Host = host;
}

// Where two frames differ (a few places at most, for the message).
std::string Differences(const Bitmap* a, const Bitmap* b) {
  std::string out;
  int count = 0;
  for (int y = 0; y < BitmapHeight(a); ++y)
    for (int x = 0; x < BitmapWidth(a); ++x) {
      const Rgb p = ReadPixel(a, x, y), q = ReadPixel(b, x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      if (count++ < 4) out += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + out;
}

TEST(ComposedText, GivesTheLineByLinePixels) {
  const struct {
    uint32_t mode;
    int shift;
  } screens[] = {{1, 0}, {3, 40}};
  for (const auto& screen : screens) {
    HeadlessPlatform host(480, 640);
    const int side = 400 * (screen.mode == 3 ? 2 : 1);
    Bitmap* first = Noise(side, 1);
    Bitmap* second = Noise(side, 2);
    // The first background with every third row of the second.
    Bitmap* mixed = Noise(side, 1);
    for (int y = 0; y < side; y += 3) CopyPixels(mixed, second, 0, y, side, 1, 0, y, nullptr);
    // A partial repaint's clip through the middle of most labels.
    const DeviceRect clip{side / 4 + 1, side / 10 + 3, side / 2 + 1, side * 3 / 5 + 1};
    for (const Label& l : kLabels) {
      SCOPED_TRACE(testing::Message() << "mode " << screen.mode << ": " << ToUtf8(l.text));
      // The first drawing is kept, then drawn again over each background.
      for (const Bitmap* background : {first, first, mixed, mixed, second, first}) {
        Frame one(host, screen.mode, screen.shift, background), seven(host, screen.mode, screen.shift, background);
        Composed(*one.s, l);
        LineByLine(*seven.s, l);
        EXPECT_EQ(Differences(one.s->BackBuffer, seven.s->BackBuffer), "");
      }
      Frame one(host, screen.mode, screen.shift, second), seven(host, screen.mode, screen.shift, second);
      SetClip(one.s->BackBuffer, &clip);
      SetClip(seven.s->BackBuffer, &clip);
      Composed(*one.s, l);
      LineByLine(*seven.s, l);
      EXPECT_EQ(Differences(one.s->BackBuffer, seven.s->BackBuffer), "") << "under a clip";
    }
    FreeBitmap(first);
    FreeBitmap(second);
    FreeBitmap(mixed);
  }
}

TEST(ComposedText, LabelsDroppedFromTheStoreAreDrawnAgainTheSame) {
  // More labels than the platform keeps, each drawn twice in a row (the
  // second drawing composes it), in two rounds: the second round finds the
  // first labels dropped and composes them again.
  HeadlessPlatform host(240, 320);
  Bitmap* background = Noise(400, 3);
  Frame one(host, 1, 0, background), seven(host, 1, 0, background);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      const std::u16string text = u"Label " + FromUtf8(std::to_string(i));
      const Label l{text.c_str(), 14, 700, {254, 170, 1},
                    {(i % 4) * 60, (i / 4) % 19 * 21, (i % 4) * 60 + 60, (i / 4) % 19 * 21 + 20}, kAlignLeft, true};
      for (int twice = 0; twice < 2; ++twice) {
        Composed(*one.s, l);
        LineByLine(*seven.s, l);
      }
    }
    EXPECT_EQ(Differences(one.s->BackBuffer, seven.s->BackBuffer), "") << "round " << round;
  }
  FreeBitmap(background);
}

}  // namespace
