// Which painter draws each value of the three view layers. Each painter draws
// its whole layer on every paint; a value without a painter draws nothing.
#pragma once

#include "app/state.h"

void PaintMainPage(AppState& s);
void PaintPanel(AppState& s);
void PaintOverlay(AppState& s);
