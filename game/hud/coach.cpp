/*
 * Picks one hint per frame for a new player. Learn first works out from the rods, the shot
 * statistics and the score what the player has done; OnFrameUpdate then ranks the hints, pause
 * before shoot before drag, and Say writes the wording for touch or mouse. What has been learned
 * is static and outlives this component, while the timers and last seen counts belong to the
 * instance.
 */
#include "game/hud/coach.h"

#include <cmath>
#include <limits>

#include "engine/core/device_services.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/control/touch_manager.h"

namespace game {

bool Coach::rodDragged = false;
bool Coach::shotMade = false;
bool Coach::pauseShown = false;
bool Coach::firstMatchOver = false;

namespace {

// Along z, a rod that moved this far under its finger was dragged.
constexpr float kDragged = 0.01f;
// The top of a rod's touch capsule above its axis.
constexpr float kTouchHeight = 0.045f;

} // namespace

void Coach::OnStart() {
    if (!scoreManager) {
        return;
    }
    for (RodControl* rod : scoreManager->Owner().GetComponentsInChildren<RodControl>()) {
        if (rod->Owner().Tag() == "PlayerRod") {
            // The CatchAndShoot may be null; Learn passes over such a rod, though the hand can
            // still point at it.
            rods_.push_back({rod, rod->GetComponent<CatchAndShoot>(), std::nullopt});
        }
    }
    // Starting from the present counts keeps earlier shots and goals from being taken for new
    // ones.
    shotsSeen_ = stats ? stats->LastShot().number : 0;
    goalsSeen_ = scoreManager->scorePlayer + scoreManager->scoreOpponent;
    Say("", "");
}

void Coach::OnFrameUpdate() {
    if (!scoreManager || !prompt) {
        return;
    }
    const float deltaTime = GetScene().GetTime().deltaTime;
    // Runs before the choice below, so a lesson learned in this frame drops its hint at once.
    Learn(deltaTime);
    const bool coaching =
        !firstMatchOver && scoreManager->isSingleplayer && TouchManager::areRodsTouchable;
    const engine::Renderer* ball = scoreManager->ballScript
                                       ? scoreManager->ballScript->GetComponent<engine::Renderer>()
                                       : nullptr;
    // A negative value means the timer is idle. With a delay of 1 s and a show time of 5 s, the
    // hint is due from 1 s to 6 s; the time also runs while the rods are not touchable.
    if (sinceFirstGoal_ >= 0.0f) {
        sinceFirstGoal_ += deltaTime;
        if (sinceFirstGoal_ >= pauseDelay + pauseShowTime) {
            pauseShown = true;
            sinceFirstGoal_ = -1.0f;
        }
    }
    // Over the in-match menu a hint would only be in the way.
    if (sinceFirstGoal_ >= pauseDelay && TouchManager::areRodsTouchable) {
        Say(pauseTouch, pauseMouse);
    } else if (coaching && !shotMade && heldFor_ >= holdDelay) {
        Say(shootTouch, shootMouse);
    } else if (coaching && !rodDragged && ball && ball->Visible()) {
        Say(dragTouch, dragMouse);
        // Has to follow Say, which empties the hand's text.
        PointAtNearestRod();
    } else {
        Say("", "");
    }
}

// What the player has done since the last frame.
void Coach::Learn(float deltaTime) {
    bool held = false;
    for (Rod& rod : rods_) {
        if (!rod.catchAndShoot) {
            continue;
        }
        const float z = rod.control->GetTransform().Position().z;
        // Movement is measured from where the rod was bound, not from frame to frame, so a slow
        // drag counts too. Bound at z = 0.10, a rod at 0.105 is not yet dragged, but at 0.12 it
        // is.
        if (rod.control->fingerIdFromTouchManager < 0) {
            rod.boundAt.reset();
        } else if (!rod.boundAt) {
            rod.boundAt = z;
        } else if (std::abs(z - *rod.boundAt) > kDragged) {
            rodDragged = true;
        }
        held = held || rod.catchAndShoot->ballCatched;
    }
    // The time belongs to the side, not to one rod: it runs on if another listed rod has the ball
    // by the next frame.
    heldFor_ = held ? heldFor_ + deltaTime : 0.0f;
    if (stats) {
        const MatchStats::Shot& shot = stats->LastShot();
        if (shot.number != shotsSeen_ && shot.side == MatchStats::Side::BLUE) {
            shotMade = true;
        }
        // Stored for either side's shot, so a red one is not looked at again.
        shotsSeen_ = shot.number;
    }
    const int goals = scoreManager->scorePlayer + scoreManager->scoreOpponent;
    const bool coaching = !firstMatchOver && scoreManager->isSingleplayer;
    // A running timer or a hint already shown blocks a restart, so further goals do not prolong
    // the hint.
    if (goals > goalsSeen_ && coaching && !pauseShown && sinceFirstGoal_ < 0.0f) {
        sinceFirstGoal_ = 0.0f;
    }
    // Follows the score down as well: after a reset from 5 goals to 0, the next goal is 1 > 0 and
    // counts as new.
    goalsSeen_ = goals;
    if (scoreManager->MatchResultShown()) {
        firstMatchOver = true;
    }
}

void Coach::PointAtNearestRod() {
    if (!hand || !camera || !scoreManager->ballScript) {
        return;
    }
    const glm::vec3 ball = scoreManager->ballScript->GetTransform().Position();
    const Rod* nearest = nullptr;
    float distance = std::numeric_limits<float>::max();
    for (const Rod& rod : rods_) {
        // Distance is taken along x alone, since a rod's own sliding is along z.
        const float d = std::abs(rod.control->GetTransform().Position().x - ball.x);
        if (d < distance) {
            nearest = &rod;
            distance = d;
        }
    }
    auto* rect = hand->GetComponent<engine::RectTransform>();
    if (!nearest || !rect) {
        return;
    }
    glm::vec3 point = nearest->control->GetTransform().Position();
    point.y += kTouchHeight;
    // Taking the ball's z puts the hand at the spot on the rod level with the ball.
    point.z = ball.z;
    const glm::vec3 pixel = camera->WorldToScreenPoint(point);
    // Returning here leaves the hand empty, as Say left it.
    if (pixel.z <= 0.0f) {
        return;
    }
    const auto* canvas = hand->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Below the rod it points up, unless that would cover the hint at the bottom: then
    // it points down from above.
    const bool fromBelow = pixel.y > 0.5f * GetScene().Input().screenSize.y;
    // The scale turns handDistance into pixels: 50 at scale 2 puts the hand 100 pixels from the
    // rod.
    rect->SetPosition(glm::vec2(pixel) +
                      glm::vec2(0.0f, (fromBelow ? -handDistance : handDistance) * scale));
    hand->SetText(fromBelow ? "\u261D" : "\u261F");
}

void Coach::Say(const std::string& touch, const std::string& mouse) {
    const bool touchScreen = GetScene().System<engine::DeviceServices>().HasTouchScreen();
    prompt->SetText(touchScreen ? touch : mouse);
    if (hand) {
        hand->SetText("");
    }
}

} // namespace game
