/*
 * Connects a component to the view above it: Start finds the view and registers for its callbacks,
 * and OnDestroy removes the registration if the view still exists.
 */
#include "foundation/canvasviews/BaseViewElement.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "foundation/canvasviews/View.h"

namespace Quellis::CanvasViews {

void BaseViewElement::Start() {
    view = GetComponentInParent<View>();
    if (View* own = view.Get())
        own->AddCallbackElement(this);
    else
        Engine::Log::Warning("A view element found no view above it", GetName());
}

void BaseViewElement::OnDestroy() {
    if (View* own = view.Get()) own->RemoveCallbackElement(this);
}

}  // namespace Quellis::CanvasViews
