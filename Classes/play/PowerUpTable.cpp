/*
 * Answers questions about a power-up from one constant table. The lookups by id go through rowFor,
 * which gives a fallback row for an id out of range, so they need no bounds check of their own.
 */
#include "Classes/play/PowerUpTable.h"

namespace {

struct PowerUpRow {
    PowerUpKind kind;
    int coinsPerUse;
    float drainSeconds;
    const char* icon;
    const char* voiceCue;
};

// By id, from 1.
const PowerUpRow kPowerUps[] = {
    {kKindDeflectShield, 15, 7.f, "deflect.png", "shield_01b.mp3"},
    {kKindFreezeGun, 20, 7.f, "freezeGun.png", "freeze_01b.mp3"},
    {kKindFreezeBlast, 40, 3.f, "freezeBlast.png", "freezethemall_01b.mp3"},
    {kKindChainsaw, 50, 6.f, "chainSaw.png", "slicethem_01b.mp3"},
    {kKindFireGun, 60, 6.f, "fireGun.png", "burn_01b.mp3"},
    {kKindFireBlast, 80, 6.f, "fireBlast.png", "burnthemall_01b.mp3"},
    {kKindLaserBlast, 100, 1.f, "laserBlast.png", "laserify_01b.mp3"},
    {kKindHealGun, 200, 1.f, "healGun.png", "laserify_01b.mp3"},
};

const PowerUpRow kUnknown{kKindNone, 0, 1.f, "", "laserify_01b.mp3"};

constexpr int kFirstHintText = 20;

const PowerUpRow& rowFor(int id) {
    constexpr int count = static_cast<int>(sizeof kPowerUps / sizeof kPowerUps[0]);
    // Rows are found by position, so they must stay in id order: id 3 reads index 2, the freeze
    // blast.
    return id >= 1 && id <= count ? kPowerUps[id - 1] : kUnknown;
}

}  // namespace

PowerUpKind powerUpKind(int id) { return rowFor(id).kind; }

int powerUpCost(int id) { return rowFor(id).coinsPerUse; }

float powerUpDrainTime(int id) { return rowFor(id).drainSeconds; }

const char* powerUpIconName(int id) { return rowFor(id).icon; }

const char* powerUpVoiceCue(int id) { return rowFor(id).voiceCue; }

int powerUpNameText(int id) { return rowFor(id).kind; }

int powerUpHintText(int id) {
    const PowerUpKind kind = rowFor(id).kind;
    // Kind none is tested first, or an unknown id would yield 20. Id 5 is kind 3 and gives 23.
    return kind == kKindNone ? 0 : kFirstHintText + kind;
}

// Takes a kind, not an id: id 3 is kind 5, which is not timed. The range test needs the timed
// kinds to stay adjacent.
bool isTimedPowerUp(PowerUpKind kind) { return kind >= kKindDeflectShield && kind <= kKindChainsaw; }
