/*
 * Follows back and menu key presses from the shared KeypadDispatcher to the layers on a running
 * scene. Layers note what they hear, and their own destruction, in a log owned by the fixture, and
 * the tests compare that log with the expected order. A hook in the back handler lets a test add
 * or remove layers in the middle of a press, where the dispatcher's list changes while it is being
 * walked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Notes each key it hears; `onBack` runs inside its back-key handler.
class KeyLayer : public Layer {
public:
    // The result is autoreleased, so it lives past the next pool drain only if a parent or a
    // RefPtr holds it. Enabling the keypad here does not make it hear keys yet; it must also be on
    // stage.
    static KeyLayer* create(const std::string& name, Log* log) {
        auto* layer = new KeyLayer(name, log);
        layer->init();
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    ~KeyLayer() override { log_->push_back(name_ + " destroyed"); }

    void keyBackClicked() override {
        log_->push_back(name_ + " back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { log_->push_back(name_ + " menu"); }

    std::function<void()> onBack;

private:
    KeyLayer(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    std::string name_;
    // Borrowed, and written to even by the destructor, so the log must outlive the layer.
    Log* log_;
};

class KeypadDispatcherTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    void SetUp() override {
        // The base set-up comes first, and the scene must be running before layers are added, or
        // addChild would not register them at once.
        LeakChecked::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    // A keypad layer on stage (registered at once).
    KeyLayer* onStage(const std::string& name) {
        KeyLayer* layer = KeyLayer::create(name, &log);
        scene->addChild(layer);
        return layer;
    }

    Director* director = Director::sharedDirector();
    KeypadDispatcher& keypad = KeypadDispatcher::shared();
    Scene* scene = nullptr;
    Log log;
};

TEST_F(KeypadDispatcherTest, EveryDelegateHearsTheKeyInRegistrationOrder) {
    onStage("a");
    KeyLayer* b = onStage("b");
    onStage("c");
    keypad.addDelegate(b);  // registered already: ignored
    keypad.dispatchBackClicked();
    keypad.dispatchMenuClicked();
    EXPECT_EQ(log, (Log{"a back", "b back", "c back", "a menu", "b menu", "c menu"}));
    EXPECT_EQ(keypad.delegateCount(), 3u);
}

TEST_F(KeypadDispatcherTest, ADelegateAddedDuringAPressHearsOnlyTheNextOne) {
    KeyLayer* opener = onStage("opener");
    opener->onBack = [&] {
        // True only on the first press, while the opener is the sole child, so the second press
        // opens no further popup.
        if (scene->getChildrenCount() == 1) onStage("popup");
    };
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (Log{"opener back"}));
    log.clear();
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (Log{"opener back", "popup back"}));
}

TEST_F(KeypadDispatcherTest, ADelegateRemovedDuringAPressIsSkippedIfNotReachedYet) {
    KeyLayer* early = onStage("early");
    KeyLayer* closer = onStage("closer");
    KeyLayer* late = onStage("late");
    // If the pool still held references, removal from the scene would not destroy the layers and
    // the three "destroyed" lines would be missing.
    AutoreleasePool::shared().drain();  // the scene holds the only references
    closer->onBack = [&] {
        early->removeFromParent();
        late->removeFromParent();
        // This drops the scene's reference to the layer whose handler is running. The dispatcher's
        // hold keeps the layer, and this lambda stored in it, alive for the next line.
        closer->removeFromParent();  // itself too
        log.push_back("closer done");
    };
    keypad.dispatchBackClicked();
    // The layers are held until the press is over, then go.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"early back", "closer back", "closer done"}));
    // The order of destruction is not part of the rule, so only that part of the log is sorted.
    std::sort(log.begin() + 3, log.end());
    EXPECT_EQ(Log(log.begin() + 3, log.end()), (Log{"closer destroyed", "early destroyed", "late destroyed"}));
    EXPECT_EQ(keypad.delegateCount(), 0u);
}

TEST_F(KeypadDispatcherTest, ALayerHearsKeysOnlyWhileOnStageWithKeypadOn) {
    KeyLayer* layer = KeyLayer::create("layer", &log);
    // Keeps the layer alive after it leaves the scene. Of the five presses only the second and
    // fourth are heard: on stage with the keypad on.
    RefPtr<KeyLayer> kept = layer;
    keypad.dispatchBackClicked();
    scene->addChild(layer);
    keypad.dispatchBackClicked();
    layer->setKeypadEnabled(false);
    keypad.dispatchBackClicked();
    layer->setKeypadEnabled(true);
    keypad.dispatchBackClicked();
    layer->removeFromParentAndCleanup(false);
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (Log{"layer back", "layer back"}));
}

TEST_F(KeypadDispatcherTest, PressesAreDroppedWhileDispatchIsOff) {
    onStage("a");
    keypad.setDispatchEvents(false);
    keypad.dispatchBackClicked();
    keypad.dispatchMenuClicked();
    EXPECT_TRUE(log.empty());
    keypad.setDispatchEvents(true);
    // Presses made while dispatch was off are lost, not queued, so the log holds just this one.
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (Log{"a back"}));
}

}  // namespace
