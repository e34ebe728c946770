#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/match/match_stats.h"

namespace game {

// Shows a hard shot's speed, and every goal's, in km/h for showTime seconds on its own
// label near the score, in the colour of the side that shot (for a goal, that scored).
class ShotSpeedLabel : public engine::Component {
public:
    MatchStats* stats = nullptr;
    float hardShot = 5.0f; // m/s at release from which a shot shows its speed
    float showTime = 2.0f; // seconds
    engine::Color blueColor{0.5f, 0.7f, 1.0f, 1.0f};
    engine::Color redColor{1.0f, 0.5f, 0.45f, 1.0f};

    // "25 km/h" for 7 m/s.
    static std::string KilometresPerHour(float metresPerSecond);

    template <class R> static void Reflect(R& r) {
        r.Field("stats", &ShotSpeedLabel::stats);
        r.Field("hardShot", &ShotSpeedLabel::hardShot);
        r.Field("showTime", &ShotSpeedLabel::showTime);
        r.Field("blueColor", &ShotSpeedLabel::blueColor);
        r.Field("redColor", &ShotSpeedLabel::redColor);
        r.State("shownFor", &ShotSpeedLabel::shownFor_);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void Show(float speed, MatchStats::Side side);

    engine::Text* text_ = nullptr;
    int shotsSeen_ = 0;
    int goalsSeen_ = 0;
    float shownFor_ = -1.0f; // seconds shown; negative while clear
};

} // namespace game
