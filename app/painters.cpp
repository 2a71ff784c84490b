#include "app/painters.h"

#include "app/main_menu.h"
#include "app/reading_page.h"
#include "readings/birthday.h"
#include "ui/boxes_panels.h"
#include "ui/date_entry.h"
#include "ui/keyboard.h"
#include "ui/selection_screens.h"

void PaintMainPage(AppState& s) {
  switch (s.MainPage) {
    case 0:
      PaintMainMenu(s);
      break;
    case 1:
      PaintLoveSelection(s);
      break;
    case 2:
      PaintHoroscopeSelection(s);
      break;
    case 3:
      PaintProfileSelection(s);
      break;
    case 5:
      if (s.Section == 5) PaintNumerologyDate(s);
      if (s.Section == 6) PaintNumerologyList(s);
      break;
    case 6:
      DrawReadingPage(s);
      break;
    case 7:
      PaintBirthdayDate(s);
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
    case 1:
      DrawAboutPanel(s);
      break;
    case 4:
      PaintBirthdayPanel(s);
      break;
    case 5:
      DrawHelpPanel(s);
      break;
    default:
      break;
  }
}

void PaintOverlay(AppState& s) {
  switch (s.Overlay) {
    case 1:
      DrawKeyboard(s);
      break;
    case 10:
      DrawMessageBox(s);
      break;
    case 11:
      DrawYesNoBox(s);
      break;
    default:
      break;
  }
}
