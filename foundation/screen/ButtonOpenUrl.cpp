/*
 * Awake subscribes Open to the button it finds, OnEnable notes the time, and Open measures the
 * wait from there, so each new enabling starts the wait again.
 */
#include "foundation/screen/ButtonOpenUrl.h"

#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace Quellis::Utils::Common {

ButtonOpenUrl::UrlOpener& ButtonOpenUrl::Opener() {
    static UrlOpener opener;
    return opener;
}

void ButtonOpenUrl::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void ButtonOpenUrl::Awake() {
    button = GetComponentInChildren<Engine::Button>();
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { Open(); });
}

void ButtonOpenUrl::OnEnable() { timeOfLastEnabled = Engine::Time::time(); }

void ButtonOpenUrl::Open() {
    if (url.empty()) return;
    // Enabled at 10 with waitTime 1, a click at 11 is still ignored and one at 11.5 opens.
    if (!(Engine::Time::time() > timeOfLastEnabled + waitTime)) return;
    if (const UrlOpener& opener = Opener())
        opener(url);
    else
        Engine::Application::OpenUrl(url);
}

}  // namespace Quellis::Utils::Common
