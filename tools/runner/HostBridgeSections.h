#pragma once

namespace runner {

class Runner;

// The host's side of the bridge, for scripts and dumps:
//
//   native changePauseStatus V, native setGoogleLogInStatus V, native onShareResult V
//                    the host's native method with the whole number V, called from a
//                    thread of its own, as the host calls it: the game sees the call
//                    on the next frame.
//
//   "hostCalls"      the library's calls into the host since the last dump, oldest
//                    first, each {"name", "signature", "args"}
//   "analytics"      the texts of the "logEvent" calls among them
//
// Calls recorded before this call are left out.
void addHostBridgeSections(Runner& runner);

}  // namespace runner
