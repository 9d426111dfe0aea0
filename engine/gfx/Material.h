#pragma once
// What a quad is drawn with: a named shader and the values of its properties.
//
// A Material names one of the quad shaders (see QuadShaders.h: "Sprites/Unlit", "Sprites/Lit",
// "UI/Text", ...) and holds property values by name: colours, floats, vectors (such as "_U"
// and "_V") and textures. Each property reaches the shader as the uniform of the same name
// (a colour or vector as vec4, a float as float, a texture as sampler2D); a property the
// shader does not declare is kept and ignored.
//
// Materials are shared: many renderers point at one material, and changing it changes them
// all. A renderer that needs its own values without a material of its own carries a
// MaterialProperties block, which overrides the material's values for that renderer only.
// The quad renderer batches consecutive quads whose texture, material and block values are
// equal, so renderers with equal blocks still share draw calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Texture.h"

namespace Engine::Gfx {

// How a material's output combines with the target. Colours are premultiplied throughout.
enum class BlendMode : std::uint8_t {
    Premultiplied,  // out = src + dst * (1 - src.a)
    Additive,       // out = src + dst
    Opaque,         // out = src
};

// Named property values (a material's own, or a per-renderer override block).
class MaterialProperties {
public:
    enum class Type : std::uint8_t { Float, Vector, Texture };
    struct Entry {
        std::string name;
        Type type = Type::Float;
        Vec4 value;  // a float in x; a colour as (r, g, b, a)
        std::shared_ptr<Texture> texture;
        bool operator==(const Entry& o) const {
            return type == o.type && value == o.value && texture == o.texture && name == o.name;
        }
    };

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void Remove(std::string_view name);
    void Clear() { entries_.clear(); }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name, float fallback = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool empty() const { return entries_.empty(); }
    // In the order they were first set.
    const std::vector<Entry>& entries() const { return entries_; }
    // Same names, types and values, in any order.
    bool operator==(const MaterialProperties& o) const;

private:
    const Entry* Find(std::string_view name) const;
    Entry& Slot(std::string_view name, Type type);

    std::vector<Entry> entries_;
};

class Material {
public:
    explicit Material(std::string shader, BlendMode blend = BlendMode::Premultiplied)
        : shader_(std::move(shader)), blend_(blend) {}

    const std::string& shader() const { return shader_; }
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode b) { blend_ = b; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    MaterialProperties& properties() { return properties_; }
    const MaterialProperties& properties() const { return properties_; }
    void SetFloat(std::string_view n, float v) { properties_.SetFloat(n, v); }
    void SetVector(std::string_view n, Vec4 v) { properties_.SetVector(n, v); }
    void SetColor(std::string_view n, Color v) { properties_.SetColor(n, v); }
    void SetTexture(std::string_view n, std::shared_ptr<Texture> t) { properties_.SetTexture(n, std::move(t)); }
    float GetFloat(std::string_view n, float fallback = 0) const { return properties_.GetFloat(n, fallback); }
    Vec4 GetVector(std::string_view n, Vec4 fallback = {}) const { return properties_.GetVector(n, fallback); }
    Color GetColor(std::string_view n, Color fallback = Color::White()) const { return properties_.GetColor(n, fallback); }

    // A new material with the same shader, blend mode and values (to vary a shared one).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The shared built-in materials. They hold no GL objects, so they outlive devices.
    static const std::shared_ptr<Material>& SpriteUnlit();  // "Sprites/Unlit"
    static const std::shared_ptr<Material>& SpriteLit();    // "Sprites/Lit": multiplied by the light
    static const std::shared_ptr<Material>& Text();         // "UI/Text": colour × texture alpha
    static const std::shared_ptr<Material>& SpriteMask();   // "Sprites/Mask": stencil only, "_Cutoff"

private:
    std::string shader_;
    BlendMode blend_ = BlendMode::Premultiplied;
    std::string name_;
    MaterialProperties properties_;
};

}  // namespace Engine::Gfx
