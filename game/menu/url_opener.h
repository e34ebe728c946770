#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The privacy-policy button's handler: opens the scene's address in the browser.
class UrlOpener : public engine::Component {
public:
    std::string URLToPrivacyPolicy;

    // Only an http:// or https:// address is opened; anything else is refused with a
    // logged warning.
    void openPrivacyPolicy();

    template <class R> static void Reflect(R& r) {
        r.Field("URLToPrivacyPolicy", &UrlOpener::URLToPrivacyPolicy);
        r.Operation("openPrivacyPolicy", &UrlOpener::openPrivacyPolicy);
    }
};

} // namespace game
