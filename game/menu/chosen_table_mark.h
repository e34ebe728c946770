#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace game {

// Marks the table row's button of the table in play, so a tap on the row visibly changes
// the choice. Sits below the table, above the row: a button below it whose click changes
// to the table's template (a "ChangeTable" call naming it) is the table's, so a new
// variant's button needs no entry here.
class ChosenTableMark : public engine::Component {
public:
    engine::Color chosenColor{0.85f, 0.65f, 0.15f, 0.95f};

    template <class R> static void Reflect(R& r) {
        r.Field("chosenColor", &ChosenTableMark::chosenColor);
    }

private:
    void OnStart() override;
};

} // namespace game
