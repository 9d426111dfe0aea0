#pragma once
// The 32 collision layers by number and name. An object's layer picks which queries see its
// colliders; a mask has bit i set for layer i.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class PhysicsLayers {
public:
    static constexpr int kLayerCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number out of range.
    static const std::string& LayerToName(int layer);

    // Mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
        requires(std::is_convertible_v<const Names&, std::string_view> && ...)
    static int GetMask(const Names&... names) {
        return GetMask(std::initializer_list<std::string_view>{std::string_view(names)...});
    }

    static constexpr bool InMask(int layer, int mask) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace Engine
