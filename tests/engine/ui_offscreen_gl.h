#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui_test {

// An OpenGL 3.3 core context on SDL's offscreen video driver, with a framebuffer of its
// own bound: RGBA, 8 bits a channel, width by height pixels.
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Empty once the context and framebuffer are ready; otherwise what failed.
    const std::string& Error() const { return error_; }

    void Clear(glm::vec4 color);
    // The colour at pixel (x, y) from the bottom-left corner, each channel in 0..1.
    glm::vec4 Pixel(int x, int y) const;
    // Writes the framebuffer as a PNG, top row first.
    void Save(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    std::string error_;
    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned int framebuffer_ = 0;
    unsigned int colorBuffer_ = 0;
};

} // namespace engine::ui_test
