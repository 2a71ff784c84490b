// The window's enlargement of the screen: whole factors, centring, the pen
// mapped back, and the screen chosen for a full-screen monitor.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "platform/window_fit.h"

namespace {

TEST(WindowFit, LargestWholeFactorCentredInTheDrawableArea) {
  const struct {
    int frameW, frameH, areaW, areaH;
    int scale, left, top;
  } cases[] = {
      {480, 640, 480, 640, 1, 0, 0},        // exactly the screen
      {480, 640, 1000, 700, 1, 260, 30},    // wider, not yet twice as tall
      {480, 640, 959, 1279, 1, 239, 319},   // one pixel short of twice
      {480, 640, 960, 1280, 2, 0, 0},
      {480, 640, 1920, 1080, 1, 720, 220},  // a maximised 1080p window: height decides
      {480, 640, 2560, 1600, 2, 800, 160},
      {240, 320, 1366, 768, 2, 443, 64},    // odd margins round down
      {640, 480, 3840, 2160, 4, 640, 120},
      {480, 640, 400, 300, 1, 0, 0},        // smaller than the screen: its top-left stays in view
      {480, 640, 0, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const FrameFit f = FitFrame(c.frameW, c.frameH, c.areaW, c.areaH);
    EXPECT_EQ(f.scale, c.scale) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(f.left, c.left) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(f.top, c.top) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(f.width, c.frameW * c.scale);
    EXPECT_EQ(f.height, c.frameH * c.scale);
  }
  // The first window: the largest multiple of the screen the desktop holds.
  EXPECT_EQ(WholeFactor(480, 640, 1280, 994), 1);
  EXPECT_EQ(WholeFactor(480, 640, 2560, 1400), 2);
  EXPECT_EQ(WholeFactor(240, 320, 3840, 2100), 6);
}

TEST(WindowFit, PenPointsMapBackThroughTheScaleAndMarginsStayOutside) {
  // 480 x 640 twice enlarged in a 1000 x 1400 area: the frame starts at (20, 60).
  const FrameFit fit = FitFrame(480, 640, 1000, 1400);
  ASSERT_EQ(fit.scale, 2);
  const struct {
    int x, y;          // window coordinates
    int windowW, windowH;
    int px, py;        // the screen pixel
  } cases[] = {
      {20, 60, 1000, 1400, 0, 0},       // the frame's first pixel
      {21, 61, 1000, 1400, 0, 0},       // the same enlarged pixel
      {22, 62, 1000, 1400, 1, 1},
      {19, 60, 1000, 1400, -1, 0},      // one pixel into the left margin: outside
      {20, 59, 1000, 1400, 0, -1},
      {0, 0, 1000, 1400, -10, -30},
      {979, 1339, 1000, 1400, 479, 639},  // the frame's last pixel
      {980, 1340, 1000, 1400, 480, 640},  // just beyond it: outside
      {999, 1399, 1000, 1400, 489, 669},
      {10, 30, 500, 700, 0, 0},         // HiDPI: window coordinates are half the drawable pixels
      {259, 379, 500, 700, 249, 349},
      {9, 30, 500, 700, -1, 0},
  };
  for (const auto& c : cases) {
    const WindowPoint p = WindowToFrame(fit, c.x, c.y, c.windowW, c.windowH, 1000, 1400);
    EXPECT_EQ(p.x, c.px) << c.x << "," << c.y << " in " << c.windowW;
    EXPECT_EQ(p.y, c.py) << c.x << "," << c.y << " in " << c.windowW;
  }
  // Unscaled and unshifted, a point is itself.
  const FrameFit same = FitFrame(240, 320, 240, 320);
  const WindowPoint p = WindowToFrame(same, 100, 300, 240, 320, 240, 320);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 300);
}

TEST(WindowFit, FullScreenPicksTheSupportedScreenThatFillsMost) {
  const struct {
    int displayW, displayH;
    int w, h, scale;
  } cases[] = {
      {1280, 1024, 640, 480, 2},  // ties with 320 x 240 at 4: the sharper one
      {1920, 1080, 800, 480, 2},  // the longer landscape screen fills more than 640 x 480
      {1024, 768, 320, 240, 3},
      {1366, 768, 400, 240, 3},
      {3840, 2160, 400, 240, 9},
      {480, 640, 480, 640, 1},
      {800, 1280, 240, 400, 3},   // a portrait tablet: the longer portrait screen, thrice
      {240, 240, 240, 240, 1},
      {200, 200, 0, 0, 0},        // nothing fits
  };
  for (const auto& c : cases) {
    const ScreenChoice best = BestScreenFor(c.displayW, c.displayH);
    EXPECT_EQ(best.width, c.w) << c.displayW << "x" << c.displayH;
    EXPECT_EQ(best.height, c.h) << c.displayW << "x" << c.displayH;
    EXPECT_EQ(best.scale, c.scale) << c.displayW << "x" << c.displayH;
  }
  // Whatever monitor, the choice is a screen the program accepts.
  for (int w = 240; w <= 4000; w += 97) {
    for (int h = 240; h <= 3000; h += 89) {
      const ScreenChoice best = BestScreenFor(w, h);
      ASSERT_GT(best.scale, 0) << w << "x" << h;
      EXPECT_LE(best.width * best.scale, w);
      EXPECT_LE(best.height * best.scale, h);
      EXPECT_NE(ClassifyScreen(best.width, best.height).Mode, 0u) << best.width << "x" << best.height;
    }
  }
}

}  // namespace
