#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/match_stats.h"
#include "game/match/score_manager.h"

namespace game {

// The match card: while a finished match's result waits for its touch, each side's
// goals, shots, shots on goal, share of the time its rods held the ball, fastest shot and
// own goals, in three columns (blue's figures, what they count, red's) on a panel.
class MatchCard : public engine::Component {
public:
    MatchStats* stats = nullptr;
    ScoreManager* scoreManager = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* blueColumn = nullptr;
    engine::Text* labelColumn = nullptr;
    engine::Text* redColumn = nullptr;
    std::string blueName = "Blue";
    std::string redName = "Red";
    engine::Color panelColor{0.0f, 0.0f, 0.0f, 0.6f};

    // The three columns' texts, one line a row, for these figures.
    struct Columns {
        std::string blue;
        std::string labels;
        std::string red;
    };
    Columns Rows() const;

    template <class R> static void Reflect(R& r) {
        r.Field("stats", &MatchCard::stats);
        r.Field("scoreManager", &MatchCard::scoreManager);
        r.Field("panel", &MatchCard::panel);
        r.Field("blueColumn", &MatchCard::blueColumn);
        r.Field("labelColumn", &MatchCard::labelColumn);
        r.Field("redColumn", &MatchCard::redColumn);
        r.Field("blueName", &MatchCard::blueName);
        r.Field("redName", &MatchCard::redName);
        r.Field("panelColor", &MatchCard::panelColor);
    }

private:
    void OnFrameUpdate() override;
    void Show(const Columns& columns, engine::Color panel);

    bool shown_ = false;
};

} // namespace game
