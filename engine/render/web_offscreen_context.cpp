/*
 * Refuses every request for an offscreen context with a null context and a reason; binding does
 * nothing.
 */
#include "engine/render/offscreen_context.h"

namespace engine {

OffscreenContext::Result OffscreenContext::Create(glm::ivec2 /*size*/, GlApi /*api*/) {
    return {nullptr, "no offscreen context in the browser: the page draws into its canvas"};
}

void OffscreenContext::Bind() const {}

OffscreenContext::~OffscreenContext() = default;

} // namespace engine
