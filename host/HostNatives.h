#pragma once

// The host's native methods other than the load hook and the initialiser
// (host/HostEntry.h), as plain functions: the JNI-exported functions
// (host/JniNatives.cpp) forward here, and the runner calls these directly.
//
// The host calls all but the renderer's on a thread of its own (on Android the UI
// thread). Each only queues its work for the main thread (engine::MainThreadQueue),
// where the director runs it at the start of the next frame, in the order the host
// called them; nothing of the game or the engine is touched, or created, on the
// host's thread. A game call made before the launch waits in the queue; input and
// life-cycle calls that arrive before the launch are dropped.

#include <string>
#include <vector>

namespace harrowdale {

// The activity's changePauseStatus(int): a running level opens its pause screen
// when it sees 1 (GameManager::changePauseStatus).
void changePauseStatus(int value);
// The activity's setGoogleLogInStatus(int): the outcome of a games-service sign-in
// (GameManager::setGoogleLogInStatus).
void setGoogleLogInStatus(int value);
// The share result receiver's onShareResult(int): 2000 reports a completed Twitter
// post (GameManager::onShareResult).
void onShareResult(int code);

// The activity's text input natives, the host's answers to the engine's
// showTextInput and hideTextInput (engine::JniKeyboard), queued like the others
// for engine::TextInputDispatcher: onTextInputChanged(String) gives the input
// field's whole text after an edit, onTextInputReturn() the return key and
// onTextInputClosed() the field closed by the player. They reach the edit box
// that has the focus; with none, they do nothing.
void onTextInputChanged(const std::string& text);
void onTextInputReturn();
void onTextInputClosed();

// One finger of a motion event: the host's pointer id and its place in window
// pixels, origin top-left (Android's). The engine's touch space has its origin
// bottom-left: the place is turned over the window's height on the main thread.
struct HostPointer {
    int id = 0;
    float x = 0.f;
    float y = 0.f;
};

// The renderer's touch natives, one motion event each, for the fingers it names
// (engine::PointerInput): fingers going down, moving, lifting, and taken away by
// the system. A finger that is not down is dropped from the last three.
void touchesBegan(std::vector<HostPointer> pointers);
void touchesMoved(std::vector<HostPointer> pointers);
void touchesEnded(std::vector<HostPointer> pointers);
void touchesCancelled(std::vector<HostPointer> pointers);

// The activity's nativeBackPressed(): the back key, for the scene's handlers
// (engine::KeypadDispatcher).
void backPressed();
// The activity's nativeOnPause() and nativeOnResume(): the application's background
// and foreground hooks. The background hook stops the frame loop; the host goes on
// calling nativeRender meanwhile (the frames cost nothing), which is how the
// foreground call gets through.
void activityPaused();
void activityResumed();

// The renderer's nativeRender(), called on the rendering thread, the main thread,
// once a frame: one frame of the director's loop, at the frame interval.
void renderFrame();

}  // namespace harrowdale
