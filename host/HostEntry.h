#pragma once

// The library's entries, as the host calls them. The JNI-exported functions
// forward here; the runner calls these directly.

namespace harrowdale {

// JNI_VERSION_1_4.
constexpr int kJniVersion = 0x00010004;

// The load hook: returns the JNI version the library needs.
int onLoad();

// The renderer's initialiser, called whenever a drawing surface has been created.
// The first call sets the window size, creates the application object and runs it;
// while the director has a view, later calls do nothing.
void nativeInit(int width, int height);

}  // namespace harrowdale
