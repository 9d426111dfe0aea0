#pragma once
// The component on a list element that shows one data object. The list view calls Init once
// before the element is listed, UpdateData whenever the same data object changed, and
// Uninitialized once, just before the element is destroyed.
#include "foundation/definitions/IElementData.h"
#include "foundation/pooling/IEngineComponent.h"

namespace Quellis::UI::ListView {

class IElementDataHandler : public Quellis::Pooling::IEngineComponent {
public:
    virtual const IElementData* Data() const = 0;
    virtual void Init(const IElementData* data) = 0;
    virtual void Uninitialized() = 0;
    virtual void UpdateData(const IElementData* data) = 0;

protected:
    IElementDataHandler() = default;
    IElementDataHandler(const IElementDataHandler&) = default;
    IElementDataHandler& operator=(const IElementDataHandler&) = default;
};

}  // namespace Quellis::UI::ListView
