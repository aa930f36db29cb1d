#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Scene 9, between the main menu and play. Before the first game (while the
// stored "showVideoTutorial" is "1") it shows the touch-and-drag demo under its
// heading; on every later visit an animated tip for one power-up drawn at
// random (never the fire blast). "Loading" counts its dots at the bottom right
// and turns to "Tap to Continue" 1.6 s after set-up; from then the first tap
// anywhere starts the level and switches the demo off for good.
class IntermediateMessagesScene : public engine::Layer {
public:
    // The demo layer's tag among the screen's children.
    static constexpr int kTutorialLayerTag = 2929292;

    static engine::Scene* scene();
    // Null when the set-up fails.
    static IntermediateMessagesScene* create();
    bool init() override;

    // Draws the power-up and builds its tip; the set-up calls it once in tip mode.
    void showAnimCenter();
    // Every 0.2 s: one more dot, none after three, until the screen is ready.
    void loaderAnim(float dt);
    // Once, 1.6 s after set-up: the tip stands still and the tap is taken.
    void doneLoading(float dt);

    // The tap, wherever and with however many fingers.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // ---- read access for the runner and tests ---------------------------------
    int getTipKind() const { return tipKind; }
    bool isReadyToStart() const { return readyToStart == 1; }
    engine::Label* getLoadingLabel() const { return loadingLabel; }
    engine::Label* getTipLabel() const { return tipLabel; }
    engine::Sprite* getTipPlayer() const { return tipPlayer; }
    engine::Sprite* getTipZombie() const { return tipZombie; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    IntermediateMessagesScene() = default;
    ~IntermediateMessagesScene() override = default;

private:
    void addDemo();
    void addTipFrame();
    void addTitlePicture();
    void addHeading(const std::string& text, float y);
    void addLoadingLabel();
    engine::Sprite* addTipPicture(const char* file, float x, float y);

    // Fields, in the order of the screen's data model.
    int tipKind = 0;
    engine::Label* loadingLabel = nullptr;
    int dotCount = 0;
    engine::Sprite* tipPlayer = nullptr;
    engine::Sprite* tipZombie = nullptr;
    int readyToStart = 0;
    engine::Label* tipLabel = nullptr;
    // Set by the tap that starts the level: a second tap finds the screen leaving.
    bool leaving = false;
};
