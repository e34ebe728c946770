/*
 * Each face is loaded on its first request and the outcome is kept, null included: tried is set
 * before the load, so a failure is neither retried nor logged again.
 */
#include "engine/ui/font_set.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

const Font* FontSet::Get(bool bold) {
    Face& face = bold ? bold_ : regular_;
    if (!face.tried) {
        face.tried = true;
        std::string error;
        face.font =
            Font::Load(directory_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), error);
        if (!face.font) {
            Log::Error(error + "; its text is not drawn (the font comes from fonts-dejavu-core)");
        }
    }
    return face.font.get();
}

} // namespace engine
