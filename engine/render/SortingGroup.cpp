#include "engine/render/SortingGroup.h"

// The group is plain data: the render pass reads it while it walks the scene.
