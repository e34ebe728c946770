#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game {

// Marks the table row's button of the table in play, so a tap on the row visibly changes
// the choice. Sits below the table; entry i of images belongs to the table template
// named tables[i].
class ChosenTableMark : public engine::Component {
public:
    std::vector<engine::Image*> images;
    std::vector<std::string> tables;
    engine::Color chosenColor{0.85f, 0.65f, 0.15f, 0.95f};

    template <class R> static void Reflect(R& r) {
        r.Field("images", &ChosenTableMark::images);
        r.Field("tables", &ChosenTableMark::tables);
        r.Field("chosenColor", &ChosenTableMark::chosenColor);
    }

private:
    void OnStart() override;
};

} // namespace game
