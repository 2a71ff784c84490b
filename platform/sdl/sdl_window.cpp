#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

SDL_Surface* SurfaceOf(Bitmap* bitmap);

namespace {

// The characters that arrive as their own codes when typed.
bool IsTypedKey(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case ' ': case '#': case '$': case '*': case '+': case ',': case '-': case '.': case '/':
    case ';': case '=': case '?': case '@': case '_':
      return true;
    default:
      return false;
  }
}

}  // namespace

SdlWindowPlatform::SdlWindowPlatform(const WindowOptions& options)
    : width_(options.width), height_(options.height), fullscreen_(options.fullscreen) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // fingers arrive as the mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // and the mouse never as fingers
  videoReady_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) {
    std::cerr << "starwise: no display (" << SDL_GetError() << ")\n";
    return;
  }
  if (fullscreen_) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width_ = mode.w;
      height_ = mode.h;
    }
  }
}

SdlWindowPlatform::~SdlWindowPlatform() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) close(lockFd_);  // the kernel drops the lock with it
  if (videoReady_) SDL_Quit();
}

void SdlWindowPlatform::ShowMessage(const char16_t* title, const char16_t* text) {
  std::string t = ToUtf8(title), m = ToUtf8(text);
  if (!videoReady_ || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, t.c_str(), m.c_str(), window_) != 0) {
    std::cerr << t << ": " << m << '\n';
  }
}

namespace {

// The longest path a UNIX socket address holds, without its final zero.
constexpr size_t kSocketPathLimit = sizeof(sockaddr_un::sun_path) - 1;
constexpr const char* kSocketName = "/starwise.sock";

// A folder of our own that only we can enter, with a path short enough for
// the socket: used when the runtime folder is missing, too long or unusable.
std::string PrivateFolder() {
  std::string folder = "/tmp/starwise-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return folder;
}

}  // namespace

std::string SdlWindowPlatform::RuntimeFolder() const {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && std::strlen(runtime) + std::strlen(kSocketName) <= kSocketPathLimit)
    return runtime;
  return PrivateFolder();
}

bool SdlWindowPlatform::ActivateOtherInstance() {
  // The runtime folder first; where its lock cannot be made, our own folder.
  std::string folder = RuntimeFolder();
  std::string lockPath = folder + "/starwise.lock";
  lockFd_ = folder.empty() ? -1 : open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    std::string own = PrivateFolder();
    if (!own.empty() && own != folder) {
      folder = own;
      lockPath = folder + "/starwise.lock";
      lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
  }
  if (lockFd_ < 0) {
    Warn("single instance is off: no folder for its lock (" + lockPath + ")");
    return false;
  }
  socketPath_ = folder + kSocketName;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    // Another Starwise of this user runs: ask it to come to the front.
    close(lockFd_);
    lockFd_ = -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath_.c_str());
      if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const char message[] = "raise\n";
        ssize_t ignored = write(fd, message, sizeof message - 1);
        (void)ignored;
      }
      close(fd);
    }
    return true;
  }
  unlink(socketPath_.c_str());  // left by a run that crashed; we hold the lock
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ >= 0) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath_.c_str());
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 4) != 0) {
      close(listenFd_);
      listenFd_ = -1;
    } else {
      chmod(socketPath_.c_str(), 0600);
    }
  }
  if (listenFd_ < 0) Warn("a second start cannot raise this window: no socket at " + socketPath_);
  return false;
}

void SdlWindowPlatform::ServeOtherInstances() {
  if (listenFd_ < 0) return;
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // Only our own user may bring the window forward.
    ucred peer{};
    socklen_t size = sizeof peer;
    bool ours = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
    close(fd);
    if (ours && window_ != nullptr) {
      SDL_RestoreWindow(window_);
      SDL_RaiseWindow(window_);
    }
  }
}

bool SdlWindowPlatform::CreateMainWindow() {
  if (!videoReady_) return false;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Starwise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
  if (window_ == nullptr) {
    std::cerr << "starwise: cannot open the window (" << SDL_GetError() << ")\n";
    return false;
  }
  return true;
}

void SdlWindowPlatform::ShowMainWindow() {
  if (window_ == nullptr) return;
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
  pending_ = true;
}

void SdlWindowPlatform::RequestRepaint(const DeviceRect&) { pending_ = true; }
void SdlWindowPlatform::RequestRepaintAll() { pending_ = true; }

void SdlWindowPlatform::PostQuit(int code) {
  if (quit_) return;
  quit_ = true;
  quitCode_ = code;
}

void SdlWindowPlatform::Pause(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }

void SdlWindowPlatform::Present(const Bitmap* frame) {
  if (window_ == nullptr || frame == nullptr) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return;
  // Whatever the frame does not cover is the window's white background.
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
  SDL_Surface* source = SurfaceOf(const_cast<Bitmap*>(frame));
  SDL_BlitSurface(source, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void SdlWindowPlatform::Rotate(const EventHandler& handler) {
  std::swap(width_, height_);
  SDL_SetWindowSize(window_, width_, height_);
  handler(Event{EventKind::SettingsChange, 0, 0});
  pending_ = true;
}

int SdlWindowPlatform::RunEventLoop(const EventHandler& handler) {
  if (window_ == nullptr) return 0;
  handler(Event{EventKind::Create, 0, 0});
  while (!quit_) {
    if (pending_) {
      pending_ = false;
      handler(Event{EventKind::Paint, 0, 0});
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 200) == 0) {
      ServeOtherInstances();
      continue;
    }
    switch (e.type) {
      case SDL_QUIT:
        handler(Event{EventKind::Destroy, 0, 0});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            handler(Event{EventKind::Activate, 1, 0});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            handler(Event{EventKind::Activate, 0, 0});
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            pending_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.window.data1 != width_ || e.window.data2 != height_) {
              width_ = e.window.data1;
              height_ = e.window.data2;
              handler(Event{EventKind::SettingsChange, 0, 0});
            }
            pending_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          EventKind kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp;
          handler(Event{kind, 0, PackPoint(e.button.x, e.button.y)});
        }
        break;
      case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_r && (e.key.keysym.mod & KMOD_CTRL) != 0) {
          Rotate(handler);
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
          handler(Event{EventKind::KeyDown, 0x0D, 0});
        } else if (k == SDLK_BACKSPACE) {
          handler(Event{EventKind::KeyDown, 0x0C, 0});
        } else if (k == SDLK_LEFT || k == SDLK_UP || k == SDLK_RIGHT || k == SDLK_DOWN) {
          int code = k == SDLK_LEFT ? 0x25 : k == SDLK_UP ? 0x26 : k == SDLK_RIGHT ? 0x27 : 0x28;
          handler(Event{EventKind::KeyDown, code, 0});
        }
        break;
      }
      case SDL_TEXTINPUT: {
        std::u16string text = FromUtf8(e.text.text);
        for (char16_t c : text) {
          if (IsTypedKey(c)) handler(Event{EventKind::KeyDown, c, 0});
        }
        break;
      }
      default:
        break;
    }
    ServeOtherInstances();
  }
  return quitCode_;
}
