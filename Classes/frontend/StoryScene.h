#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Scene 10, the first of every launch: the maker's and the co-owner's logos on
// white, then, until the story has once been seen to its end ("initialVideo"
// "1"), the opening story: a typed title and five illustrated pages whose
// captions are typed on strips that slide in, with pictures that pop up at
// fixed points of the typing. It ends in the main menu. The extras screen
// pushes a replay, which taps hurry and a skip button leaves.
//
// One class over two files:
//   StoryScene.cpp       set-up, the state machine, leaving, the replay's taps
//   StoryScenePages.cpp  the five pages: their strips, typing, pop-ups and ends
//
// States, one step per call of `delay`: 0 the title, 1 to 5 the pages, 6 the end.
class StoryScene : public engine::Layer {
public:
    // Tags on the layer; a page's caption is child 1 of its strip, its pop-ups
    // 202 and 203 of its picture.
    static constexpr int kTitleTag = 1;
    static constexpr int kCaptionTag = 1;
    static constexpr int kFirstPopUpTag = 202;
    static constexpr int kSecondPopUpTag = 203;
    static constexpr int kEndState = 6;

    // The start-up story (no input, no skip).
    static engine::Scene* scene();
    // The replay the extras screen pushes.
    static engine::Scene* sceneForPush();
    static StoryScene* create();
    bool init() override;
    bool showPushScene();

    // Leaves the story: the skip button's callback, and the returning launch's timer.
    void skipClicked(engine::Ref* sender);

    // ---- timers and call-backs (the elapsed time is not used) ---------------
    // One step of the state machine.
    void delay(float dt);
    // The title's typewriter, every 0.1 s.
    void monthsAgo(float dt);
    // The pages' typewriters: the first tick comes when the strip has slid in,
    // the others every 0.1 s.
    void story1Text(float dt);
    void story2Text(float dt);
    void story3Text(float dt);
    void story4Text(float dt);
    void story5Text(float dt);
    void playSwoosh(float dt);
    void playTypewrite();
    void playSound();

    // The replay's taps hurry the typing.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // ---- read access for the runner and tests ---------------------------------
    bool isPushed() const { return pushed == 1; }
    int getPageState() const { return pageState; }
    int getTypedCount() const { return typedCount; }
    const std::string& getPageText() const { return pageText; }
    bool hasLeft() const { return left; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    StoryScene() = default;
    ~StoryScene() override = default;

private:
    struct Page;
    static const Page& page(int number);
    // Page 1's picture and strip are 1 and 2; page n's are n1 and n2.
    static int pictureTagOf(int number) { return number == 1 ? 1 : number * 10 + 1; }
    static int stripTagOf(int number) { return number == 1 ? 2 : number * 10 + 2; }

    void addTitleLabel();
    void addLogos();
    void startTitle();
    void leave();

    // the pages (StoryScenePages.cpp)
    void startPage(int number);
    void pageTick(int number);
    void pageEvent(int number, engine::Node* picture);
    void endPage(int number);
    engine::Node* pagePicture(int number) const;
    void addFirstPicture();
    void slideInNextPicture(const char* file, int tag, float wait);
    // A picture that pops up on `picture`: scale 0 to `first` over 0.2 s, a
    // sound, then to `second`; nothing when `picture` already holds the tag.
    void popUp(engine::Node* picture, const char* file, float x, float y, int tag, float first, float second,
               float rotation = 0.f);

    // Fields, in the order of the story's data model.
    int pushed = 0;
    int pageState = 0;
    std::string pageText;
    int textLength = 0;
    int typedCount = 0;
    engine::Label* title = nullptr;
    // Set by the first way out: a skip and the end in one frame leave once.
    bool left = false;
};
