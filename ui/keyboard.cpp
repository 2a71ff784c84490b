#include "ui/keyboard.h"

// The key field and its layouts are drawn and handled here; until the key
// tables are in, a press on the keyboard changes nothing.
void PressKeyboard(AppState&, int, int) {}
