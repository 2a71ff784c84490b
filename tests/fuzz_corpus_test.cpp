// The event fuzzer's seed corpus replayed in every build: each seed is a
// real session that still reaches what it was written for, and no seed
// breaks an invariant. A fuzzer's crash file dropped into the corpus folder
// becomes a regression test here.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "fuzz/event_session.h"
#include "support.h"

namespace {

std::vector<uint8_t> ReadSeed(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(FuzzCorpus, SeedsReachTheirScreensAndHoldEveryInvariant) {
  TempFolder config;
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  // What each named seed must have gone through.
  const std::map<std::string, std::vector<std::string>> reaches = {
      {"love_reading", {"page1", "page6", "kind1"}},
      {"date_on_keyboard", {"page5", "overlay1", "day=15"}},
      {"birthday_panel", {"page7", "panel4"}},
      {"exit_answered_no", {"page0", "overlay11"}},
      {"quit_key_over_a_page", {"page5", "overlay11"}},
  };
  int named = 0;
  SessionScreen host;  // one screen for every seed, as the fuzzer runs them
  for (const auto& entry : std::filesystem::directory_iterator(std::string(STARWISE_CORPUS_DIR) + "/event")) {
    const std::vector<uint8_t> bytes = ReadSeed(entry.path());
    const SessionResult r = RunEventSession(host, bytes.data(), bytes.size());
    const std::string name = entry.path().stem().string();
    EXPECT_EQ(r.broken, "") << name;
    auto want = reaches.find(name);
    if (want == reaches.end()) continue;
    ++named;
    for (const std::string& step : want->second) EXPECT_TRUE(r.seen.count(step)) << name << " never reached " << step;
    EXPECT_FALSE(r.quit) << name;
  }
  EXPECT_EQ(named, static_cast<int>(reaches.size())) << "a named seed is missing from the corpus";
}

// The fuzzer's screen hands a session the frame an earlier one released:
// it must come back as a new frame comes, all black and with no clip, or a
// session would paint over what the last one left.
TEST(FuzzCorpus, AFrameHandedBackIsBlackAndUnclippedAsANewOne) {
  SessionScreen host;
  Bitmap* used = host.CreateFrame(400, 400);
  ASSERT_NE(used, nullptr);
  FillRect(used, {0, 0, 400, 400}, Rgb{255, 255, 255});
  const DeviceRect part{10, 20, 30, 40};
  SetClip(used, &part);
  host.ReleaseFrame(used);
  Bitmap* larger = host.CreateFrame(800, 800);  // another size is a frame of its own
  Bitmap* again = host.CreateFrame(400, 400);
  EXPECT_EQ(again, used) << "the released frame was not kept";
  EXPECT_NE(larger, used);
  for (Bitmap* frame : {again, larger}) {
    const int w = BitmapWidth(frame), h = BitmapHeight(frame);
    const DeviceRect clip = ClipOf(frame);
    EXPECT_TRUE(clip.left == 0 && clip.top == 0 && clip.right == w && clip.bottom == h) << w;
    int lit = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgb p = ReadPixel(frame, x, y);
        lit += p.r != 0 || p.g != 0 || p.b != 0;
      }
    EXPECT_EQ(lit, 0) << w << " x " << h << ": pixels not black";
  }
  host.ReleaseFrame(again);
  host.ReleaseFrame(larger);
}
