#pragma once
// The snap camera's photo, taken over the frames after the shutter: the interface is switched
// off for the frame that is photographed (every canvas, the cursor picture and the magnifier),
// the frame's rectangle is read back at the end of that frame, and, when a framed item has a
// sprite drawn only outside masks, a second photo is taken the frame after with every mask
// lifted. The interface comes back when the routine ends, or when it is stopped early.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/time/Routine.h"

namespace Game::ThumbnailCreatorUtilities {
class RuntimePhotoSet;
}
namespace Game::UI::PhotoSets {
class PhotoSetElementView;
}

namespace Game::PhotoSets {

class BaseSnapCamera;

class SnapPhotoRoutine {
public:
    // Pictures go into photo's thumbnail (and second thumbnail); preview is redrawn at the end.
    static Engine::Routine Take(Engine::Ref<BaseSnapCamera> camera,
                                std::shared_ptr<ThumbnailCreatorUtilities::RuntimePhotoSet> photo,
                                Engine::Ref<UI::PhotoSets::PhotoSetElementView> preview);
    // Pixels per unit of the frame's canvas for the photo: the scale of the canvas that holds
    // the cursor picture, or of the frame's own canvas when there is none.
    static float CanvasScale(const BaseSnapCamera& camera);
};

}  // namespace Game::PhotoSets
