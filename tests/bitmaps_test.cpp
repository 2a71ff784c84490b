// The picture catalogue: which files and resources each scale loads, the
// program folder, and the BMP depths the loader takes.
#include "app/bitmaps.h"

#include <SDL.h>

#include <set>

#include "support.h"

namespace {

// Remembers what the loader asked for instead of reading files.
class RecordingHost : public HeadlessPlatform {
 public:
  RecordingHost(int w, int h, std::string exe) : HeadlessPlatform(w, h), exe_(std::move(exe)) {}
  std::string ExecutablePath() override { return exe_; }
  Bitmap* LoadBitmapFile(const char16_t* path) override {
    files.push_back(ToUtf8(path));
    return nullptr;
  }
  Bitmap* LoadBitmapResource(int number) override {
    resources.insert(number);
    return nullptr;
  }
  std::vector<std::string> files;
  std::set<int> resources;

 private:
  std::string exe_;
};

TEST(Pictures, EachScaleLoadsItsFilesAndResources) {
  const struct {
    int w, h;
    const char* suffix;
    int first, last;
  } cases[] = {{240, 320, "_q.bmp", 99, 196}, {480, 640, "_v.bmp", 1, 98}, {320, 320, "_q.bmp", 99, 196},
               {640, 480, "_v.bmp", 1, 98}};
  for (const auto& c : cases) {
    RecordingHost host(c.w, c.h, "/opt/Ουράνια σφαίρα/bin/starwise");
    auto s = std::make_unique<AppState>();
    s->Host = &host;
    ASSERT_TRUE(StartUp(*s, host));
    ASSERT_EQ(host.files.size(), 39u);
    EXPECT_EQ(host.files.front(), std::string("/opt/Ουράνια σφαίρα/bin/keyboard") + c.suffix);
    EXPECT_EQ(host.files[4], std::string("/opt/Ουράνια σφαίρα/bin/keyboardinvert") + c.suffix);
    EXPECT_EQ(host.files.back(), std::string("/opt/Ουράνια σφαίρα/bin/starstone12") + c.suffix);
    EXPECT_EQ(host.resources.size(), 52u);
    EXPECT_EQ(*host.resources.begin(), c.first);
    EXPECT_EQ(*host.resources.rbegin(), c.last);
    EXPECT_EQ(ToUtf8(s->ProgramFolder), "/opt/Ουράνια σφαίρα/bin/");
  }
}

TEST(Pictures, EverySlotIsDistinct) {
  Pictures p{};
  std::set<Bitmap**> slots;
  for (int i = 0; i < kFilePictureCount; ++i) slots.insert(&FilePictureSlot(p, i));
  for (int i = 0; i < kResourcePictureCount; ++i) slots.insert(&ResourcePictureSlot(p, i));
  EXPECT_EQ(static_cast<int>(slots.size()), kFilePictureCount + kResourcePictureCount);
  EXPECT_EQ(&ResourcePictureSlot(p, kResourcePictureCount - 1), &p.RatingMark[4][1]);
}

TEST(Pictures, PaletteAndTrueColourFilesLoadFromAFolderWithSpacesAndGreek) {
  TempFolder dir;
  std::string folder = dir.Path() + "/Αστέρια και φεγγάρια/";
  std::filesystem::create_directories(folder);
  // An 8-bit palette picture and a 24-bit one, both 3 x 2.
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[2] = {{255, 204, 255, 255}, {10, 20, 30, 255}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
  static_cast<Uint8*>(indexed->pixels)[1] = 1;
  ASSERT_EQ(SDL_SaveBMP(indexed, (folder + "p8_q.bmp").c_str()), 0);
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_BGR24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 40, 50, 60));
  ASSERT_EQ(SDL_SaveBMP(rgb, (folder + "p24_q.bmp").c_str()), 0);
  SDL_FreeSurface(indexed);
  SDL_FreeSurface(rgb);

  HeadlessPlatform host(240, 320);
  Bitmap* a = host.LoadBitmapFile(FromUtf8(folder + "p8_q.bmp").c_str());
  Bitmap* b = host.LoadBitmapFile(FromUtf8(folder + "p24_q.bmp").c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(BitmapWidth(a), 3);
  EXPECT_EQ(ReadPixel(a, 1, 0).r, 10);
  EXPECT_EQ(ReadPixel(b, 2, 1).b, 60);
  // The palette's key colour stays the key colour: a keyed copy skips it.
  Bitmap* target = CreateBitmap(3, 2);
  Rgb key{255, 204, 255};
  CopyPixels(target, a, 0, 0, 3, 2, 0, 0, &key);
  EXPECT_EQ(ReadPixel(target, 0, 0).r, 0);
  EXPECT_EQ(ReadPixel(target, 1, 0).r, 10);
  EXPECT_EQ(host.LoadBitmapFile(FromUtf8(folder + "missing_q.bmp").c_str()), nullptr);
  FreeBitmap(a);
  FreeBitmap(b);
  FreeBitmap(target);
}

// The build renders every picture source beside the executable.
TEST(Pictures, TheBuildRendersBothScalesFromTheSources) {
  const std::string build = STARWISE_BUILD_DIR;
  const std::string sources = STARWISE_SOURCE_DIR;
  int checked = 0;
  for (int i = 0; i < kFilePictureCount; ++i) {
    const FilePicture& f = kFilePictures[i];
    if (!std::filesystem::exists(sources + "/assets/files/" + f.stem + ".svg")) continue;
    Bitmap* q = LoadBmp(build + "/" + f.stem + "_q.bmp");
    Bitmap* v = LoadBmp(build + "/" + f.stem + "_v.bmp");
    ASSERT_NE(q, nullptr) << f.stem;
    ASSERT_NE(v, nullptr) << f.stem;
    EXPECT_EQ(BitmapWidth(q), f.width) << f.stem;
    EXPECT_EQ(BitmapHeight(q), f.height) << f.stem;
    EXPECT_EQ(BitmapWidth(v), 2 * f.width) << f.stem;
    EXPECT_EQ(BitmapHeight(v), 2 * f.height) << f.stem;
    FreeBitmap(q);
    FreeBitmap(v);
    ++checked;
  }
  for (auto& entry : std::filesystem::directory_iterator(sources + "/assets/res")) {
    std::string name = entry.path().filename().string();
    int single = std::stoi(name.substr(0, 3)), dbl = std::stoi(name.substr(4, 3));
    const ResourcePicture* r = nullptr;
    for (int i = 0; i < kResourcePictureCount; ++i)
      if (kResourcePictures[i].single == single && kResourcePictures[i].dbl == dbl) r = &kResourcePictures[i];
    ASSERT_NE(r, nullptr) << name << " is not in the catalogue";
    char q[32], v[32];
    std::snprintf(q, sizeof q, "/res/%03d.bmp", single);
    std::snprintf(v, sizeof v, "/res/%03d.bmp", dbl);
    Bitmap* a = LoadBmp(build + q);
    Bitmap* b = LoadBmp(build + v);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(BitmapWidth(a), r->width) << name;
    EXPECT_EQ(BitmapHeight(a), r->height) << name;
    EXPECT_EQ(BitmapWidth(b), 2 * r->width) << name;
    EXPECT_EQ(BitmapHeight(b), 2 * r->height) << name;
    FreeBitmap(a);
    FreeBitmap(b);
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no picture sources yet";
}

}  // namespace
