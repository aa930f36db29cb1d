#pragma once

namespace runner {

class Runner;

// The game's own script command and dump sections, added at boot before the launch:
//
//   scene ID         GameManager::runSceneID(ID, no fade). A replace shows after the
//                    next frame; an id that names no scene changes nothing.
//
//   "sceneType"      {"current", "previous"}: the game manager's scene types
//   "globals"        every game-state global by name, in declaration order
//   "audio"          {"preloadedMusic", "preloadedEffects"} in preload order,
//                    "music" {"track", "playing", "volume"} and "effectsPaused"
//   "notifications"  the posts since the last dump, oldest first, each
//                    {"name", "object"}: the payload as JSON values at the time of
//                    the post (null when there is none)
// and the sections of addRequestSections, addHostBridgeSections and addPlaySections.
void addGameSections(Runner& runner);

}  // namespace runner
