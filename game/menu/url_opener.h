#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The privacy-policy button's handler: shows the game's own privacy statement, as the
// page shipped beside the web game, or in the game on its panel; failing both, opens
// the scene's address in the browser.
class UrlOpener : public engine::Component {
public:
    std::string URLToPrivacyPolicy;
    std::string privacyPage;                     // a plain file name beside the web game
    engine::SceneObject* privacyPanel = nullptr; // the statement in the game

    // Only an http:// or https:// address is opened; anything else is refused with a
    // logged warning.
    void openPrivacyPolicy();

    template <class R> static void Reflect(R& r) {
        r.Field("URLToPrivacyPolicy", &UrlOpener::URLToPrivacyPolicy);
        r.Field("privacyPage", &UrlOpener::privacyPage);
        r.Field("privacyPanel", &UrlOpener::privacyPanel);
        r.Operation("openPrivacyPolicy", &UrlOpener::openPrivacyPolicy);
    }
};

} // namespace game
