#pragma once

// The power-ups, one table for the whole game: the level's launch, the power-up bar,
// the power-up panel and the tips screen.
//
// An id is what the player picks and sees: the tag of its button, the value of
// selectedPU1 and selectedPU2, the index of every id-indexed table. A kind is what
// activePowerUp holds and what the effects test; the id maps to the kind by the
// fixed table 1, 2, 5, 4, 3, 6, 7, 8. Kinds 1 to 4 last for a time and stay in
// activePowerUp until the player's timers end them; kinds 5 to 7 act once.
// The heal gun (8) exists only in the tables: nothing offers it and it does nothing.
enum PowerUpId : int {
    kPowerUpDeflectShield = 1,
    kPowerUpFreezeGun = 2,
    kPowerUpFreezeBlast = 3,
    kPowerUpChainsaw = 4,
    kPowerUpFireGun = 5,
    kPowerUpFireBlast = 6,
    kPowerUpLaserBlast = 7,
    kPowerUpHealGun = 8,
};

enum PowerUpKind : int {
    kKindNone = 0,
    kKindDeflectShield = 1,
    kKindFreezeGun = 2,
    kKindFireGun = 3,
    kKindChainsaw = 4,
    kKindFreezeBlast = 5,
    kKindFireBlast = 6,
    kKindLaserBlast = 7,
    kKindHealGun = 8,
};

// Ids outside 1..8: kind none, no cost, a drain of 1 s, no icon, and the laser's voice.
PowerUpKind powerUpKind(int id);
int powerUpCost(int id);
// How long the bar's slot drains after a use.
float powerUpDrainTime(int id);
// "deflect.png" ... "healGun.png"; "" outside 1..8.
const char* powerUpIconName(int id);
// The voice that names the power-up as it starts.
const char* powerUpVoiceCue(int id);
// The text of its name (the kind's number) and of its hint (20 + kind); 0 outside 1..8.
int powerUpNameText(int id);
int powerUpHintText(int id);
// True for the kinds that last for a time (1 to 4), held in activePowerUp while they run.
bool isTimedPowerUp(PowerUpKind kind);
