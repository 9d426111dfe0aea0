/*
 * Binds one list element to a button. Init and UpdateData both go through Show, which keeps the
 * filter and sets its picture; OnPressed then toggles that filter's strip on the main camera. The
 * filter pointer is not owned, so the entry must outlive its use here.
 */
#include "level/filters/PhotoFilterView.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/filters/PhotoFilterData.h"

namespace Game::PhotoFilters::UI {

void PhotoFilterView::Awake() {
    button = GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { OnPressed(); });
}

const Quellis::UI::ListView::IElementData* PhotoFilterView::Data() const { return photoFilterData; }

void PhotoFilterView::Init(const Quellis::UI::ListView::IElementData* data) { Show(data); }

void PhotoFilterView::UpdateData(const Quellis::UI::ListView::IElementData* data) { Show(data); }

void PhotoFilterView::Show(const Quellis::UI::ListView::IElementData* data) {
    const auto* filter = dynamic_cast<const PhotoFilters::PhotoFilterData*>(data);
    // Null or an element of another kind leaves the previous filter and picture in place.
    if (!filter) return;
    photoFilterData = filter;
    if (Engine::Image* picture = image.Get()) picture->SetSprite(filter->Thumbnail());
}

void PhotoFilterView::OnPressed() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !photoFilterData) return;
    const std::shared_ptr<Engine::Gfx::Texture> lut = photoFilterData->Lut();
    // Lut hands out its cached strip, so equal pointers mean this filter is already on. A strip
    // that could not be read clears the camera too.
    if (!lut || camera->colorLookup() == lut) {
        camera->ClearColorLookup();
        return;
    }
    camera->SetColorLookup(lut);
}

}  // namespace Game::PhotoFilters::UI
