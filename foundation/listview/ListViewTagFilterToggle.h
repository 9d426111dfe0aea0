#pragma once
// A toggle that applies the tag filter on its object when turned on. It filters again each time
// its view starts showing, so a list fed while the view was hidden is filtered anew.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Toggle.h"
#include "foundation/canvasviews/BaseViewElement.h"
#include "foundation/listview/ListViewTagFilter.h"

namespace Quellis::UI::ListView {

class ListViewTagFilterToggle : public Quellis::CanvasViews::BaseViewElement {
public:
    bool clearFilterOnToggleOff = false;
    Engine::Ref<ListViewTagFilter> listViewTagFilter;
    Engine::Ref<Engine::Toggle> toggle;

    void Awake() override;
    void OnShowStarted() override;
    void OnToggleChanged(bool isOn);

private:
    Engine::SubscriptionSet subscriptions_;
};

}  // namespace Quellis::UI::ListView
