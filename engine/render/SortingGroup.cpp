/*
 * Puts the group in the renderer's queue on enable, takes it out on disable, and asks for a fresh
 * sort when its layer or order changes.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

void SortingGroup::SetSortingLayerName(std::string name) {
    layer_.Set(std::move(name));
    if (RenderSystem* rs = RenderSystem::Find()) rs->MarkDirty();
}

void SortingGroup::SetSortingOrder(int order) {
    order_ = order;
    if (RenderSystem* rs = RenderSystem::Find()) rs->MarkDirty();
}

void SortingGroup::OnEnable() { RenderSystem::Current().AddSortingGroup(*this); }

void SortingGroup::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveSortingGroup(*this);
}

}  // namespace Engine
