// Shared test fixtures: a zero-filled AppState on a headless screen, with the
// settings store moved to a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/state.h"
#include "platform/headless/headless.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starwise-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A program on a W x H headless screen, not yet started.
struct Rig {
  explicit Rig(int width = 240, int height = 320, int caption = 0)
      : host(width, height, caption), s(std::make_unique<AppState>()) {
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    s->Host = &host;
    host.Inspect(s.get());
    host.Attach([this](const Event& e) { return HandleEvent(*s, e.kind, e.p1, e.p2); });
  }
  // Start-up and the first paint, as the window's first show does.
  bool Start() {
    bool ok = StartUp(*s, host);
    if (ok) host.Deliver(Event{EventKind::Paint, 0, 0});
    return ok;
  }
  std::string SettingsFile() const { return config.Path() + "/Palmvane/Quillbyte/Starwise/GameValues"; }

  TempFolder config;
  HeadlessPlatform host;
  std::unique_ptr<AppState> s;
};
