#pragma once
// Debug helper for a test scene: buttons bound to Replace, Add and Back try the views
// controller by hand.
#include "engine/object/Component.h"
#include "foundation/tagging/TagSet.h"

namespace Quellis::CanvasViews {

class ViewsTest : public Engine::Component {
public:
    Tagging::TagSet tagSet;

    void Replace();
    // Adds the first tag of the set, when there is one and it names an asset.
    void Add();
    void Back();
};

}  // namespace Quellis::CanvasViews
