// Repaint requests. Rectangles are in design pixels; the requests turn them
// into device pixels and the backend paints right after the current event.
#pragma once

#include "app/state.h"

// Adds the LayoutOffset, then scales.
void RepaintDesignRect(AppState& s, int left, int top, int right, int bottom);
// Scales only: panels are placed without the LayoutOffset.
void RepaintScreenRect(AppState& s, int left, int top, int right, int bottom);
void RepaintAll(AppState& s);
// The lower part of the date screens, under a closing OK box.
void RepaintLowerArea(AppState& s);
