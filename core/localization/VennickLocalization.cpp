#include "core/localization/VennickLocalization.h"

#include "engine/Localization.h"
#include "engine/Log.h"

namespace Project::Localization {

std::string VennickLocalization::GetTranslation(const std::string& category, const std::string& key,
                                                bool ignoreError) {
    if (auto text = Engine::Localization::Instance().Find(category + "/" + key)) return *text;
    std::string missing = translationNotFoundText;
    missing.replace(missing.find(keyCodeText), std::string(keyCodeText).size(), key);
    if (!ignoreError) Engine::Log::Error(missing);
    return missing;
}

bool VennickLocalization::HasKey(const std::string& category, const std::string& key) {
    return Engine::Localization::Instance().Find(category + "/" + key).has_value();
}

Engine::Event<>& VennickLocalization::onLanguageChanged() {
    static Engine::Event<> event;
    return event;
}

void VennickLocalization::ExecuteOnLanguageChangedEvent() { onLanguageChanged().Invoke(); }

}  // namespace Project::Localization
