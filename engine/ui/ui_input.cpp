/*
 * Turns a frame's touches into button states and clicks. FrameUpdate finds the topmost button
 * under each touch, updates the presses that last from frame to frame, then shows the new states
 * and runs the clicks. Clicks come last because a handler may destroy buttons, and the frame's
 * lists of pointed buttons hold bare pointers.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_tree.h"

namespace engine {

namespace {

bool IsDown(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
}

} // namespace

void UiInput::CollectButtons() {
    const std::vector<WidgetNode>& nodes = widgets_.Collect(scene_);
    // The stored indices point into nodes, whose order changes only with the structure version;
    // positions are read afresh below.
    if (buttonsVersion_ != scene_.StructureVersion()) {
        buttons_.clear();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            Button* button = nodes[i].object->GetComponent<Button>();
            if (button && nodes[i].object->GetComponent<RectTransform>()) {
                buttons_.push_back({i, button});
            }
        }
        buttonsVersion_ = scene_.StructureVersion();
    }
    areas_.clear();
    for (const auto& [node, button] : buttons_) {
        if (button->Enabled()) {
            areas_.push_back({button, nodes[node].toScreen, nodes[node].size});
        }
    }
}

Button* UiInput::TopmostAt(glm::vec2 point) const {
    // Nodes come in draw order, so the last area that contains the point is the one drawn on top.
    for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
        if (RectContains(area->toScreen, area->size, point)) {
            return area->button;
        }
    }
    return nullptr;
}

void UiInput::FrameUpdate(float /*deltaTime*/) {
    const std::vector<Touch>& touches = scene_.Input().touches;
    // Without a touch nothing is pointed at, so where the buttons lie is not needed.
    if (!touches.empty()) {
        CollectButtons();
    }

    std::vector<Held> clicks;
    Pointed pointed;
    for (const Touch& touch : touches) {
        Button* top = TopmostAt(touch.position);
        // Runs before Point, so a press that begins in this frame already shows as pressed.
        TrackPress(touch, top, clicks);
        if (top && IsDown(touch.phase)) {
            Point(touch, top, pointed);
        }
    }
    DropVanishedPresses(touches);
    ShowPointed(pointed);
    RunClicks(clicks);
}

void UiInput::TrackPress(const Touch& touch, Button* top, std::vector<Held>& clicks) {
    const auto held = std::find_if(presses_.begin(), presses_.end(), [&](const Held& press) {
        return press.fingerId == touch.fingerId;
    });
    if (touch.phase == TouchPhase::Began) {
        // A finger that begins again without having ended loses its old press, with no click.
        if (held != presses_.end()) {
            presses_.erase(held);
        }
        if (top && top->Interactable()) {
            presses_.push_back({touch.fingerId, top, top->LifeToken()});
        }
    } else if (held != presses_.end() && !IsDown(touch.phase)) {
        // The token is checked as well as the address, since a new button could occupy a destroyed
        // one's memory. A finger that began on A and ends on B fails the comparison, and its press
        // is dropped below.
        if (touch.phase == TouchPhase::Ended && !held->life.expired() && held->button == top &&
            top->Interactable()) {
            clicks.push_back(*held);
        }
        presses_.erase(held);
    }
}

void UiInput::Point(const Touch& touch, Button* top, Pointed& pointed) const {
    if (std::find(pointed.hovered.begin(), pointed.hovered.end(), top) == pointed.hovered.end()) {
        pointed.hovered.push_back(top);
    }
    // A finger holding A that slides onto B only highlights B; back over A, it shows A pressed
    // again.
    const bool holdsTop = std::any_of(presses_.begin(), presses_.end(), [&](const Held& p) {
        return p.fingerId == touch.fingerId && p.button == top;
    });
    if (holdsTop) {
        pointed.pressed.push_back(top);
    }
}

void UiInput::DropVanishedPresses(const std::vector<Touch>& touches) {
    // A finger that vanished without ending holds nothing.
    std::erase_if(presses_, [&](const Held& press) {
        return press.life.expired() ||
               std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == press.fingerId; });
    });
}

void UiInput::ShowPointed(const Pointed& pointed) {
    const std::vector<Button*>& hovered = pointed.hovered;
    std::vector<Held> shown;
    for (const Held& before : shown_) {
        // Buttons still hovered are skipped here, as the loop below sets their state.
        if (!before.life.expired() &&
            std::find(hovered.begin(), hovered.end(), before.button) == hovered.end()) {
            before.button->SetPointerState(false, false);
        }
    }
    for (Button* button : hovered) {
        // Pressed wins when one finger holds the button and another merely hovers over it.
        const bool isPressed = std::find(pointed.pressed.begin(), pointed.pressed.end(), button) !=
                               pointed.pressed.end();
        button->SetPointerState(!isPressed, isPressed);
        // The finger id is a filler: shown_ is read only for the button and its token.
        shown.push_back({0, button, button->LifeToken()});
    }
    shown_ = std::move(shown);
}

void UiInput::RunClicks(const std::vector<Held>& clicks) {
    // Two fingers that release the same button in one frame make two entries, so it can be invoked
    // twice.
    for (const Held& click : clicks) {
        // An earlier click of this frame may have switched this button off.
        if (!click.life.expired() && click.button->IsActiveAndEnabled() &&
            click.button->Interactable()) {
            click.button->OnClick().Invoke();
        }
    }
}

} // namespace engine
