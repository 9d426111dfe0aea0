#pragma once
// Makes every renderer below its object sort as one unit among the renderers around it: the
// group takes a place by its own (sorting layer, order), and inside it its renderers sort by
// theirs. Groups nest. Renderers on the group's own object belong to the group.
#include <string>

#include "engine/object/Component.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

class SortingGroup : public Component {
public:
    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name);
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    SortingLayerName layer_;
    int order_ = 0;
    std::uint64_t sequence_ = 0;  // when it joined the queue: the tie rule among groups
};

}  // namespace Engine
