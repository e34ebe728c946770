/*
 * Declares a component that ties a music switch to a text label and holds the two wordings for it.
 */
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/presentation/music_switch.h"

namespace game {

// Shows on the music button whether music is on.
class MusicButtonLabel : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    // Both pointers start out null and are registered by name in Reflect, as are the wordings.
    MusicSwitch* musicSwitch = nullptr;
    engine::Text* label = nullptr;
    std::string onText = "Music on";
    std::string offText = "Music off";

    template <class R> static void Reflect(R& r) {
        r.Field("musicSwitch", &MusicButtonLabel::musicSwitch);
        r.Field("label", &MusicButtonLabel::label);
        r.Field("onText", &MusicButtonLabel::onText);
        r.Field("offText", &MusicButtonLabel::offText);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
