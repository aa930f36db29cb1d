#pragma once

// The pages the extras screen opens on the host: the game's own and its maker's.
namespace socialLinks {

inline constexpr const char* kGameFacebookPage = "https://www.facebook.com/HarrowdaleGame";
inline constexpr const char* kGameTwitterPage = "https://twitter.com/HarrowdaleGame";
inline constexpr const char* kMakerWebSite = "https://www.quillmark.example";
inline constexpr const char* kMakerFacebookPage = "https://www.facebook.com/QuillmarkGames";
inline constexpr const char* kMakerTwitterPage = "https://twitter.com/QuillmarkGames";

}  // namespace socialLinks
