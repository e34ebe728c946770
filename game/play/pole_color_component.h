#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace game {

// Colours a rod's visible pole: lit while a finger has just taken the rod, the level's
// idle colour otherwise.
class PoleColorComponent : public engine::Component {
public:
    engine::Color activeColor{0.35f, 1.0f, 0.8f, 0.35f};
    engine::Color idleColor{1.0f};
    // Idle colour per level: entry 0 for level number 1, and so on.
    std::vector<engine::Color> levelColors;
    // While set, requests for the active colour are ignored.
    bool isBlocked = false;

    // Finds the pole's renderer and takes the first level's idle colour, without
    // repainting. False, logged, without a renderer or a level colour.
    bool initialize();
    // "activeColor" or "idleColor" paints that colour; any other text changes nothing.
    void ChangeColorOnTouch(const std::string& newColor);
    // Level number 1, 2 or 3 picks that level's idle colour; any number repaints the pole
    // in its idle colour and logs it.
    void ChangeIdleColor(int levelNumber);
    void BlockColorChange(bool blocked) { isBlocked = blocked; }

    template <class R> static void Reflect(R& r) {
        r.State("meshRenderer", &PoleColorComponent::meshRenderer_);
        r.Field("activeColor", &PoleColorComponent::activeColor);
        r.Field("idleColor", &PoleColorComponent::idleColor);
        r.Field("levelColors", &PoleColorComponent::levelColors);
        r.Field("isBlocked", &PoleColorComponent::isBlocked);
        r.Operation("BlockColorChange", &PoleColorComponent::BlockColorChange);
    }

private:
    engine::Renderer* meshRenderer_ = nullptr;
};

} // namespace game
