/*
 * Each frame the card asks the score manager whether a finished match's result is up. While it is,
 * the column texts are built afresh from the match figures and written out with the panel's
 * colour. On the first frame after that the columns are emptied once, and from then on the texts
 * and panel are left alone until the next result.
 */
#include "game/hud/match_card.h"

#include <string>

#include "game/hud/shot_speed_label.h"

namespace game {

namespace {

// A side without a shot has a fastest speed of 0 and gets a dash instead of "0 km/h".
std::string Fastest(float metresPerSecond) {
    return metresPerSecond > 0.0f ? ShotSpeedLabel::KilometresPerHour(metresPerSecond) : "-";
}

} // namespace

MatchCard::Columns MatchCard::Rows() const {
    using Side = MatchStats::Side;
    const MatchStats::SideFigures& blue = stats->Figures(Side::BLUE);
    const MatchStats::SideFigures& red = stats->Figures(Side::RED);
    // Adds one line to all three columns at once, which keeps the figures level with their label.
    const auto row = [](Columns& columns, const std::string& b, const char* label,
                        const std::string& r) {
        columns.blue += "\n" + b;
        columns.labels += std::string("\n") + label;
        columns.red += "\n" + r;
    };
    Columns columns{blueName, " ", redName};
    row(columns, std::to_string(blue.goals), "Goals", std::to_string(red.goals));
    row(columns, std::to_string(blue.shots), "Shots", std::to_string(red.shots));
    row(columns, std::to_string(blue.shotsOnGoal), "Shots on goal",
        std::to_string(red.shotsOnGoal));
    // The two shares add up to 100, and are 50 each until a side has held the ball.
    row(columns, std::to_string(stats->PossessionPercent(Side::BLUE)) + " %",
        "Possession (ball held)", std::to_string(stats->PossessionPercent(Side::RED)) + " %");
    row(columns, Fastest(blue.fastestShot), "Fastest shot", Fastest(red.fastestShot));
    row(columns, std::to_string(blue.ownGoals), "Own goals", std::to_string(red.ownGoals));
    return columns;
}

void MatchCard::OnFrameUpdate() {
    if (!stats || !scoreManager) {
        return;
    }
    const bool shown = scoreManager->MatchResultShown();
    if (shown) {
        // Rows reads stats unchecked, so it relies on the test above.
        Show(Rows(), panelColor);
    } else if (shown_) {
        Show({}, engine::Color(0.0f));
    }
    shown_ = shown;
}

void MatchCard::Show(const Columns& columns, engine::Color color) {
    if (panel) {
        panel->SetColor(color);
    }
    for (auto [text, line] :
         {std::pair{blueColumn, &columns.blue}, std::pair{labelColumn, &columns.labels},
          std::pair{redColumn, &columns.red}}) {
        if (text) {
            text->SetText(*line);
        }
    }
}

} // namespace game
