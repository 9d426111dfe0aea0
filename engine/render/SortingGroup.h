#pragma once
// Makes every renderer below its object sort as one unit among the renderers around it: the
// group takes a place by its own (sorting layer, order), and inside it its renderers sort by
// theirs. Groups nest. Renderers on the group's own object belong to the group.
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

class SortingGroup : public RenderNode {
public:
    SortingGroup() : RenderNode(NodeKind::SortingGroup) {}

    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name) { layer_.Set(std::move(name)); }
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

private:
    SortingLayerName layer_;
    int order_ = 0;
};

}  // namespace Engine
