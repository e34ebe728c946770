#pragma once

#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment { Center, Left };

// A label in the game's font. Its lines are centred on the widget's centre, or start at
// the left edge of its RectTransform; the block of lines is centred vertically. A font
// size of 0 or less draws nothing.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    // UTF-8; "\n" starts a new line.
    void SetText(std::string text) { text_ = std::move(text); }
    // The em size in pixels.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float pixels) { fontSize_ = pixels; }
    TextAlignment Alignment() const { return alignment_; }
    bool Bold() const { return bold_; }
    // A rim of this colour around every glyph keeps text legible on any background; none
    // while its alpha or width is 0. The width is in the text's own units, like fontSize.
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }

    template <class R> static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.template Enum<TextAlignment>(
            {{"center", TextAlignment::Center}, {"left", TextAlignment::Left}});
        r.Field("text", &Text::text_);
        r.Field("fontSize", &Text::fontSize_);
        r.Field("alignment", &Text::alignment_);
        r.Field("bold", &Text::bold_);
        r.Field("outlineColor", &Text::outlineColor_);
        r.Field("outlineWidth", &Text::outlineWidth_);
    }

private:
    std::string text_;
    float fontSize_ = 32.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool bold_ = false;
    Color outlineColor_{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth_ = 0.0f;
};

} // namespace engine
