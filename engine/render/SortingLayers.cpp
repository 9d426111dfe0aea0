/*
 * Keeps the one process-wide list of layer names, bottom to top, and turns a name into its
 * position there, which is the draw order. Configure swaps in a cleaned list and raises the
 * generation number; a SortingLayerName compares that number with the one it stored and looks its
 * index up again only when they differ.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace Engine {

const ProcessState::Registrar kResetSorting("sorting layers", [] { SortingLayers::Reset(); });
namespace {

struct State {
    std::vector<std::string> names{"Ground", "Default", "UI", "Topmost"};
    int defaultIndex = 1;
    // Starts at 1 because SortingLayerName uses 0 for an index not looked up yet, so its first
    // index() call searches the list.
    std::uint64_t generation = 1;
    std::set<std::string, std::less<>> warned;  // unknown names already reported
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void SortingLayers::Configure(std::vector<std::string> bottomToTop) {
    State& s = S();
    std::vector<std::string> names;
    for (auto& n : bottomToTop) {
        // The first of two equal names keeps its place: "Back", "", "Back", "Front" becomes
        // "Back", "Front", and "Default" then lands at index 2.
        if (n.empty() || std::find(names.begin(), names.end(), n) != names.end()) continue;
        names.push_back(std::move(n));
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        Log::Warning("The sorting layer list has no \"Default\" layer; it is added on top");
        names.emplace_back("Default");
    }
    s.names = std::move(names);
    s.defaultIndex = static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
    // A name still unknown under the new list is reported once more.
    s.warned.clear();
    ++s.generation;
}

void SortingLayers::Reset() { Configure({"Ground", "Default", "UI", "Topmost"}); }

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::Index(std::string_view name) {
    State& s = S();
    for (std::size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    if (s.warned.find(name) == s.warned.end()) {
        s.warned.emplace(name);
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawn on \"Default\"");
    }
    return s.defaultIndex;
}

int SortingLayers::DefaultIndex() { return S().defaultIndex; }

const std::string& SortingLayers::NameOf(int index) {
    static const std::string empty;
    const State& s = S();
    if (index < 0 || index >= static_cast<int>(s.names.size())) return empty;
    return s.names[static_cast<std::size_t>(index)];
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = S().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::uint64_t SortingLayers::Generation() { return S().generation; }

}  // namespace Engine
