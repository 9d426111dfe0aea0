/*
 * Hands a stored tag set to a list view and raises an event once the list has finished, so
 * listeners already see the new state. The list is held by handle and looked up on every call.
 */
#include "foundation/listview/ListViewTagFilter.h"

#include "engine/base/Log.h"

namespace Quellis::UI::ListView {

void ListViewTagFilter::Setup(BaseListView* list, Tagging::TagSet tags) {
    listView = list;
    tagSet = std::move(tags);
}

// Without a list nothing was filtered, so nobody is told that it was.
void ListViewTagFilter::Filter() {
    BaseListView* list = listView.Get();
    if (!list) {
        Engine::Log::Error("A tag filter has no list view to filter", GetName());
        return;
    }
    // The tags are read at this moment; a later change to tagSet shows only after the next Filter.
    list->Filter(tagSet.SelectedTags());
    onFiltered.Invoke();
}

void ListViewTagFilter::ClearFilter() {
    BaseListView* list = listView.Get();
    if (!list) {
        Engine::Log::Error("A tag filter has no list view to clear", GetName());
        return;
    }
    list->ClearFilter();
    onFilterCleaned.Invoke();
}

}  // namespace Quellis::UI::ListView
