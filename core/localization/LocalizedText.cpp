/*
 * Keeps a label in step with the language by subscribing while enabled and fetching the term again
 * at each announcement. Setup, enabling and the event all end in the same refresh.
 */
#include "core/localization/LocalizedText.h"

#include "engine/object/GameObject.h"

namespace Project::Localization {

void LocalizedText::Setup(std::string newCategory, std::string newKey, VennickLocalization::Placeholders values) {
    category = std::move(newCategory);
    key = std::move(newKey);
    placeholders = std::move(values);
    Refresh();
}

void LocalizedText::Refresh() {
    if (!label) label = GetComponent<Engine::Text>();
    // With no key the label keeps whatever text it already has.
    if (!label || key.empty()) return;
    label->SetText(VennickLocalization::GetTranslation(category, key, placeholders));
}

void LocalizedText::Awake() {
    if (!label) label = GetComponent<Engine::Text>();
}

void LocalizedText::OnEnable() {
    // Bound to this component: the listener ends with it even if OnDisable never runs.
    listener_.value = VennickLocalization::onLanguageChanged().Subscribe(*this, [self = Engine::Ref<LocalizedText>(this)] {
        if (self) self->Refresh();
    });
    // Catches up with a language change announced while this component was disabled and not
    // listening.
    Refresh();
}

void LocalizedText::OnDisable() {
    VennickLocalization::onLanguageChanged().Remove(listener_.value);
    listener_.value = 0;
}

}  // namespace Project::Localization
