#pragma once
// A button that opens a web address in the player's browser. Clicks in the first moments after
// the button appears are ignored, so a tap meant for the screen before cannot open a browser.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Button.h"

namespace Quellis::Utils::Common {

class ButtonOpenUrl : public Engine::Component {
public:
    // Opens an address; true when it could. The default is the system browser.
    using UrlOpener = std::function<bool(const std::string& url)>;

    std::string url;
    float waitTime = 1;  // seconds after becoming active during which clicks do nothing
    float timeOfLastEnabled = 0;
    Engine::Ref<Engine::Button> button;  // the first button on this object or below

    void Awake() override;
    void OnEnable() override;

    void Open();

    // Tools and tests put their own opener in; null brings the system browser back.
    static void SetUrlOpener(UrlOpener opener);

private:
    static UrlOpener& Opener();
};

}  // namespace Quellis::Utils::Common
