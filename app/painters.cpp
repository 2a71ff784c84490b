#include "app/painters.h"

void PaintMainPage(AppState& s) {
  switch (s.MainPage) {
    default:
      break;
  }
}

void PaintPanel(AppState& s) {
  switch (s.Panel) {
    default:
      break;
  }
}

void PaintOverlay(AppState& s) {
  switch (s.Overlay) {
    default:
      break;
  }
}
