#include "Classes/services/AppDelegate.h"

#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::sharedDirector();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::sharedDirector()->stopAnimation();
    engine::AudioEngine::sharedEngine()->pauseBackgroundMusic();
    engine::AudioEngine::sharedEngine()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::sharedDirector()->startAnimation();
    engine::AudioEngine::sharedEngine()->resumeBackgroundMusic();
    engine::AudioEngine::sharedEngine()->resumeAllEffects();
}
