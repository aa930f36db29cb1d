#pragma once

// The host's native methods other than the load hook and the initialiser
// (host/HostEntry.h), as plain functions: the JNI-exported functions
// (host/JniNatives.cpp) forward here, and the runner calls these directly.
//
// The host calls all but the renderer's on a thread of its own. Each only queues its work
// for the main thread (engine::MainThreadQueue), where the game manager's per-frame
// step runs it before the next frame; nothing of the game is touched, or created,
// on the host's thread. A call made before the launch waits in the queue.

#include <string>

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

// The renderer's nativeRender(), called on the rendering thread, the main thread,
// once a frame: one frame of the director's loop, at the frame interval.
void renderFrame();

}  // namespace harrowdale
