// The parts of the platform that are plain POSIX: the settings file, the
// executable's path and the bitmap files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

constexpr const char* kStoreKey = "Palmvane/Quillbyte/Starwise";
constexpr const char* kValueName = "GameValues";

bool MakeFolders(const std::string& path) {
  std::string part;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (i < path.size()) part += path[i];
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const uint8_t* data, int size) {
  int done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<int>(n);
  }
  return true;
}

}  // namespace



void Platform::RecordText(const char16_t*, const DeviceRect&, Rgb, const char*) {}

std::string Platform::SettingsFolder() const {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : "") + "/.config";
  }
  return base + "/" + kStoreKey;
}

StoreResult Platform::ReadSettingsValue(uint8_t* buffer, int size, int* read) {
  *read = 0;
  std::string file = SettingsFolder() + "/" + kValueName;
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No folder or no file yet: a first run, not a failure.
    return (errno == ENOENT || errno == ENOTDIR) ? StoreResult::Missing : StoreResult::Failed;
  }
  int got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, buffer + got, static_cast<size_t>(size - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return StoreResult::Failed;
    }
    if (n == 0) break;
    got += static_cast<int>(n);
  }
  close(fd);
  *read = got;
  return StoreResult::Ok;
}

// Written to a temporary file beside the real one and renamed over it, so a
// crash or a full disk leaves either the old record or the new one.
StoreResult Platform::WriteSettingsValue(const uint8_t* buffer, int size) {
  std::string folder = SettingsFolder();
  if (!MakeFolders(folder)) return StoreResult::Failed;
  std::string file = folder + "/" + kValueName;
  std::string temp = file + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return StoreResult::Failed;
  bool ok = WriteAll(fd, buffer, size) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return StoreResult::Failed;
  }
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return StoreResult::Ok;
}

std::string Platform::ExecutablePath() {
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  path.resize(static_cast<size_t>(n));
  return path;
}

void Platform::Warn(const std::string& text) {
  for (const std::string& said : warnings_)
    if (said == text) return;
  warnings_.push_back(text);
  std::fprintf(stderr, "starwise: %s\n", text.c_str());
}

namespace {

Bitmap* LoadPicture(Platform& host, const std::string& path, int width, int height) {
  std::string why;
  Bitmap* picture = LoadBmp(path, width, height, &why);
  if (picture == nullptr) host.Warn("picture " + path + ": " + why);
  return picture;
}

}  // namespace

Bitmap* Platform::LoadBitmapFile(const char16_t* path, int width, int height) {
  return LoadPicture(*this, ToUtf8(path), width, height);
}

// Resource pictures are BMP files named by their number in the "res" folder
// beside the executable.
Bitmap* Platform::LoadBitmapResource(int number, int width, int height) {
  std::string exe = ExecutablePath();
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return nullptr;
  char name[32];
  std::snprintf(name, sizeof name, "res/%03d.bmp", number);
  return LoadPicture(*this, exe.substr(0, slash + 1) + name, width, height);
}
