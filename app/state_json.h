// What the headless driver's `state` and `lines` commands print of the
// program: one JSON line each. The app registers them with the driver.
#pragma once

#include <string>

#include "core/state.h"

std::string StateJson(const AppState& s);
std::string LinesJson(const AppState& s);

class HeadlessPlatform;
// Lets the headless driver's `state` and `lines` commands print `s`.
void LetDriverPrintState(HeadlessPlatform& host, const AppState& s);
