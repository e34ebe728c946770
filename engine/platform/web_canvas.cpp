/*
 * Makes a WebGL 2 context on a page canvas and ties its life to a WebCanvas. Create fills in the
 * attributes, makes the context and makes it current; a failure on the way returns a reason and no
 * canvas. The selector is kept because the size is asked of the canvas element each time.
 */
#include "engine/platform/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace engine {

CanvasResult WebCanvas::Create(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    // Goes first: it fills every attribute with its default, and the lines below change some of
    // them.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas, so alpha values left by drawing do not let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // The renderer multisamples into its own targets.
    attributes.antialias = EM_FALSE;
    // The renderer needs nothing beyond WebGL 2; asking for every extension the browser
    // offers takes as long as making the context.
    attributes.enableExtensionsByDefault = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Valid handles are positive; an error comes back as zero or a negative number.
    if (context <= 0) {
        return {nullptr, "the browser offers no WebGL 2 context on " + selector + " (error " +
                             std::to_string(context) + ")"};
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No WebCanvas owns the context yet, so it has to be released here.
        emscripten_webgl_destroy_context(context);
        return {nullptr, "cannot make the WebGL 2 context on " + selector + " current"};
    }
    return {std::unique_ptr<WebCanvas>(new WebCanvas(selector, static_cast<int>(context))), {}};
}

WebCanvas::WebCanvas(std::string selector, int context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebCanvas::DrawableSize() const {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size(selector_.c_str(), &size.x, &size.y);
    return size;
}

void WebCanvas::ForgetLostObjects() {
    EM_ASM({
        for (const table of[GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures,
                            GL.shaders, GL.vaos, GL.queries, GL.samplers, GL.transformFeedbacks,
                            GL.syncs]) {
            // Each table maps GL names to browser objects. Filling keeps its length, and an old
            // name then looks up null.
            table.fill(null);
        }
    });
}

} // namespace engine
