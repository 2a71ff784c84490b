// Which face file serves a requested family, on the desktop: asked of
// fontconfig; an exact answer must be that family, with Greek letters.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/internal.h"

namespace {

std::string MatchFile(const std::string& family, int weight, bool requireExact) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("el"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match != nullptr) {
    FcChar8* got = nullptr;
    FcChar8* gotFamily = nullptr;
    FcCharSet* chars = nullptr;
    bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &gotFamily) == FcResultMatch &&
                      FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
    bool greek = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                 FcCharSetHasChar(chars, 0x03A9) && FcCharSetHasChar(chars, 0x03AC);
    if ((!requireExact || (sameFamily && greek)) && FcPatternGetString(match, FC_FILE, 0, &got) == FcResultMatch) {
      file = reinterpret_cast<const char*>(got);
    }
    FcPatternDestroy(match);
  }
  return file;
}

}  // namespace

std::string FindFaceFile(const std::string& family, int weight, bool exact) {
  return MatchFile(family, weight, exact);
}
