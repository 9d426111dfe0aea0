#pragma once
// Filters a list view by a fixed set of tags and tells listeners when it did.
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "foundation/listview/BaseListView.h"
#include "foundation/tagging/TagSet.h"

namespace Quellis::UI::ListView {

class ListViewTagFilter : public Engine::Component {
public:
    Engine::Ref<BaseListView> listView;
    Tagging::TagSet tagSet;
    Engine::Event<> onFiltered;
    Engine::Event<> onFilterCleaned;

    BaseListView* GetListView() const { return listView.Get(); }
    void Setup(BaseListView* list, Tagging::TagSet tags);

    // The list view's Filter with the set's tags, then onFiltered.
    void Filter();
    // The list view's ClearFilter, then onFilterCleaned.
    void ClearFilter();
};

}  // namespace Quellis::UI::ListView
