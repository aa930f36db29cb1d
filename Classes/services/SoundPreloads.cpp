/*
 * Builds the preload lists once, on the first call of preloads, and hands out the same lists from
 * then on. The effects come from a compact table whose numbered series are expanded into single
 * file names, in table order, followed by the store's two counter sounds.
 */
#include "Classes/services/SoundPreloads.h"

#include <cstdio>

namespace {

// One file, or a numbered series: `pattern` holds one "%02d", numbered first..last.
struct SoundEntry {
    // For a series this is used as a printf format with one int, so it must hold exactly one int
    // conversion.
    const char* pattern;
    // 0 marks a single file whose name is used as it stands; a series therefore has to start at 1
    // or higher.
    int first;
    int last;
};

// The order here is the loading order. A row like {"zombie_sliced_%02d.mp3", 1, 3} stands for
// "zombie_sliced_01.mp3", "zombie_sliced_02.mp3" and "zombie_sliced_03.mp3".
constexpr SoundEntry kEffects[] = {
    {"typewriter.mp3", 0, 0},
    {"logo_01.mp3", 0, 0},
    {"powerup_place_01.mp3", 0, 0},
    {"powerup_select_01.mp3", 0, 0},
    {"continue_01.mp3", 0, 0},
    {"user_spawns_01.mp3", 0, 0},
    {"friend_saved_01.mp3", 0, 0},
    {"friend_saved_01a.mp3", 0, 0},
    {"zombie_spawns_01.mp3", 0, 0},
    {"zombie_spawns_02.mp3", 0, 0},
    {"zombie_spawns_03.mp3", 0, 0},
    {"zombie_spawns_04.mp3", 0, 0},
    {"timer_01.mp3", 0, 0},
    {"show_revive_01b.mp3", 0, 0},
    {"revive_01.mp3", 0, 0},
    {"revive_01a.mp3", 0, 0},
    {"score_tally_loop_01a.wav", 0, 0},
    {"final_score_01.mp3", 0, 0},
    {"coin_bonus_01.mp3", 0, 0},
    {"not_enough_01.mp3", 0, 0},
    {"power_up_active_01.mp3", 0, 0},
    {"powerup_ready_01.mp3", 0, 0},
    {"power_up_warning_01a.mp3", 0, 0},
    {"zombie_freeze_01.mp3", 0, 0},
    {"zombie_freeze_02.mp3", 0, 0},
    {"ice_slide_01a.mp3", 0, 0},
    {"ice_slide_02a.mp3", 0, 0},
    {"freeze_tornado_01.mp3", 0, 0},
    {"fire_freeze_gun_01.mp3", 0, 0},
    {"maintheme_stinger_01.mp3", 0, 0},
    {"zombie_logo_groundbreak_01.mp3", 0, 0},
    {"achievement_unlocked_01.mp3", 0, 0},
    {"chainsaw_attack_01.mp3", 0, 0},
    {"chainsaw_loop_01.mp3", 0, 0},
    {"fire_blast_01.mp3", 0, 0},
    {"fire_gun_01.mp3", 0, 0},
    {"ice_crack_01.mp3", 0, 0},
    {"ice_crack_2.mp3", 0, 0},
    {"pickup_crystal_01.mp3", 0, 0},
    {"powerup_place_chainsaw_01.mp3", 0, 0},
    {"powerup_place_firegun_01.mp3", 0, 0},
    {"powerup_place_firewave_01.mp3", 0, 0},
    {"powerup_place_freezegun_01.mp3", 0, 0},
    {"powerup_place_freezetornado_01.mp3", 0, 0},
    {"powerup_place_laser_01.mp3", 0, 0},
    {"powerup_place_shield_01.mp3", 0, 0},
    {"zombie_logo_01.mp3", 0, 0},
    {"burn_01b.mp3", 0, 0},
    {"burnthemall_01b.mp3", 0, 0},
    {"freeze_01b.mp3", 0, 0},
    {"freezethemall_01b.mp3", 0, 0},
    {"laserify_01b.mp3", 0, 0},
    {"saveme_female_%02da.mp3", 1, 23},
    {"saveme_male_%02da.mp3", 1, 16},
    {"shield_01b.mp3", 0, 0},
    {"zombie_brains_%02d.mp3", 1, 4},
    {"zombie_moans_%02d.mp3", 1, 8},
    {"zombie_freeze_death_%02d.mp3", 1, 6},
    {"player_death_01.mp3", 0, 0},
    {"player_death_02.mp3", 0, 0},
    {"slicethem_01b.mp3", 0, 0},
    {"zombie_death_%02d.mp3", 1, 9},
    {"zombie_sliced_%02d.mp3", 1, 3},
};

std::vector<std::string> expand(const SoundEntry* entries, std::size_t count) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < count; ++i) {
        const SoundEntry& entry = entries[i];
        if (entry.first == 0) {
            files.emplace_back(entry.pattern);
            continue;
        }
        // `last` is included, so 1 to 23 gives 23 names.
        for (int n = entry.first; n <= entry.last; ++n) {
            // Room for 63 characters and the closing zero; snprintf would cut a longer name short,
            // giving a file name that does not exist in the table's sense.
            char name[64];
            std::snprintf(name, sizeof name, entry.pattern, n);
            files.emplace_back(name);
        }
    }
    return files;
}

SoundPreloads build() {
    SoundPreloads lists;
    lists.music = {"maintheme_loop_02.mp3", "ingame_01.mp3", "gameover_01.mp3", "openingStory.mp3"};
    // The count is taken from the array itself, so a new row needs no other change.
    lists.effects = expand(kEffects, sizeof kEffects / sizeof kEffects[0]);
    lists.effects.emplace_back(kCoinsAddedSound);
    lists.effects.emplace_back(kCrystalsAddedSound);
    return lists;
}

}  // namespace

// The header's extern declaration gives these constants external linkage; without it a const at
// namespace scope would be local to this source file.
const char* const kCoinsAddedSound = "coins_added_01.mp3";
const char* const kCrystalsAddedSound = "crystals_added_01.mp3";

const SoundPreloads& preloads() {
    static const SoundPreloads lists = build();
    return lists;
}
