#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/input/input_frame.h"
#include "engine/ui/widget_tree.h"

namespace engine {

class Button;
class Scene;

// Turns the scene's touches into button clicks, once per frame after the components'
// frame updates. A touch that begins over an interactable button and ends over the same
// button, while it is still interactable, clicks it once; one that begins or ends
// elsewhere, or is cancelled, does not. Only the topmost active, enabled button under a
// point takes it, interactable or not. Touches also show buttons pressed and highlighted.
// Created by the first canvas of a scene.
class UiInput : public SceneSystem {
public:
    explicit UiInput(Scene& scene) : scene_(scene) {}

    void FrameUpdate(float deltaTime) override;

private:
    // A clickable area: a button's widget where it lies on the screen.
    struct ButtonArea {
        Button* button = nullptr;
        glm::mat4 toScreen{1.0f};
        glm::vec2 size{0.0f};
    };
    // The enabled buttons' areas from bottom to top, in areas_.
    void CollectButtons();
    Button* TopmostAt(glm::vec2 point) const;

    // A button held by a touch that began on it; the token tells whether it still exists.
    struct Held {
        int fingerId = 0;
        Button* button = nullptr;
        std::weak_ptr<void> life;
    };
    // The buttons this frame's fingers are over, and those of them a finger holds.
    struct Pointed {
        std::vector<Button*> hovered;
        std::vector<Button*> pressed;
    };

    // Starts or ends the touch's press; an end over the button it began on is a click.
    void TrackPress(const Touch& touch, Button* top, std::vector<Held>& clicks);
    void Point(const Touch& touch, Button* top, Pointed& pointed) const;
    void DropVanishedPresses(const std::vector<Touch>& touches);
    // Shows the pointed buttons pressed or highlighted, and the others of last frame plain.
    void ShowPointed(const Pointed& pointed);
    static void RunClicks(const std::vector<Held>& clicks);

    Scene& scene_;
    WidgetCache widgets_;
    // The widget nodes that are buttons, found again when the scene's structure changes.
    std::vector<std::pair<std::size_t, Button*>> buttons_;
    std::uint64_t buttonsVersion_ = 0;
    std::vector<ButtonArea> areas_;
    std::vector<Held> presses_;
    std::vector<Held> shown_; // buttons shown pressed or highlighted last frame
};

} // namespace engine
