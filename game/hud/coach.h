#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/match/match_stats.h"
#include "game/match/score_manager.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/rod_control.h"

namespace game {

// Teaches the first single-player match of a run with short prompts that react to what
// the player has not done yet: drag a rod (a hand points at the blue rod nearest the
// ball) until a rod is dragged; swipe toward the red goal while a blue rod has held the
// ball for holdDelay seconds without a shot, until the first shot; and once, after the
// first goal, how to pause. A prompt done is never shown again in the run. Worded for a
// touch screen or for a mouse and keys, as the device is.
class Coach : public engine::Component {
public:
    // What the player has learnt this run, across tables; reset with the run.
    static bool rodDragged;
    static bool shotMade;
    static bool pauseShown;
    static bool firstMatchOver;

    ScoreManager* scoreManager = nullptr;
    MatchStats* stats = nullptr;
    engine::Camera* camera = nullptr; // the table's, to find the rod on the screen
    engine::Text* prompt = nullptr;
    engine::Text* hand = nullptr; // a hand pointing at the rod, from below or above
    std::string dragTouch = "Drag a rod";
    std::string dragMouse = "Drag a rod with the mouse";
    std::string shootTouch = "Swipe toward the red goal to shoot";
    std::string shootMouse = "Drag fast toward the red goal to shoot";
    std::string pauseTouch = "Shake the phone or tap Menu to pause";
    std::string pauseMouse = "Press Esc or click Menu to pause";
    float holdDelay = 3.0f;     // seconds a blue rod holds the ball before the shot hint
    float pauseDelay = 1.0f;    // seconds after the first goal before the pause hint
    float pauseShowTime = 3.5f; // seconds
    float handDistance = 70.0f; // layout units from the rod to the hand's centre

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &Coach::scoreManager);
        r.Field("stats", &Coach::stats);
        r.Field("camera", &Coach::camera);
        r.Field("prompt", &Coach::prompt);
        r.Field("hand", &Coach::hand);
        r.Field("dragTouch", &Coach::dragTouch);
        r.Field("dragMouse", &Coach::dragMouse);
        r.Field("shootTouch", &Coach::shootTouch);
        r.Field("shootMouse", &Coach::shootMouse);
        r.Field("pauseTouch", &Coach::pauseTouch);
        r.Field("pauseMouse", &Coach::pauseMouse);
        r.Field("holdDelay", &Coach::holdDelay);
        r.Field("pauseDelay", &Coach::pauseDelay);
        r.Field("pauseShowTime", &Coach::pauseShowTime);
        r.Field("handDistance", &Coach::handDistance);
    }

private:
    struct Rod {
        RodControl* control = nullptr;
        CatchAndShoot* catchAndShoot = nullptr;
        std::optional<float> boundAt; // the rod's z when its finger took it
    };

    void OnStart() override;
    void OnFrameUpdate() override;
    void Learn(float deltaTime);
    void PointAtNearestRod();
    void Say(const std::string& touch, const std::string& mouse);

    std::vector<Rod> rods_;
    int shotsSeen_ = 0;
    int goalsSeen_ = 0;
    float heldFor_ = 0.0f;
    float sinceFirstGoal_ = -1.0f; // negative until the first goal of the first match
};

} // namespace game
