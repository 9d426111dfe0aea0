/*
 * Turns button clicks into calls on a tag filter. Awake settles which filter to use and subscribes
 * to the button; each click then chooses between filtering and clearing from the list view's own
 * state.
 */
#include "foundation/listview/ListViewTagFilterButton.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace Quellis::UI::ListView {

void ListViewTagFilterButton::Awake() {
    // A filter on this object replaces one assigned beforehand.
    if (auto* own = GetComponent<ListViewTagFilter>()) listViewTagFilter = own;
    auto* button = GetComponentInChildren<Engine::Button>();
    if (!button) {
        Engine::Log::Error("A filter button needs a button on its object or below", GetName());
        return;
    }
    Engine::Ref<ListViewTagFilterButton> self(this);
    subscriptions_ += button->onClick.Subscribe([self] {
        if (auto* me = self.Get()) me->OnClick();
    });
}

void ListViewTagFilterButton::OnClick() {
    ListViewTagFilter* filter = listViewTagFilter.Get();
    if (!filter) {
        Engine::Log::Error("A filter button has no tag filter", GetName());
        return;
    }
    BaseListView* list = filter->GetListView();
    // No flag is kept here, so a filter applied elsewhere is cleared by the first click. Without a
    // list, the call goes to Filter, which logs the error.
    if (toggleFilter && list && list->IsFiltering())
        filter->ClearFilter();
    else
        filter->Filter();
}

}  // namespace Quellis::UI::ListView
