/*
 * Fills a text label on the same object once, on Awake, by putting the application's version into
 * a template.
 */
#include "core/widgets/VersionLabel.h"

#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"

namespace Game {

std::string VersionLabel::Format(const std::string& form, const std::string& version) {
    static const std::string kToken = "{version}";
    std::string out;
    std::size_t from = 0;
    // The search resumes after the token in the template, never in the inserted text. "v:
    // {version}" with "1.2" gives "v: 1.2".
    for (std::size_t at; (at = form.find(kToken, from)) != std::string::npos; from = at + kToken.size())
        out.append(form, from, at - from).append(version);
    out.append(form, from, std::string::npos);
    return out;
}

void VersionLabel::Awake() {
    label = GetComponent<Engine::Text>();
    if (!label) {
        Engine::Log::Error("Version label: no text label on the object", gameObject().GetName());
        return;
    }
    label->SetText(Format(form, Engine::Application::Version()));
}

}  // namespace Game
