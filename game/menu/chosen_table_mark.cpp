/*
 * Collects the table buttons below this object by reading their click bindings, spaces them evenly
 * and tints the one that matches the table above. All of it happens once in OnStart, and the row
 * is handed from step to step, not kept.
 */
#include "game/menu/chosen_table_mark.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

namespace {

// The table template the button's click changes to, or "" for another button.
std::string TableOf(engine::Button& button) {
    // The first "ChangeTable" call with a text argument decides; one with another kind of argument
    // is skipped.
    for (const engine::Event::Call& call : button.OnClick().Calls()) {
        const auto* name = std::get_if<std::string>(&call.Argument());
        if (call.Operation() == "ChangeTable" && name) {
            return *name;
        }
    }
    return "";
}

// The template a table was copied from: the first table keeps its template's name, one
// put in by the spawner has "(Clone)" after it.
std::string TemplateOf(const engine::SceneObject& table) {
    const std::string suffix = "(Clone)";
    std::string name = table.Name();
    if (name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

} // namespace

void ChosenTableMark::OnStart() {
    Row row;
    for (engine::Button* button : Owner().GetComponentsInChildren<engine::Button>()) {
        if (std::string table = TableOf(*button); !table.empty()) {
            row.emplace_back(button, std::move(table));
        }
    }
    Spread(row);
    Mark(row);
}

void ChosenTableMark::Spread(const Row& row) {
    // Three buttons at centre 960 and spacing 200 start at 760 and land on 760, 960 and 1160; a
    // single one sits at 960.
    const float first = rowCentre - rowSpacing * 0.5f * (static_cast<float>(row.size()) - 1.0f);
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::Transform& transform = row[i].first->Owner().GetTransform();
        glm::vec3 position = transform.LocalPosition();
        position.x = first + rowSpacing * static_cast<float>(i);
        transform.SetLocalPosition(position);
    }
}

void ChosenTableMark::Mark(const Row& row) {
    const engine::SceneObject* table = &Owner();
    // Climbs from this object to the nearest one tagged as the table; if the top is reached first,
    // no button is marked.
    while (table && table->Tag() != "FootballTable") {
        table = table->Parent();
    }
    if (!table) {
        return;
    }
    for (const auto& [button, name] : row) {
        engine::Image* image = button->Owner().GetComponent<engine::Image>();
        if (image && name == TemplateOf(*table)) {
            image->SetColor(chosenColor);
        }
    }
}

} // namespace game
