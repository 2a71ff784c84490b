#include "app/navigation.h"

Anchor DesignPoint(const AppState& s, int deviceX, int deviceY) {
  if (DoubleScale(s)) return {deviceX / 2, deviceY / 2};
  return {deviceX, deviceY};
}

Anchor PagePoint(const AppState& s, int deviceX, int deviceY) {
  Anchor d = DesignPoint(s, deviceX, deviceY);
  return {d.x - s.LayoutOffsetX, d.y - s.LayoutOffsetY};
}

void PenDown(AppState&, int, int) {}
void PenUp(AppState&, int, int) {}
void KeyDown(AppState&, int) {}
