#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class WebCanvas;

// A canvas, or why there is none.
struct CanvasResult {
    std::unique_ptr<WebCanvas> canvas{};
    std::string error{}; // empty when canvas is set

    bool Ok() const { return canvas != nullptr; }
};

// The page's canvas with a current WebGL 2 context, the browser's counterpart of the
// desktop window. The page sizes the canvas's drawing buffer (its CSS size times the
// device pixel ratio); the browser shows each frame when the frame's callback returns.
class WebCanvas {
public:
    // selector: the canvas's CSS selector ("#canvas"). Fails where the browser offers
    // no WebGL 2.
    static CanvasResult Create(const std::string& selector);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // The size of the drawing buffer, in pixels.
    glm::ivec2 DrawableSize() const;
    // After the context was lost and restored: the runtime forgets every GL object name
    // of the lost context, so freeing the things drawn with before makes no calls on
    // dead objects. New names never reuse old ones.
    void ForgetLostObjects();

private:
    WebCanvas(std::string selector, int context);

    std::string selector_;
    int context_;
};

} // namespace engine
