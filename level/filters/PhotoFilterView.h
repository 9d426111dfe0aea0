#pragma once
// A button of the level editor's filter list: it shows one filter's picture and, pressed,
// puts that filter on the main camera, or takes it off again when it is already on (an entry
// without a strip always takes any filter off). The filter lives on the camera alone; the
// level saver reads it back from there.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/listview/IElementDataHandler.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Game::PhotoFilters {
struct PhotoFilterData;
}

namespace Game::PhotoFilters::UI {

class PhotoFilterView : public Engine::Component, public Quellis::UI::ListView::IElementDataHandler {
public:
    Engine::Ref<Engine::Image> image;  // shows the thumbnail

    // The filter shown; null before Init.
    const Game::PhotoFilters::PhotoFilterData* PhotoFilterData() const { return photoFilterData; }
    Engine::Button* Button() const { return button.Get(); }

    const Quellis::UI::ListView::IElementData* Data() const override;
    void Init(const Quellis::UI::ListView::IElementData* data) override;
    void Uninitialized() override {}
    void UpdateData(const Quellis::UI::ListView::IElementData* data) override;

    void Awake() override;
    // The button's click.
    void OnPressed();

private:
    void Show(const Quellis::UI::ListView::IElementData* data);

    Engine::Ref<Engine::Button> button;
    const Game::PhotoFilters::PhotoFilterData* photoFilterData = nullptr;
};

}  // namespace Game::PhotoFilters::UI
