// A scratch settings folder for a fuzzer's whole run, removed at exit: in
// memory (/dev/shm) where there is such a folder, so that the program's
// flushes of its settings file cost nothing.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline void UseScratchSettingsFolder() {
  static std::string folder;  // one per process: the fuzzer's run
  if (!folder.empty()) return;
  struct stat st {};
  const bool shm = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0;
  std::string pattern = (shm ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
                        "/starwise-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) abort();
  folder = pattern;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}
