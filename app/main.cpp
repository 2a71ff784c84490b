// starwise [--size WxH | --fullscreen]
// starwise --headless WxH [--script FILE]
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/frame.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_window.h"

namespace {

int Usage(const char* why) {
  std::cerr << "starwise: " << why << "\n"
            << "usage: starwise [--size WxH | --fullscreen]\n"
            << "       starwise --headless WxH [--script FILE]\n";
  return 2;
}

bool ParseSize(const char* text, int& w, int& h) {
  char tail = 0;
  return std::sscanf(text, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  int width = 480, height = 640;
  bool fullscreen = false;
  std::string script;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--headless" || arg == "--size") && i + 1 < argc) {
      if (!ParseSize(argv[++i], width, height)) return Usage("a size is written WxH, for example 240x320");
      if (arg == "--headless") headless = true;
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
      haveScript = true;
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (haveScript && !headless) return Usage("--script needs --headless");

  auto state = std::make_unique<AppState>();  // zero-filled
  if (headless) {
    HeadlessPlatform host(width, height);
    std::ifstream file;
    if (haveScript && script != "-") {
      // A folder opens like a file and then reads as nothing at all.
      std::error_code ignored;
      if (std::filesystem::is_directory(script, ignored)) {
        std::cerr << "starwise: the script " << script << " is a folder\n";
        return 2;
      }
      file.open(script);
      if (!file) {
        std::cerr << "starwise: cannot read the script " << script << "\n";
        return 2;
      }
      host.SetScript(&file);
    }
    host.Inspect(state.get());
    return RunProgram(*state, host);
  }
  SdlWindowPlatform host(WindowOptions{width, height, fullscreen});
  return RunProgram(*state, host);
}
