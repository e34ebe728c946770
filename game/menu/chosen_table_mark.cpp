#include "game/menu/chosen_table_mark.h"

#include <string>
#include <variant>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

namespace {

// True when one of the button's calls changes to the named table.
bool ChangesTo(engine::Button& button, const std::string& table) {
    for (const engine::Event::Call& call : button.OnClick().Calls()) {
        const auto* name = std::get_if<std::string>(&call.Argument());
        if (call.Operation() == "ChangeTable" && name && *name == table) {
            return true;
        }
    }
    return false;
}

} // namespace

void ChosenTableMark::OnStart() {
    const engine::SceneObject* table = &Owner();
    while (table && table->Tag() != "FootballTable") {
        table = table->Parent();
    }
    if (!table) {
        return;
    }
    // The first table keeps its template's name; one put in by the spawner has "(Clone)".
    const std::string suffix = "(Clone)";
    std::string name = table->Name();
    if (name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    for (engine::Button* button : Owner().GetComponentsInChildren<engine::Button>()) {
        engine::Image* image = button->Owner().GetComponent<engine::Image>();
        if (image && ChangesTo(*button, name)) {
            image->SetColor(chosenColor);
        }
    }
}

} // namespace game
