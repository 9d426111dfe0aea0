#pragma once
// Base of the UI components that the UI's own walks (layout, drawing, pointer rays) look for,
// so that one cast per component tells what it is.
#include <cstdint>

#include "engine/object/Component.h"

namespace Engine {

class UiNode : public Component {
public:
    enum class NodeKind : std::uint8_t { CanvasGroup, RectTransform, Graphic };
    NodeKind nodeKind() const { return nodeKind_; }

protected:
    explicit UiNode(NodeKind kind) : nodeKind_(kind) {}
    UiNode(const UiNode&) = default;

private:
    NodeKind nodeKind_;
};

// The name the older UI files use.
using RenderNode = UiNode;

}  // namespace Engine
