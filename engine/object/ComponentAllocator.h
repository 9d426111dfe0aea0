#pragma once
// Components come from size-class slabs, so components of one kind made one after another sit
// side by side in memory and a frame's update pass walks them without cache misses. Sanitizer
// builds use the plain heap, so use-after-free stays visible to the tools.
#include <cstddef>

namespace Engine::ComponentAllocator {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);

}  // namespace Engine::ComponentAllocator
