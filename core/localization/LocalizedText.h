#pragma once
// A text label that shows one localisation term and shows it again, in the new language,
// whenever the language changes. Put it on the label's object (or set label).
#include <cstdint>
#include <string>

#include "core/localization/VennickLocalization.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Text.h"

namespace Project::Localization {

class LocalizedText : public Engine::Component {
public:
    std::string category;
    std::string key;
    VennickLocalization::Placeholders placeholders;
    Engine::Ref<Engine::Text> label;  // the Text on this object when left empty

    // Shows another term (or the same with new placeholder values) at once.
    void Setup(std::string newCategory, std::string newKey, VennickLocalization::Placeholders values = {});
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy of the component (a template instantiated) starts without the listener.
    struct ListenerId {
        std::uint64_t value = 0;
        ListenerId() = default;
        ListenerId(const ListenerId&) {}
        ListenerId& operator=(const ListenerId&) { return *this; }
    };
    ListenerId listener_;
};

}  // namespace Project::Localization
