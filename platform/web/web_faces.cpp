// Which face file serves a family, in the browser: the page carries the two
// faces the desktop falls back to (no Tahoma with Greek exists there), so
// both draw the same glyphs.
#include "platform/internal.h"

std::string FindFaceFile(const std::string&, int weight, bool exact) {
  if (exact) return {};  // no face of another name is here
  return weight >= 600 ? "/fonts/DejaVuSansCondensed-Bold.ttf" : "/fonts/DejaVuSansCondensed.ttf";
}
