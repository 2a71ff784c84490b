#include "app/repaint.h"

void RepaintScreenRect(AppState& s, int left, int top, int right, int bottom) {
  if (s.Host == nullptr) return;
  const int k = Scale(s);
  s.Host->RequestRepaint({left * k, top * k, right * k, bottom * k});
}

void RepaintDesignRect(AppState& s, int left, int top, int right, int bottom) {
  RepaintScreenRect(s, left + s.LayoutOffsetX, top + s.LayoutOffsetY, right + s.LayoutOffsetX,
                    bottom + s.LayoutOffsetY);
}

void RepaintAll(AppState& s) {
  if (s.Host != nullptr) s.Host->RequestRepaintAll();
}

void RepaintLowerArea(AppState& s) {
  const bool tall = ShiftedDown(s);
  const bool wide = ShiftedRight(s);
  switch (s.ScreenMode) {
    case 1:
    case 3:
      if (tall) {
        RepaintDesignRect(s, 0, 260, 240, 400);
      } else {
        RepaintDesignRect(s, 0, 220, 240, 320);
      }
      break;
    case 2:
    case 4:
      if (wide) {
        RepaintDesignRect(s, -40, 140, 400, 240);
      } else {
        RepaintDesignRect(s, 0, 140, 320, 240);
      }
      break;
    case 5:
    case 6:
      RepaintDesignRect(s, 0, 140, 240, 240);
      break;
    case 7:
      RepaintDesignRect(s, 0, 220, 320, 320);
      break;
    default:
      break;
  }
}
