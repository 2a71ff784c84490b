// The settings record: the chosen language, kept between runs.
#pragma once

#include "app/state.h"

// Reads the record at start-up and chooses the first page.
void LoadSettings(AppState& s);
void SaveSettings(AppState& s);
// The Yes answer to "Save and Exit?".
void SaveAndExit(AppState& s);
