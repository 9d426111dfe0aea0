#pragma once
// The list view placed in scenes: elements are copies of any template object carrying a data
// handler. When created it clears the placeholder children of its layout group and, with a
// database set, feeds it at once or after `delay` seconds.
#include <memory>

#include "engine/object/Component.h"
#include "foundation/definitions/BaseAssetDatabase.h"
#include "foundation/listview/GenericListView.h"

namespace Quellis::UI::ListView {

class BasicListView : public GenericListView<Engine::Component> {
public:
    // May be empty: game code feeds the list then.
    std::shared_ptr<const Quellis::Definitions::BaseAssetDatabase> database;
    float delay = 0;

    void Awake() override;

protected:
    IElementDataHandler* GetDataHandlerFromElement(Engine::Component* element) override;

private:
    void ClearPlaceholders();
};

}  // namespace Quellis::UI::ListView
