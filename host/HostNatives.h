#pragma once

// The host's native methods other than the load hook and the initialiser
// (host/HostEntry.h), as plain functions: the JNI-exported functions
// (host/JniNatives.cpp) forward here, and the runner calls these directly.
//
// The host calls the first three on a thread of its own. Each only queues its work
// for the main thread (engine::MainThreadQueue), where the game manager's per-frame
// step runs it before the next frame; nothing of the game is touched, or created,
// on the host's thread. A call made before the launch waits in the queue.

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

// The renderer's nativeRender(), called on the rendering thread, the main thread,
// once a frame: one frame of the director's loop, at the frame interval.
void renderFrame();

}  // namespace harrowdale
