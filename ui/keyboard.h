// The on-screen keyboard overlay: its painter and its tap handling.
#pragma once

#include "app/state.h"

// A press at page point (x, y) while the keyboard is shown.
void PressKeyboard(AppState& s, int x, int y);
