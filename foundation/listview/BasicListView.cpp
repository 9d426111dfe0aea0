#include "foundation/listview/BasicListView.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/time/Scheduler.h"

namespace Quellis::UI::ListView {

void BasicListView::Awake() {
    ClearPlaceholders();
    if (!database) return;
    if (delay > 0) {
        Engine::Ref<BasicListView> self(this);
        Engine::Scheduler::DelayedCall(
            delay,
            [self] {
                BasicListView* list = self.Get();
                if (list && list->database) list->Feed(*list->database);
            },
            &gameObject());
    } else {
        Feed(*database);
    }
}

// The editor's placeholder elements go at the end of the frame. A template kept among them
// stays: without it the list could never add an element again.
void BasicListView::ClearPlaceholders() {
    Engine::LayoutGroup* group = layoutGroup.Get();
    if (!group) return;
    const Engine::Component* source = elementTemplate.Get();
    const Engine::GameObject* templateObject = source ? &source->gameObject() : nullptr;
    std::vector<Engine::GameObject*> placeholders;
    for (const auto& child : group->gameObject().children())
        if (child.get() != templateObject) placeholders.push_back(child.get());
    for (Engine::GameObject* placeholder : placeholders) Engine::Destroy(placeholder);
}

IElementDataHandler* BasicListView::GetDataHandlerFromElement(Engine::Component* element) {
    return element->gameObject().GetComponent<IElementDataHandler>();
}

}  // namespace Quellis::UI::ListView
