// The browser's viewport becomes one of the program's screens, shown at a
// whole factor; the screen chosen must be one the program supports.
#include "platform/web/screen_fit.h"

#include <gtest/gtest.h>

#include "app/frame.h"

TEST(ScreenFit, ViewportsOfPhonesAndDesktops) {
  const struct {
    int cssWidth, cssHeight;
    double ratio;
    int width, height, factor;
  } cases[] = {
      {240, 320, 1, 240, 320, 1},     // the test viewports are the screens themselves
      {480, 640, 1, 480, 640, 1},
      {240, 240, 1, 240, 240, 1},
      {320, 240, 1, 320, 240, 1},
      {390, 844, 3, 480, 1266, 2},    // a phone held upright: doubled layouts, grown downwards
      {844, 390, 3, 1266, 480, 2},    // and turned: grown sideways
      {412, 915, 2.625, 480, 1200, 2},
      {390, 844, 2, 240, 562, 3},     // 720 real pixels wide beat 480: the single layouts, tripled
      {1920, 1080, 1, 960, 480, 2},   // a desktop browser: landscape, doubled, grown sideways
      {239, 500, 1, 0, 0, 0},         // too narrow for any screen
  };
  for (const auto& c : cases) {
    ScreenFit fit = FitScreen(c.cssWidth, c.cssHeight, c.ratio);
    const std::string name = std::to_string(c.cssWidth) + "x" + std::to_string(c.cssHeight) + "@" +
                             std::to_string(c.ratio);
    EXPECT_EQ(fit.width, c.width) << name;
    EXPECT_EQ(fit.height, c.height) << name;
    EXPECT_EQ(fit.factor, c.factor) << name;
  }
}

TEST(ScreenFit, EveryFitIsASupportedScreenInsideTheViewport) {
  for (double ratio : {1.0, 1.5, 2.0, 2.75, 3.0}) {
    for (int w = 200; w <= 1400; w += 37) {
      for (int h = 200; h <= 1400; h += 41) {
        ScreenFit fit = FitScreen(w, h, ratio);
        if (fit.factor == 0) continue;
        EXPECT_NE(ClassifyScreen(fit.width, fit.height).Mode, 0u) << w << "x" << h << "@" << ratio;
        EXPECT_LE(fit.width * fit.factor, w * ratio + 1e-6) << w << "x" << h << "@" << ratio;
        EXPECT_LE(fit.height * fit.factor, h * ratio + 1e-6) << w << "x" << h << "@" << ratio;
      }
    }
  }
}
