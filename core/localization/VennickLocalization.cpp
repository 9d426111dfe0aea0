/*
 * Forwards term and language queries to the engine's localisation instance, joining category and
 * key with a slash. Found text can pass through placeholder replacement, while a missing term
 * becomes a visible message. The change event lives here and is raised separately from setting the
 * language, so callers set first and announce after.
 */
#include "core/localization/VennickLocalization.h"

#include "engine/data/Localization.h"
#include "engine/base/Log.h"

namespace Project::Localization {

std::string VennickLocalization::GetTranslation(const std::string& category, const std::string& key,
                                                bool ignoreError) {
    if (auto text = Engine::Localization::Instance().Find(category + "/" + key)) return *text;
    std::string missing = translationNotFoundText;
    // For the key "play" this gives "No translation found for key: play".
    missing.replace(missing.find(keyCodeText), std::string_view(keyCodeText).size(), key);
    if (!ignoreError) Engine::Log::Error(missing);
    return missing;
}

std::string VennickLocalization::GetTranslation(const std::string& category, const std::string& key,
                                                const Placeholders& values, bool ignoreError) {
    if (auto text = Engine::Localization::Instance().Find(category + "/" + key)) return ReplacePlaceholders(*text, values);
    // A missing term takes the plain overload's path, so the fallback text never goes through
    // placeholder replacement.
    return GetTranslation(category, key, ignoreError);
}

std::string VennickLocalization::ReplacePlaceholders(std::string_view text, const Placeholders& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find("}}", open + 2);
        // An opening mark with no closing one ends the search, and the rest of the text is copied
        // unchanged after the loop.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const std::pair<std::string, std::string>* value = nullptr;
        // If a name is listed twice, its first value wins.
        for (const auto& v : values)
            if (v.first == name) {
                value = &v;
                break;
            }
        out.append(text.substr(at, open - at));
        if (value) {
            out += value->second;
            at = close + 2;
        } else {
            // Not ours: keep the first brace and look again just after it, so "{{{x}}" still
            // finds "{{x}}".
            out += text[open];
            // With x set to 3, "{{{x}}" first yields the unknown name "{x", so one brace is kept.
            // The search from index 1 then finds "x", and the result is "{3".
            at = open + 1;
        }
    }
    out.append(text.substr(at));
    return out;
}

bool VennickLocalization::HasKey(const std::string& category, const std::string& key) {
    return Engine::Localization::Instance().Find(category + "/" + key).has_value();
}

const std::vector<std::string>& VennickLocalization::LanguageCodes() {
    return Engine::Localization::Instance().LanguageCodes();
}

const std::string& VennickLocalization::CurrentLanguageCode() {
    return Engine::Localization::Instance().CurrentLanguage();
}

bool VennickLocalization::SetCurrentLanguage(const std::string& code) {
    return Engine::Localization::Instance().SetCurrentLanguage(code);
}

Engine::Event<>& VennickLocalization::onLanguageChanged() {
    // Created at the first call, so it is ready whichever caller comes first.
    static Engine::Event<> event;
    return event;
}

void VennickLocalization::ExecuteOnLanguageChangedEvent() { onLanguageChanged().Invoke(); }

}  // namespace Project::Localization
