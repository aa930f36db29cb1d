#pragma once

// The game state every scene shares. Read and written on the main thread only.
// Flags are 0 or 1.

// Scale factors and screen class, set once at start-up: scaleX and scaleY stretch the
// 1024 x 768 layout to the surface, scaleX4 == scaleY4 is the uniform stepped scale,
// currentDevice is 2 for a surface exactly 1024 or 2048 pixels wide, else 1.
extern float scaleX;
extern float scaleY;
extern float scaleX4;
extern float scaleY4;
extern int currentDevice;

// Options, choices and login. selectedController: -1 not chosen, 0 touch and drag, 1 joystick.
extern int playSoundOption;
extern int playMusicOption;
extern int selectedPU1;
extern int selectedPU2;
extern int selectedController;
extern int controllerOptionChecked;
extern int showTutorialVideo;
extern int languageChanged;
extern int loggedIn;
extern int zombieUserID;
extern int quillmarkUserID;
extern int pendingNotifcations;

// This game's kills and rescues, zeroed when a level starts and when the main menu opens.
extern int userFriends;
extern int userSliced;
extern int userDeflect;
extern int userBurn;
extern int userFreeze;
extern int userLaserfy;
extern int userHeal;

// Lifetime totals of the profile in use.
extern int userFriendsTotal;
extern int userSlicedTotal;
extern int userDeflectTotal;
extern int userBurnTotal;
extern int userFreezeTotal;
extern int userLaserfyTotal;
extern int userHealTotal;

// This game's figures, handed to the game over and its panel.
extern int totalScore;
extern int totalFriendsSaved;
extern int friendSaved;
extern int coinsUsed;
extern int crystalsUsed;
extern int coinsBonusCollected;
extern int crystalBonusCollected;
extern int reviveCrystal;
extern int backgroundImageCount;

// Play state. activePowerUp is the timed power-up kind in effect (0 none, 1 deflect shield,
// 2 freeze gun, 3 fire gun, 4 chainsaw); the world margins are in reference units.
extern int crystalScreenDisplayed;
extern int pauseZombie;
extern int pauseVisible;
extern int gamePlayShouldShowPause;
extern int gameEndStopKillingPlayer;
extern int killedByZombie;
extern int hiddenFromZombie;
extern int playerBlinking;
extern int activePowerUp;
extern int zombiesOnScreen;
extern int zombiesKilledOfCold;
extern int currentZombieCapacity;
extern int zombieInsideVideo;
extern float zombieSpeed;
extern int worldStartPosX;
extern int worldStartPosY;
extern int worldSizeWidth;
extern int worldSizeHeight;

// Hand-offs between screens.
extern int popUpMenuDisplayed;
extern int itemID;
extern int coinBonusGiven;
extern int shouldGiveCoinsBonusT;
extern int shouldGiveCoinsBonusFB;
