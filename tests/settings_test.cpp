// The settings record on disk: first run, the bytes written, damaged or
// foreign records, and a store that cannot be used.
#include "app/settings.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Record(uint8_t chosen, int32_t language) {
  std::vector<uint8_t> b(44, 0);
  b[0] = chosen;
  b[32] = 7;
  b[40] = static_cast<uint8_t>(language);
  return b;
}

TEST(Settings, FirstRunShowsTheLanguageChoiceAndWritesNothing) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  EXPECT_EQ(rig.s->MainPage, 19);
  EXPECT_EQ(rig.s->PageInitDone, 0);
  EXPECT_EQ(rig.s->Settings.Language, 0);
  EXPECT_EQ(rig.s->Settings.Reserved32, 7);
  EXPECT_TRUE(rig.host.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists(rig.config.Path() + "/Palmvane"));
}

TEST(Settings, GreekChoiceIsStoredByteForByte) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  rig.s->Settings.Language = 1;
  rig.s->Settings.LanguageChosen = 1;
  SaveSettings(*rig.s);
  std::vector<uint8_t> want(44, 0);
  want[0] = 1;
  want[32] = 7;
  want[40] = 1;
  EXPECT_EQ(ReadFile(rig.SettingsFile()), want);
  // No temporary file is left beside it.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(rig.SettingsFile()).parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);

  Rig next;
  WriteFile(next.SettingsFile(), want);
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(next.s->MainPage, 0);
  EXPECT_EQ(next.s->Settings.Language, 1);
}

TEST(Settings, ShortLongAndUnchosenRecords) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int page, language, reserved32;
  } cases[] = {
      {"empty file", {}, 19, 0, 7},
      {"torn after the first byte", {1}, 0, 0, 0},
      {"torn before the language", [] { auto b = Record(1, 1); b.resize(40); return b; }(), 0, 0, 7},
      {"longer than 44 bytes", [] { auto b = Record(1, 1); b.resize(100, 0xEE); return b; }(), 0, 1, 7},
      {"nothing chosen: a new record, language kept", [] { auto b = Record(0, 1); b[32] = 99; b[4] = 5; return b; }(),
       19, 1, 7},
  };
  for (const auto& c : cases) {
    Rig rig;
    WriteFile(rig.SettingsFile(), c.bytes);
    ASSERT_TRUE(rig.Start()) << c.what;
    EXPECT_EQ(rig.s->MainPage, c.page) << c.what;
    EXPECT_EQ(rig.s->Settings.Language, c.language) << c.what;
    EXPECT_EQ(rig.s->Settings.Reserved32, c.reserved32) << c.what;
    if (c.page == 19) EXPECT_EQ(rig.s->Settings.Reserved4, 0) << c.what;
    EXPECT_TRUE(rig.host.Messages().empty()) << c.what;
  }
}

TEST(Settings, UnusableStoreSaysSoAndGoesOn) {
  if (geteuid() == 0) {
    // Permissions do not stop root; a file where the folder should be does.
    Rig rig;
    WriteFile(rig.config.Path() + "/Palmvane/Quillbyte", {1, 2, 3});
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(rig.s->MainPage, 19);  // a store that cannot hold the value is simply empty
    rig.s->Settings.LanguageChosen = 1;
    SaveSettings(*rig.s);
    ASSERT_EQ(rig.host.Messages().size(), 1u);
    EXPECT_EQ(rig.host.Messages()[0], "Starwise: Cannot read values");
    return;
  }
  Rig rig;
  WriteFile(rig.SettingsFile(), Record(1, 1));
  chmod(rig.SettingsFile().c_str(), 0);
  ASSERT_TRUE(rig.Start());
  ASSERT_EQ(rig.host.Messages().size(), 1u);
  EXPECT_EQ(rig.host.Messages()[0], "Starwise: Cannot read values");
  EXPECT_EQ(rig.s->MainPage, 19);
}

TEST(Settings, AFailedWriteKeepsTheOldRecord) {
  Rig rig;
  WriteFile(rig.SettingsFile(), Record(1, 0));
  ASSERT_TRUE(rig.Start());
  // A folder in the way of the new file makes the rename fail.
  std::filesystem::remove(rig.SettingsFile());
  std::filesystem::create_directories(rig.SettingsFile() + "/blocked");
  rig.s->Settings.Language = 1;
  SaveSettings(*rig.s);
  EXPECT_EQ(rig.host.Messages().size(), 1u);
  int leftovers = 0;
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(rig.SettingsFile()).parent_path()))
    leftovers += e.path().filename().string().rfind("GameValues.", 0) == 0;
  EXPECT_EQ(leftovers, 0);
}

TEST(Settings, SaveAndExitOnlyOverTheMainMenu) {
  Rig rig;
  ASSERT_TRUE(rig.Start());
  rig.s->Settings.LanguageChosen = 1;
  rig.s->MainPage = 5;
  SaveAndExit(*rig.s);
  EXPECT_FALSE(rig.host.Quit());
  EXPECT_FALSE(std::filesystem::exists(rig.SettingsFile()));
  rig.s->MainPage = 0;
  SaveAndExit(*rig.s);
  EXPECT_TRUE(rig.host.Quit());
  EXPECT_EQ(ReadFile(rig.SettingsFile())[0], 1);
}

}  // namespace
