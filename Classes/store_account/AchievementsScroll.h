#pragma once

#include "engine/scene/ColourLayer.h"
#include "engine/scene/ScrollView.h"

namespace engine {
class Layer;
class Ref;
}  // namespace engine

// The achievements list of the extras screen: achievements 1 to 44 in a
// vertical scroll list, one row each with its badge and title; those the
// profile in use has not earned are greyed. From the top down: the earned ones
// by rising id, then the others by rising id. It redraws whenever
// "updateAchievements" is posted, also while hidden.
class AchievementsScroll : public engine::ColourLayer, public engine::ScrollViewDelegate {
public:
    static constexpr int kListedAchievements = 44;

    static AchievementsScroll* create();
    // Draws the list and starts observing "updateAchievements".
    bool init() override;

    // Replaces every row with the stored set of the profile in use; a set that is
    // empty or not a JSON object earns nothing.
    void drawLayer();
    // The observer of "updateAchievements".
    void responseReceivedUserAchievements(engine::Ref* object);

    engine::ScrollView* getAchievementsView() const { return achievementsView; }
    engine::Layer* getAchievementsContainer() const { return achievementsContainer; }

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    AchievementsScroll() = default;
    ~AchievementsScroll() override;

private:
    // One row for achievement `id`, its bottom at `y` in the container; returns its height.
    float addRow(int id, bool earned, float y);

    engine::ScrollView* achievementsView = nullptr;
    engine::Layer* achievementsContainer = nullptr;
    bool observing = false;
};
