#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/menu/hide_objects.h"

namespace game {

// The start menu shown whole on every way back to it (after a match, from the in-match
// menu, a developer key): what a start left on its way out is put back first, the title
// and corner controls come with it, the table behind is not dimmed, and the unlocked
// level buttons stand in one centred row.
class StartMenu : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    // Hiders whose pending hides (a start's buttons on their way out) end now.
    std::vector<HideObjects*> startHiders;
    // Shown with the menu: the title, the how-to and the corner controls.
    HideObjects* decorations = nullptr;
    // The level buttons in level order; the active ones are spread about the centre.
    std::vector<engine::SceneObject*> levelButtons;
    float levelRowCentre = 960.0f;  // layout units from the canvas's left edge
    float levelRowSpacing = 400.0f; // layout units between two buttons' centres

    // Clears the way for the menu's buttons: call before activating them.
    void Prepare();
    // Spreads the active level buttons about the row's centre.
    void CentreLevelRow();

    template <class R> static void Reflect(R& r) {
        r.Field("startHiders", &StartMenu::startHiders);
        r.Field("decorations", &StartMenu::decorations);
        r.Field("levelButtons", &StartMenu::levelButtons);
        r.Field("levelRowCentre", &StartMenu::levelRowCentre);
        r.Field("levelRowSpacing", &StartMenu::levelRowSpacing);
    }
};

} // namespace game
