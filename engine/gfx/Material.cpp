/*
 * Stores named values in one flat list and compares whole sets of them, so that quads with equal
 * values can share a batch. The setters go through Slot, which keeps one entry per name, and the
 * getters through Find, which scans the list in order. The built-in materials at the end are made
 * on first request and then shared by every caller.
 */
#include "engine/gfx/Material.h"

#include <algorithm>

namespace Engine::Gfx {

const MaterialProperties::Entry* MaterialProperties::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Reuses the entry of that name whatever its old type, else appends one, so a name occurs at most
// once. The reference lasts only until the list next grows or shrinks.
MaterialProperties::Entry& MaterialProperties::Slot(std::string_view name, Type type) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.type = type;
            return e;
        }
    Entry& e = entries_.emplace_back();
    e.name = std::string(name);
    e.type = type;
    return e;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    Entry& e = Slot(name, Type::Float);
    e.value = {value, 0, 0, 0};
    // Equality compares value and texture whatever the type, so a setter must clear the field it
    // does not use. Otherwise a name that once held a texture would differ from one that never
    // did.
    e.texture.reset();
}

void MaterialProperties::SetVector(std::string_view name, Vec4 value) {
    Entry& e = Slot(name, Type::Vector);
    e.value = value;
    e.texture.reset();
}

void MaterialProperties::SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }

void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Entry& e = Slot(name, Type::Texture);
    e.value = {};
    e.texture = std::move(texture);
}

void MaterialProperties::Remove(std::string_view name) {
    std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    // A name held under another type counts as missing: after SetVector, GetFloat on that name
    // gives the fallback, not x.
    return e && e->type == Type::Float ? e->value.x : fallback;
}

Vec4 MaterialProperties::GetVector(std::string_view name, Vec4 fallback) const {
    const Entry* e = Find(name);
    return e && e->type == Type::Vector ? e->value : fallback;
}

Color MaterialProperties::GetColor(std::string_view name, Color fallback) const {
    const Entry* e = Find(name);
    return e && e->type == Type::Vector ? Color(e->value.x, e->value.y, e->value.z, e->value.w) : fallback;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->type == Type::Texture ? e->texture : nullptr;
}

bool MaterialProperties::operator==(const MaterialProperties& o) const {
    // With equal sizes and unique names, checking one direction is enough: two entries that both
    // find a match in a list of two leave none over.
    if (entries_.size() != o.entries_.size()) return false;
    for (const Entry& e : entries_) {
        const Entry* other = o.Find(e.name);
        if (!other || !(*other == e)) return false;
    }
    return true;
}

const std::shared_ptr<Material>& Material::SpriteUnlit() {
    // Built once, on the first call. Callers get the same object, so vary it through Clone.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("Sprites/Unlit");
        mat->SetName("Sprite-Unlit-Default");
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& Material::SpriteLit() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("Sprites/Lit");
        mat->SetName("Sprite-Lit-Default");
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& Material::Text() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("UI/Text");
        mat->SetName("UI-Text");
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& Material::SpriteMask() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("Sprites/Mask");
        mat->SetName("Sprite-Mask");
        mat->SetFloat("_Cutoff", 0.5f);
        return mat;
    }();
    return m;
}

}  // namespace Engine::Gfx
