/*
 * Defines the single copy of each variable that the scenes and services share through
 * GameGlobals.h. They are plain variables without locks or change notices, so a reader sees a new
 * value only when it looks again.
 */
#include "Classes/services/GameGlobals.h"

// Every value here is the one the library starts with.

float scaleX = 0.0f;
// Until start-up sets the scale factors, a size multiplied by one of them comes out as 0.
float scaleY = 0.0f;
float scaleX4 = 0.0f;
float scaleY4 = 0.0f;
int currentDevice = 0;

// GameManager starts effects and music only while the matching option is exactly 1.
int playSoundOption = 1;
int playMusicOption = 1;
int selectedPU1 = 1;
int selectedPU2 = 2;
int selectedController = 0;
int controllerOptionChecked = 0;
// Becomes 1 in the launch that first writes the tutorial default.
int showTutorialVideo = 0;
int languageChanged = 0;
int loggedIn = 0;
int zombieUserID = 0;
int quillmarkUserID = 0;
int pendingNotifcations = 0;

int userFriends = 0;
int userSliced = 0;
int userDeflect = 0;
int userBurn = 0;
int userFreeze = 0;
int userLaserfy = 0;
int userHeal = 0;

// Kept apart from the counts above, so zeroing those for a new level leaves the lifetime totals
// alone.
int userFriendsTotal = 0;
int userSlicedTotal = 0;
int userDeflectTotal = 0;
int userBurnTotal = 0;
int userFreezeTotal = 0;
int userLaserfyTotal = 0;
int userHealTotal = 0;

int totalScore = 0;
int totalFriendsSaved = 0;
int friendSaved = 0;
int coinsUsed = 0;
int crystalsUsed = 0;
int coinsBonusCollected = 0;
int crystalBonusCollected = 0;
int reviveCrystal = 0;
int backgroundImageCount = 0;

int crystalScreenDisplayed = 0;
int pauseZombie = 0;
int pauseVisible = 0;
int gamePlayShouldShowPause = 0;
int gameEndStopKillingPlayer = 0;
int killedByZombie = 0;
int hiddenFromZombie = 0;
int playerBlinking = 0;
int activePowerUp = 0;
int zombiesOnScreen = 0;
int zombiesKilledOfCold = 0;
int currentZombieCapacity = 0;
int zombieInsideVideo = 0;
float zombieSpeed = 4.0f;
int worldStartPosX = 5;
int worldStartPosY = 5;
int worldSizeWidth = 0;
int worldSizeHeight = 0;

int popUpMenuDisplayed = 0;
int itemID = 0;
int coinBonusGiven = 0;
int shouldGiveCoinsBonusT = 0;
int shouldGiveCoinsBonusFB = 0;
