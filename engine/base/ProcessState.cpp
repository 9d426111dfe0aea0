#include "engine/base/ProcessState.h"

#include <utility>

namespace Engine {
namespace {

struct Entry {
    std::string name;
    ProcessState::Hook hook;
};

// Built on first use: registrars run during static initialisation, in any file order.
std::vector<Entry>& Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}

}  // namespace

void ProcessState::Register(const char* name, Hook hook) {
    for (Entry& e : Hooks())
        if (e.name == name) {
            e.hook = hook;
            return;
        }
    Hooks().push_back({name, hook});
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Hooks()) names.push_back(e.name);
    return names;
}

void ProcessState::ResetAll() {
    // A hook may register another (a first use that builds state); the copy keeps the walk valid.
    const std::vector<Entry> hooks = Hooks();
    for (const Entry& e : hooks)
        if (e.hook) e.hook();
}

void ResetProcessState() { ProcessState::ResetAll(); }

}  // namespace Engine
