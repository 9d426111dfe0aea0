/*
 * Ties a toggle to a tag filter. Awake finds both and subscribes to value changes; after that,
 * filtering follows each change and is repeated whenever a show starts with the toggle on.
 */
#include "foundation/listview/ListViewTagFilterToggle.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"

namespace Quellis::UI::ListView {

void ListViewTagFilterToggle::Awake() {
    if (auto* own = GetComponent<ListViewTagFilter>()) listViewTagFilter = own;
    toggle = GetComponentInChildren<Engine::Toggle>();
    Engine::Toggle* own = toggle.Get();
    if (!own) {
        Engine::Log::Error("A filter toggle needs a toggle on its object or below", GetName());
        return;
    }
    Engine::Ref<ListViewTagFilterToggle> self(this);
    subscriptions_ += own->onValueChanged.Subscribe([self](bool isOn) {
        if (auto* me = self.Get()) me->OnToggleChanged(isOn);
    });
}

void ListViewTagFilterToggle::OnToggleChanged(bool isOn) {
    ListViewTagFilter* filter = listViewTagFilter.Get();
    if (!filter) {
        Engine::Log::Error("A filter toggle has no tag filter", GetName());
        return;
    }
    // Turning off without clearFilterOnToggleOff leaves the list filtered as it was.
    if (isOn)
        filter->Filter();
    else if (clearFilterOnToggleOff)
        filter->ClearFilter();
}

// The list filters only the elements it holds at the time of the call, so later additions need
// this second pass. A missing toggle or filter is passed over without a log entry here.
void ListViewTagFilterToggle::OnShowStarted() {
    Engine::Toggle* own = toggle.Get();
    ListViewTagFilter* filter = listViewTagFilter.Get();
    if (own && filter && own->isOn()) filter->Filter();
}

}  // namespace Quellis::UI::ListView
