// A session of the whole program driven by bytes: the input of the event
// fuzzer, the seed corpus test and the soak. The bytes choose the starting
// screen and language, then decode into the program's own events: pen down
// and up anywhere (on and off the screen, and at the buttons the painters
// placed), any key code, typed characters, resizes to any size, focus
// changes and the other window events. After every event the state's
// invariants are checked; the frame is painted as the events ask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

struct SessionResult {
  int events = 0;      // events delivered
  bool quit = false;   // the program ended itself (Save and Exit, Yes)
  std::string broken;  // empty, or the first broken invariant and the event before it
  // The layers the session went through: "page6", "kind1", "panel4", "overlay1" ...
  std::set<std::string> seen;
};

class HeadlessPlatform;

// Settings go to $XDG_CONFIG_HOME, which the caller points at a scratch folder.
// The screen may be one kept from the last session: it is resized to the
// session's start and its fonts stay open, which makes a session cheap.
SessionResult RunEventSession(HeadlessPlatform& host, const uint8_t* data, size_t size);

// The screens a session can start on: the seven modes and the longer ones.
constexpr int kSessionStarts = 11;
