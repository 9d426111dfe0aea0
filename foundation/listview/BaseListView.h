#pragma once
// What every list view offers, whatever its element type: one element per data object, kept
// in step by hand (Add, Remove) or by difference with a new sequence, and filtered by tags.
// Data objects are matched by identity.
#include <span>
#include <vector>

#include "engine/object/Component.h"
#include "foundation/definitions/IElementData.h"
#include "foundation/definitions/IElementDataBase.h"
#include "foundation/listview/IElementDataHandler.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::UI::ListView {

class BaseListView : public Engine::Component {
public:
    // The handlers in creation order.
    virtual std::vector<IElementDataHandler*> GenericElements() const = 0;
    virtual int Count() const = 0;
    // Adds every data object of database, in order; keeps what is there (duplicates too).
    virtual void Feed(const IElementDataBase& database) = 0;
    virtual IElementDataHandler* Add(const IElementData* data) = 0;
    // Destroys the first element showing data; false when none does.
    virtual bool Remove(const IElementData* data) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const IElementData* data) const = 0;
    // The first handler showing data, or null.
    virtual IElementDataHandler* Get(const IElementData* data) const = 0;
    virtual void UpdateDatabase(const IElementDataBase& database) = 0;
    // Removes the elements whose data is not in the sequence, refreshes the others in place and
    // appends the new ones in sequence order.
    virtual void UpdateDatabase(std::span<const IElementData* const> currentDataElements) = 0;
    virtual bool IsFiltering() const = 0;
    // Shows the elements whose data carries at least one of tags; hides the others.
    virtual void Filter(std::span<const Tagging::Tag* const> tags) = 0;
    virtual void ClearFilter() = 0;

protected:
    BaseListView() = default;
    BaseListView(const BaseListView&) = default;
};

}  // namespace Quellis::UI::ListView
