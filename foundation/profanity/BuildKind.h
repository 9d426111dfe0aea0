#pragma once
// What kind of build this is, for the components that only some builds need. This build is a
// phone build: never the editor, a console or the web. Whether it is a demo comes from the
// demo settings of the global object, which live a layer above: the start-up installs that
// query (without one, the build reads as a full build).
#include <functional>

namespace Game::Scripts::Utils {

class BuildKind {
public:
    static constexpr bool IsEditor() { return false; }
    static constexpr bool IsNX() { return false; }
    static constexpr bool IsWeb() { return false; }
    static constexpr bool IsMobile() { return true; }

    static bool IsDemo();
    // Null removes the query.
    static void SetDemoQuery(std::function<bool()> query);
};

}  // namespace Game::Scripts::Utils
