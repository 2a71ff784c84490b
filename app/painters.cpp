#include "app/painters.h"

#include "app/main_menu.h"

void PaintMainPage(AppState& s) {
  switch (s.MainPage) {
    case 0:
      PaintMainMenu(s);
      break;
    case 19:
      PaintLanguageChoice(s);
      break;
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
