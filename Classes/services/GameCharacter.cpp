/*
 * Builds a character in two steps, construction and then init, and gives null when init fails.
 */
#include "Classes/services/GameCharacter.h"

GameCharacter::~GameCharacter() = default;

GameCharacter* GameCharacter::create() {
    auto* character = new GameCharacter();
    if (!character->init()) {
        delete character;
        return nullptr;
    }
    // Autoreleased, so a caller that keeps the character must retain it.
    character->autorelease();
    return character;
}

void GameCharacter::checkAndClampSpritePosition() {}
