#include "game/menu/chosen_table_mark.h"

#include "engine/core/scene_object.h"

namespace game {

void ChosenTableMark::OnStart() {
    const engine::SceneObject* table = &Owner();
    while (table && table->Tag() != "FootballTable") {
        table = table->Parent();
    }
    if (!table) {
        return;
    }
    // The first table keeps its template's name; one put in by the spawner has "(Clone)".
    for (std::size_t i = 0; i < images.size() && i < tables.size(); ++i) {
        if (images[i] && (table->Name() == tables[i] || table->Name() == tables[i] + "(Clone)")) {
            images[i]->SetColor(chosenColor);
        }
    }
}

} // namespace game
