// A scratch settings folder for a fuzzer's whole run, removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

inline void UseScratchSettingsFolder() {
  static std::string folder;  // one per process: the fuzzer's run
  if (!folder.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "starwise-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  folder = pattern;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}
