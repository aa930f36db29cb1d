#pragma once

// The game's font files: the display face of the English screens, the faces of
// the other two languages, and the plain face behind them for what they lack.
constexpr const char* kDisplayFont = "MRSMONSTER.ttf";
constexpr const char* kArabicFont = "arabic.ttf";
constexpr const char* kJapaneseFont = "Japanese.ttf";
constexpr const char* kPlainFont = "default.ttf";
