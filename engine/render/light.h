#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

enum class LightKind { Directional, Spot };

// A light shining along its object's forward axis; a spot light from its object's position.
// It is on while it is active and enabled: switch it with SetEnabled.
class Light : public Component {
public:
    LightKind Kind() const { return kind_; }
    void SetKind(LightKind kind) { kind_ = kind; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // Full opening angle of a spot light's cone, degrees; used clamped to 1..179.
    float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    // Only the first enabled light that casts shadows does.
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }

    template <class R> static void Reflect(R& r) {
        r.template Enum<LightKind>(
            {{"directional", LightKind::Directional}, {"spot", LightKind::Spot}});
        r.Field("kind", &Light::kind_);
        r.Field("color", &Light::color_);
        r.Field("intensity", &Light::intensity_);
        r.Field("spotAngle", &Light::spotAngle_);
        r.Field("castsShadows", &Light::castsShadows_);
    }

private:
    LightKind kind_ = LightKind::Directional;
    Color color_{1.0f};
    float intensity_ = 1.0f;
    float spotAngle_ = 30.0f;
    bool castsShadows_ = false;
};

} // namespace engine
