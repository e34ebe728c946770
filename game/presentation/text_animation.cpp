/*
 * Drives one label's size or colour from a state that the frame update reads after a start delay.
 * Blinking and endless bouncing advance by one step per update, while the single bounce runs as a
 * sequence that is started once and hands over to blinking when done. Both bounces share the
 * behaviour field for their direction.
 */
#include "game/presentation/text_animation.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/base/lookup.h"
#include "game/presentation/pulse_step.h"

namespace game {

namespace {

constexpr engine::Color kVisible{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kInvisible{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

float TextAnimation::DeltaTime() const {
    return GetScene().GetTime().deltaTime;
}

void TextAnimation::OnStart() {
    text_ = GetComponent<engine::Text>();
    if (!text_) {
        ReportMissing(*this, "Text");
    }
    counter_ = 0.0f;
    startCounter_ = 0.0f;
    startSize_ = text_ ? text_->FontSize() : 0.0f;
    // This overrides whatever textAnimState was configured.
    textAnimState = bounceOnStart ? TextAnimState::BOUNCING : TextAnimState::FLASHING;
}

void TextAnimation::ChangeAnimationState(const std::string& stateString) {
    if (text_) {
        text_->SetFontSize(startSize_);
        text_->SetColor(kVisible);
    }
    if (stateString == "Flash") {
        textAnimState = TextAnimState::FLASHING;
    } else if (stateString == "Bounce") {
        textAnimState = TextAnimState::BOUNCING;
    } else if (stateString == "Bounce Once") {
        textAnimState = TextAnimState::BOUNCE_ONCE;
    }
}

void TextAnimation::OnFrameUpdate() {
    if (!text_) {
        return;
    }
    // The frame that completes the delay also returns, so effects begin on the next one.
    if (startCounter_ < startDelay) {
        startCounter_ += DeltaTime();
        return;
    }
    switch (textAnimState) {
    case TextAnimState::BOUNCE_ONCE:
        // The state stays BOUNCE_ONCE for many frames; the flag keeps each of them from starting
        // another sequence.
        if (!isBounceRoutineStarted_) {
            engine::Log::Info("case= bounce_once");
            isBounceRoutineStarted_ = true;
            behaviour = WIN_Text::Behaviour::SWELL;
            StartSequence(BounceOnce());
        }
        break;
    case TextAnimState::BOUNCING:
        Bounce();
        break;
    case TextAnimState::FLASHING:
        Flash();
        break;
    }
}

void TextAnimation::Bounce() {
    if (!text_) {
        return;
    }
    float size = text_->FontSize();
    PulseStep(size, behaviour, flashSpeed, DeltaTime(), minTextSize, maxTextSize);
    text_->SetFontSize(size);
}

void TextAnimation::Flash() {
    if (!text_) {
        return;
    }
    // With 0.5 s for each part, the label shows below 0.5 and hides from 0.5 up to 1.0. The frame
    // that resets the counter leaves the colour as it was.
    if (counter_ < brightTime) {
        text_->SetColor(kVisible);
    } else if (counter_ < brightTime + darkTime) {
        text_->SetColor(kInvisible);
    } else {
        counter_ = 0.0f;
    }
    counter_ += DeltaTime();
}

// At 2 units a frame between 40 and 60, a size of 50 climbs to 62, falls to 60 in that same frame,
// and ends at 38.
engine::Sequence TextAnimation::BounceOnce() {
    engine::Log::Info("routine started");
    while (true) {
        if (behaviour == WIN_Text::Behaviour::SWELL) {
            engine::Log::Info("swell");
            text_->SetFontSize(text_->FontSize() + DeltaTime() * flashSpeed);
            if (text_->FontSize() > maxTextSize) {
                behaviour = WIN_Text::Behaviour::SHRINK;
            } else {
                // Waiting here limits growth to one step per frame; without it the loop would
                // swell fully at once.
                co_await engine::NextFrame{};
                continue;
            }
        }
        if (behaviour == WIN_Text::Behaviour::SHRINK) {
            engine::Log::Info("shrink");
            text_->SetFontSize(text_->FontSize() - DeltaTime() * flashSpeed);
            if (text_->FontSize() < minTextSize) {
                isBounceRoutineStarted_ = false;
                // The state must leave BOUNCE_ONCE along with the cleared flag, or the next update
                // would start the bounce again.
                textAnimState = TextAnimState::FLASHING;
                engine::Log::Info("break");
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

} // namespace game
