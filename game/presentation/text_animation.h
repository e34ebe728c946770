#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/text.h"
#include "game/presentation/win_text.h"

namespace game {

// A label effect on its own label: blinks, bounces between two sizes, or bounces once
// and then blinks.
class TextAnimation : public engine::Component {
public:
    enum class TextAnimState : std::int32_t { FLASHING = 0, BOUNCING = 1, BOUNCE_ONCE = 2 };

    bool bounceOnStart = false;
    float brightTime = 0.5f; // seconds visible in one blink
    float darkTime = 0.5f;   // seconds invisible in one blink
    float startDelay = 0.0f; // seconds after start-up before any effect
    TextAnimState textAnimState = TextAnimState::FLASHING;
    float maxTextSize = 60.0f;
    float minTextSize = 40.0f;
    float flashSpeed = 40.0f; // font-size units per second of the bounce
    WIN_Text::Behaviour behaviour = WIN_Text::Behaviour::SWELL;

    // Resets the label to its start-up size and opaque white, then picks the effect:
    // "Flash", "Bounce" or "Bounce Once"; any other text keeps the effect.
    void ChangeAnimationState(const std::string& stateString);
    // One step of each effect.
    void Flash();
    void Bounce();

    template <class R> static void Reflect(R& r) {
        r.template Enum<TextAnimState>({{"FLASHING", TextAnimState::FLASHING},
                                        {"BOUNCING", TextAnimState::BOUNCING},
                                        {"BOUNCE_ONCE", TextAnimState::BOUNCE_ONCE}});
        r.template Enum<WIN_Text::Behaviour>(
            {{"SWELL", WIN_Text::Behaviour::SWELL}, {"SHRINK", WIN_Text::Behaviour::SHRINK}});
        r.Field("bounceOnStart", &TextAnimation::bounceOnStart);
        r.Field("brightTime", &TextAnimation::brightTime);
        r.Field("darkTime", &TextAnimation::darkTime);
        r.Field("startDelay", &TextAnimation::startDelay);
        r.State("text", &TextAnimation::text_);
        r.Field("textAnimState", &TextAnimation::textAnimState);
        r.Field("maxTextSize", &TextAnimation::maxTextSize);
        r.Field("minTextSize", &TextAnimation::minTextSize);
        r.Field("flashSpeed", &TextAnimation::flashSpeed);
        r.State("counter", &TextAnimation::counter_);
        r.State("startCounter", &TextAnimation::startCounter_);
        r.State("startSize", &TextAnimation::startSize_);
        r.Field("behaviour", &TextAnimation::behaviour);
        r.State("isBounceRoutineStarted", &TextAnimation::isBounceRoutineStarted_);
        r.Operation("ChangeAnimationState", &TextAnimation::ChangeAnimationState);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    engine::Sequence BounceOnce();
    float DeltaTime() const;

    engine::Text* text_ = nullptr;
    float counter_ = 0.0f;      // seconds into the current blink
    float startCounter_ = 0.0f; // seconds since start-up, up to startDelay
    float startSize_ = 0.0f;
    bool isBounceRoutineStarted_ = false;
};

} // namespace game
