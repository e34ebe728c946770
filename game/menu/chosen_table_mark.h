#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Button;
} // namespace engine

namespace game {

// The start screen's row of table buttons: a button below this object whose click calls
// "ChangeTable" belongs to the table template it names. At start-up the row spreads its
// active buttons about its centre and marks the button of the table in play, so a new
// table variant's button needs neither a place of its own nor an entry here. Sits below
// the table.
class ChosenTableMark : public engine::Component {
public:
    engine::Color chosenColor{0.85f, 0.65f, 0.15f, 0.95f};
    float rowCentre = 960.0f;  // layout units from the canvas's left edge
    float rowSpacing = 200.0f; // layout units between two buttons' centres

    template <class R> static void Reflect(R& r) {
        r.Field("chosenColor", &ChosenTableMark::chosenColor);
        r.Field("rowCentre", &ChosenTableMark::rowCentre);
        r.Field("rowSpacing", &ChosenTableMark::rowSpacing);
    }

private:
    using Row = std::vector<std::pair<engine::Button*, std::string>>;

    void OnStart() override;
    void Spread(const Row& row);
    void Mark(const Row& row);
};

} // namespace game
