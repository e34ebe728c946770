#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/ui/font.h"

namespace engine {

// Where the Debian package fonts-dejavu-core puts the game's fonts.
inline constexpr const char* kDejaVuDirectory = "/usr/share/fonts/truetype/dejavu";

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, read from a directory when
// first asked for.
class FontSet {
public:
    explicit FontSet(std::filesystem::path directory = kDejaVuDirectory)
        : directory_(std::move(directory)) {}

    // nullptr when the file cannot be read; the first failure of each face is logged as
    // an error naming the file, and text in that face draws nothing.
    const Font* Get(bool bold);

private:
    struct Face {
        std::unique_ptr<Font> font;
        bool tried = false;
    };

    std::filesystem::path directory_;
    Face regular_;
    Face bold_;
};

} // namespace engine
