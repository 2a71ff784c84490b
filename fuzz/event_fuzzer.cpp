// libFuzzer: any bytes as a session of events (see event_session.h). A broken
// invariant aborts with the event that broke it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/event_session.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseScratchSettingsFolder();
  // One screen for the whole run: its fonts, texts and pictures stay, and
  // each input pays only for its own events.
  static SessionScreen host;
  SessionResult r = RunEventSession(host, data, size);
  if (!r.broken.empty()) {
    std::fprintf(stderr, "invariant broken at event %d: %s\n", r.events, r.broken.c_str());
    std::abort();
  }
  return 0;
}
