// The date fields' texts turned into numbers. Only texts that passed the
// keyboard's checks reach the fields, so every stored text converts to a
// value in range: a day or month of one or two digits, or a four-digit year,
// which comes back one higher so that the caller's "minus one" for the day
// and month indexes leaves the year itself.
#pragma once

int ParseDateNumber(const char16_t* text);
