#pragma once
// The grabber's level scene (GrabberFixture: 72 pixels a unit, frames of 1/16 s) with the
// pointer's pieces added the way the global object carries them: the world cursor with its
// mask, handed to the input service, and the cursor view with three plain pictures whose hot
// spots differ, so the picture shown can be told from the image's pivot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/SystemCursor.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/world/GrabberFixture.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorMask.h"
#include "world/cursor/CursorTemplates.h"
#include "world/cursor/CursorView.h"
#include "world/ui/IDraggableCanvasElement.h"

namespace CursorTest {

using Engine::Vec2;
using Game::CursorViewType;
using GrabTest::Device;

inline std::shared_ptr<Engine::Sprite> Picture(Vec2 hotSpot) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->rect = {0, 0, 64, 64};
    sprite->pivot = hotSpot;
    return sprite;
}

inline const Vec2 kPointingPivot{0.125f, 0.875f};
inline const Vec2 kOpenPivot{0.5f, 0.4375f};
inline const Vec2 kClosePivot{0.5f, 0.375f};

inline std::vector<Game::CursorViewData> Pictures() {
    return {{CursorViewType::Pointing, Picture(kPointingPivot)},
            {CursorViewType::GrabOpen, Picture(kOpenPivot)},
            {CursorViewType::GrabClose, Picture(kClosePivot)}};
}

class CursorFixture : public GrabTest::GrabberFixture {
protected:
    void TearDown() override {
        Game::IDraggableCanvasElement::SetCursorRegistration({});
        Engine::SystemCursor::SetVisible(true);
    }

    // Plays with the device, then makes the pointer's pieces (their created steps read the
    // scheme, as the global object's do at start-up) and runs one frame.
    void StartWith(Device d, std::vector<Game::CursorViewData> pictures = Pictures()) {
        Use(d);
        Engine::Resources::Current().Register("CursorTest/Pointer", [pictures](Engine::GameObject& root) {
            Game::CursorTemplates::BuildWorldCursor(root, Picture({0.5f, 0.5f}));
            Game::CursorTemplates::BuildView(root, pictures);
        });
        pieces = Engine::InstantiateResource("CursorTest/Pointer");
        ASSERT_NE(pieces, nullptr);
        cursor = pieces->GetComponentInChildren<Game::CursorController>(true);
        view = pieces->GetComponentInChildren<Game::CursorView>(true);
        mask = pieces->GetComponentInChildren<Game::CursorMask>(true);
        ASSERT_TRUE(cursor && view && mask);
        input->cursorController = cursor;
        // The system mouse's first position comes without a motion; from the next one on the
        // world cursor follows it. The pieces also start, and the view's canvas is laid out.
        if (d == Device::Mouse) script().MouseMove(Now() + 1, {640, 360});
        Frame();
    }

    Engine::RectTransform* PictureRect() const {
        return view->image ? view->image->GetComponent<Engine::RectTransform>() : nullptr;
    }
    float Alpha() const { return view->canvasGroup ? view->canvasGroup->alpha() : -1; }
    Vec2 CursorAt() const { return cursor->transform().position().xy(); }

    Engine::GameObject* pieces = nullptr;
    Game::CursorController* cursor = nullptr;
    Game::CursorView* view = nullptr;
    Game::CursorMask* mask = nullptr;
};

inline const char* Name(CursorViewType t) {
    switch (t) {
        case CursorViewType::None: return "None";
        case CursorViewType::Pointing: return "Pointing";
        case CursorViewType::GrabOpen: return "GrabOpen";
        case CursorViewType::GrabClose: return "GrabClose";
    }
    return "?";
}

}  // namespace CursorTest
