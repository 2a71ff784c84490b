// In the sanitizer build the pixel loops check a row, or a band of rows,
// once and then run unchecked. Memory that fails the check must still be
// reported where a loop touches it: a poisoned row in the middle of the
// target stands for a surface freed or never ours.
#include <functional>

#include "platform/internal.h"
#include "platform/row_check.h"
#include "support.h"

TEST(RowChecks, APoisonedTargetRowIsReportedByEveryPixelLoop) {
#if !defined(STARWISE_ASAN)
  GTEST_SKIP() << "only the sanitizer build checks rows";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  HeadlessPlatform host(240, 320);
  Font* font = host.OpenFont(u"Tahoma", 28, 700);
  ASSERT_NE(font, nullptr);
  Bitmap* source = CreateBitmap(64, 64);
  FillRect(source, {0, 0, 64, 64}, Rgb{200, 10, 10});
  const Rgb key{255, 0, 255};
  struct Case {
    const char* what;
    std::function<void(Bitmap*)> draw;
  };
  const Case cases[] = {
      {"a keyed copy", [&](Bitmap* t) { CopyPixels(t, source, 0, 0, 64, 64, 0, 0, &key); }},
      {"a mirrored copy", [&](Bitmap* t) { CopyPixelsMirrored(t, source, 63, 0, 64, 64, 0, 0, true, false); }},
      {"a text", [&](Bitmap* t) { DrawTextRun(t, font, u"WMWMWM", 6, 0, 16, Rgb{255, 255, 255}, {0, 0, 64, 64}); }},
      // Drawn a third time, a text is drawn from what its second drawing composed.
      {"a composed text", [&](Bitmap* t) {
         const TextRun run{u"WMWMWM", 6, 0, 16, Rgb{255, 255, 255}, {0, 0, 64, 64}};
         Bitmap* clean = CreateBitmap(64, 64);
         host.DrawTextRuns(clean, font, &run, 1);
         host.DrawTextRuns(clean, font, &run, 1);
         host.DrawTextRuns(t, font, &run, 1);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          Bitmap* target = CreateBitmap(64, 64);
          const PixelRows p = PixelsOf(target);
          ASAN_POISON_MEMORY_REGION(p.pixels + static_cast<ptrdiff_t>(30) * p.stride, p.stride * 4);
          c.draw(target);
        },
        "use-after-poison")
        << c.what;
  }
  FreeBitmap(source);
#endif
}
