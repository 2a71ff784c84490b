// How the program's screen sits in a desktop window of any size. The screen
// logic always runs at one supported screen size; the window shows that frame
// enlarged by the largest whole factor that fits, centred, nearest-neighbour,
// so pixels stay sharp. Pure arithmetic, shared by the window backend and its
// tests.
#pragma once

struct WindowPoint {
  int x = 0, y = 0;
};

// Where the frame lands in the window's drawable area (device pixels of the
// window, which on a HiDPI display are more than its coordinates).
struct FrameFit {
  int scale = 1;           // whole factor, at least 1
  int left = 0, top = 0;   // top-left of the enlarged frame in the drawable area
  int width = 0, height = 0;  // the enlarged frame's size
};

// The largest whole factor by which a frame of frameW x frameH fits into an
// area of areaW x areaH; 1 when not even the frame itself fits.
int WholeFactor(int frameW, int frameH, int areaW, int areaH);

// The frame enlarged and centred in the drawable area. A drawable area smaller
// than the frame keeps the frame's top-left corner in view.
FrameFit FitFrame(int frameW, int frameH, int drawableW, int drawableH);

// A pointer position in window coordinates (windowW x windowH) to a pixel of
// the frame: through the HiDPI ratio of drawable to window size, then back
// through the fit. Points in the margins land outside the frame (negative or
// beyond its size), never on its edge.
WindowPoint WindowToFrame(const FrameFit& fit, int x, int y, int windowW, int windowH, int drawableW,
                          int drawableH);

// The supported screen size that, enlarged by its own whole factor, covers the
// most of a display of displayW x displayH; of equal covers, the one with more
// pixels of its own (sharper text). Used for full screen on any monitor.
struct ScreenChoice {
  int width = 0, height = 0;  // the program's screen
  int scale = 0;              // its factor on the display
};
ScreenChoice BestScreenFor(int displayW, int displayH);
