#include "app/settings.h"

#include <cstring>

namespace {

constexpr const char16_t* kStoreFailure = u"Cannot read values";

void MakeNewRecord(SettingsRecord& r) {
  // The language stays as read: a first start is English, since the state
  // starts zero-filled.
  r.Reserved4 = 0;
  r.Reserved32 = 7;
  std::memset(r.Reserved36, 0, sizeof r.Reserved36);
}

}  // namespace

void LoadSettings(AppState& s) {
  uint8_t bytes[sizeof(SettingsRecord)];
  int read = 0;
  StoreResult result = s.Host->ReadSettingsValue(bytes, sizeof bytes, &read);
  if (result == StoreResult::Failed) {
    s.Host->ShowMessage(u"Starwise", kStoreFailure);
  } else if (result == StoreResult::Ok) {
    // A value of another size counts by its first bytes; what a short value
    // does not cover keeps its zero-filled content.
    std::memcpy(&s.Settings, bytes, static_cast<size_t>(read));
  }
  if (s.Settings.LanguageChosen == 0) MakeNewRecord(s.Settings);
  s.PageInitDone = 0;
  s.MainPage = s.Settings.LanguageChosen == 0 ? 19 : 0;
}

void SaveSettings(AppState& s) {
  uint8_t bytes[sizeof(SettingsRecord)];
  std::memcpy(bytes, &s.Settings, sizeof bytes);
  if (s.Host->WriteSettingsValue(bytes, sizeof bytes) != StoreResult::Ok) {
    s.Host->ShowMessage(u"Starwise", kStoreFailure);
  }
}

void SaveAndExit(AppState& s) {
  if (s.MainPage != 0) return;  // the question is only asked over the main menu
  SaveSettings(s);
  s.Host->PostQuit(0);
}
