#pragma once
// A button that applies the tag filter on its object; with toggleFilter, a second click clears
// the filter again.
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "foundation/listview/ListViewTagFilter.h"

namespace Quellis::UI::ListView {

class ListViewTagFilterButton : public Engine::Component {
public:
    bool toggleFilter = false;
    Engine::Ref<ListViewTagFilter> listViewTagFilter;

    void Awake() override;
    void OnClick();

private:
    Engine::SubscriptionSet subscriptions_;
};

}  // namespace Quellis::UI::ListView
