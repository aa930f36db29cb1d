#pragma once

#include <string>
#include <vector>

// The sounds loaded ahead when the game manager starts, in loading order.
struct SoundPreloads {
    std::vector<std::string> music;
    std::vector<std::string> effects;
};

const SoundPreloads& preloads();

// The store's counter sounds, played when coins or crystals are added.
extern const char* const kCoinsAddedSound;
extern const char* const kCrystalsAddedSound;
