#pragma once
// GUID text for ids written into level files and saves. Never drawn from the gameplay
// generator: ids must differ between runs even when Random is seeded. Tests that compare
// written files seed the GUID source itself; a process reset makes it random again.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Guid {
public:
    // A new version-4 GUID: 36 lower-case characters, xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx
    // with y one of 8, 9, a, b.
    static std::string NewText();
    // The 36-character form with dashes at 8, 13, 18 and 23 and hex digits elsewhere (any
    // version, either case).
    static bool IsValidText(std::string_view text);

    // From now on the same seed gives the same GUIDs, in every thread.
    static void Seed(std::uint64_t seed);
    // Back to system entropy (the default).
    static void Unseed();
};

}  // namespace Engine
