// libFuzzer: any bytes as a session of events (see event_session.h). A broken
// invariant aborts with the event that broke it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/event_session.h"
#include "fuzz/scratch.h"

// A session allocates and frees much: allocation stacks of 8 frames (the
// program's own calls; 30 by default) and 32 MB of freed memory held back for
// use-after-free checks (256 MB) keep the sanitizers' cost per input, and the
// heap the leak checks between inputs scan, in proportion. ASAN_OPTIONS
// still overrides both.
extern "C" const char* __asan_default_options() { return "malloc_context_size=8:quarantine_size_mb=32"; }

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
