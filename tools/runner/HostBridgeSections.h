#pragma once

namespace runner {

class Runner;

// The host's side of the bridge, for scripts and dumps:
//
//   native changePauseStatus V, native setGoogleLogInStatus V, native onShareResult V
//                    the host's native method with the whole number V, called from a
//                    thread of its own, as the host calls it: the game sees the call
//                    on the next frame. So are the others:
//   native onTextInputChanged TEXT, native onTextInputReturn, native onTextInputClosed
//   native nativeTouchesBegan ID X Y [ID X Y ...], and likewise nativeTouchesMoved,
//                    nativeTouchesEnded and nativeTouchesCancelled: one motion event,
//                    each finger its pointer id and its place in window pixels with
//                    the origin top-left, as Android gives them
//   native nativeBackPressed, native nativeOnPause, native nativeOnResume
//
//   "hostCalls"      the library's calls into the host since the last dump, oldest
//                    first, each {"name", "signature", "args"}
//   "analytics"      the texts of the "logEvent" calls among them
//
// Calls recorded before this call are left out.
void addHostBridgeSections(Runner& runner);

}  // namespace runner
