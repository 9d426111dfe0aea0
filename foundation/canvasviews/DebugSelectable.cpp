/*
 * Writes an info log line with the object's name at each focus change.
 */
#include "foundation/canvasviews/DebugSelectable.h"

#include "engine/base/Log.h"

namespace Quellis::CanvasViews {

void DebugSelectable::OnSelect() { Engine::Log::Info("OnSelect", GetName()); }
void DebugSelectable::OnDeselect() { Engine::Log::Info("OnDeselect", GetName()); }

}  // namespace Quellis::CanvasViews
