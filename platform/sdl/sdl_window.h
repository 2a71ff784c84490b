// SDL2 window backend: the real Starwise window. Supports:
//   [x] one window titled "Starwise" whose client area is the device screen
//       (--size WxH, default 480 x 640; --fullscreen takes the display's size)
//   [x] the pen: left mouse button or one finger (SDL's mouse events, which
//       already carry touches, so a tap never counts twice)
//   [x] keys: Enter 0x0D, Backspace 0x0C, the arrows, typed characters
//   [x] Ctrl+R swaps width and height, as a rotation does
//   [x] real modal message box (standard error when there is no display)
//   [x] single instance: a per-user lock and socket under $XDG_RUNTIME_DIR;
//       a second start raises the first window and ends
//   [ ] task bar and start icon (the desktop has none to hide)
#pragma once

#include <string>

#include "platform/platform.h"

struct SDL_Window;

struct WindowOptions {
  int width = 480;
  int height = 640;
  bool fullscreen = false;
};

class SdlWindowPlatform : public Platform {
 public:
  explicit SdlWindowPlatform(const WindowOptions& options);
  ~SdlWindowPlatform() override;

  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }
  int CaptionHeight() override { return 0; }
  void ShowMessage(const char16_t* title, const char16_t* text) override;
  bool ActivateOtherInstance() override;
  bool CreateMainWindow() override;
  DeviceRect WindowRect() override { return {0, 0, width_, height_}; }
  void HideShellChrome() override {}
  void MoveWindow(int, int, int, int) override {}
  void ShowMainWindow() override;
  void RequestRepaint(const DeviceRect& box) override;
  void RequestRepaintAll() override;
  void PostQuit(int code) override;
  void Pause(int milliseconds) override;
  void Present(const Bitmap* frame) override;
  int RunEventLoop(const EventHandler& handler) override;

 private:
  void Rotate(const EventHandler& handler);
  void ServeOtherInstances();
  std::string RuntimeFolder() const;

  int width_, height_;
  bool fullscreen_;
  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  bool pending_ = false;
  bool quit_ = false;
  int quitCode_ = 0;
  int lockFd_ = -1;
  int listenFd_ = -1;
  std::string socketPath_;
};
