#pragma once
// A 2D light. Lit sprites (SpriteMaterial::Lit) are multiplied by the light that reaches
// their pixel: the ambient colour (RenderSystem::SetAmbient) plus every global light plus the
// point lights around it, each channel capped at 1 (light darkens or restores, never
// brightens past the sprite's own colour). Unlit sprites and the UI are not lit.
//
// A point light is brightest inside its inner radius and fades to nothing at its outer
// radius: colour x intensity x (1 - t)^falloff, t running from 0 at the inner radius to 1 at
// the outer one (falloff 1 fades linearly, larger values fade sooner). Radii are in world
// units, scaled by the object's largest scale axis.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

enum class LightType { Point, Global };

class Light2D : public Component {
public:
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // 0..4.
    float intensity() const { return intensity_; }
    void SetIntensity(float i);
    float innerRadius() const { return inner_; }
    float outerRadius() const { return outer_; }
    // The inner radius is kept at or below the outer one.
    void SetRadii(float inner, float outer);
    // 0.1..8.
    float falloff() const { return falloff_; }
    void SetFalloff(float f);

    // World radius of the outer edge (the object's scale applied).
    float WorldOuterRadius() const;
    // Box the light can reach.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::White();
    float intensity_ = 1;
    float inner_ = 0, outer_ = 1;
    float falloff_ = 1;
};

}  // namespace Engine
