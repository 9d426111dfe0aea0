#pragma once
// Named sorting layers in draw order: a renderer on a later layer is drawn over every renderer
// on an earlier one, whatever their orders inside the layer. Process-wide, like the layer
// names of the physics side; the game may configure its own list once at start-up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    // Bottom to top. A list without "Default" gets it added at the end (with a warning): unknown
    // names fall back to it, so it must exist. Empty names and repeats are dropped.
    static void Configure(std::vector<std::string> bottomToTop);
    // Back to "Ground", "Default", "UI", "Topmost".
    static void Reset();

    static const std::vector<std::string>& Names();
    // Position of the layer in the draw order; an unknown name reads as "Default" and logs a
    // warning the first time that name is seen.
    static int Index(std::string_view name);
    static int DefaultIndex();
    // Empty for an index out of range.
    static const std::string& NameOf(int index);
    static bool Exists(std::string_view name);

    // Changes whenever the list changes, so renderers can keep the index they looked up.
    static std::uint64_t Generation();
};

// A layer name with its looked-up index kept until the configuration changes: renderers sort
// every frame and need not search the list each time.
class SortingLayerName {
public:
    SortingLayerName() = default;
    explicit SortingLayerName(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Set(std::string name) {
        name_ = std::move(name);
        generation_ = 0;
    }
    int index() const {
        if (generation_ != SortingLayers::Generation()) {
            index_ = SortingLayers::Index(name_);
            generation_ = SortingLayers::Generation();
        }
        return index_;
    }

private:
    std::string name_ = "Default";
    mutable int index_ = 0;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace Engine
