#pragma once
// Process-wide state that outlives a world (the object registry, caches, configured tables)
// and must be put back to its start-up form between independent runs in one process: test
// cases above all. Each subsystem that keeps such state registers one named reset hook, next to
// the state it owns, with a static registrar:
//
//     static const Engine::ProcessState::Registrar kReset("assets", [] { Assets::SetRoot(""); });
//
// Engine::ResetProcessState() then runs every hook, in registration order. Call it only when no
// world is running (between test cases, after the case's world is gone): a hook may free
// textures or forget tables that live objects still point at.
#include <string>
#include <vector>

namespace Engine {

class ProcessState {
public:
    using Hook = void (*)();

    struct Registrar {
        Registrar(const char* name, Hook hook) { ProcessState::Register(name, hook); }
    };

    // A second hook under a name already known replaces the first.
    static void Register(const char* name, Hook hook);
    // Names of the registered hooks, in the order they run.
    static std::vector<std::string> Names();
    // Runs every hook.
    static void ResetAll();
};

// Puts every registered subsystem back to its start-up state (see ProcessState).
void ResetProcessState();

}  // namespace Engine
