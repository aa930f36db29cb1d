#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/ScrollView.h"

namespace engine {
class Dictionary;
}  // namespace engine

// The statistics board of the extras screen, behind two of its tabs. The Scores
// tab fills it with the local statistics of the profile in use (populateLocal);
// the LeaderBoard tab hides them and opens the games service's leaderboard on
// the host (globalClicked). Built once by the extras screen, then only shown and
// hidden.
class LeaderBoardLayer : public engine::ColourLayer, public engine::ScrollViewDelegate {
public:
    static LeaderBoardLayer* create();
    // A transparent layer with the empty statistics panel.
    bool init() override;

    // Reads the statistics afresh from the store and shows them: the title, then
    // five captions with their stored values, as they stand. In Arabic the
    // captions end at 0.67 of the width and the values stand left of them.
    void populateLocal();
    // Hides the statistics and asks the host for leaderboard 1.
    void globalClicked();

    // The board holds a reference to the dictionary it is given.
    virtual engine::Dictionary* getScoresDict() const;
    virtual void setScoresDict(engine::Dictionary* dict);

    engine::ColourLayer* getLocalPanel() const { return localPanel; }

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    LeaderBoardLayer() = default;
    ~LeaderBoardLayer() override;

private:
    engine::RefPtr<engine::Dictionary> scoresDict;  // {"apiLoaded": "0"} from the set-up
    engine::ColourLayer* localPanel = nullptr;
};
