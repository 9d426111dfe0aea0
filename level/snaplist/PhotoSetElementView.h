#pragma once
// One snap card: the snap's picture (with a switch to its second picture when it has one),
// its description, its completed mark and its rewards, and a hint button that points the
// camera at the snap's items one after another. The same card serves as the list's cards,
// the big preview in the middle of the screen and the player's photo on the snap camera; any
// of its parts may be missing on a given card.
//
// In play the description of a story snap is a term of the "Snaps" category shown in the
// player's language; the description of a level made by another player goes through the
// profanity front; in the level editor the raw text is shown and edited.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/listview/IElementDataHandler.h"
#include "world/entities/EntityData.h"

namespace Game::ThumbnailCreatorUtilities {
class RuntimePhotoSet;
}

namespace Game::UI::PhotoSets {

class PhotoSetElementView : public Engine::Component, public Quellis::UI::ListView::IElementDataHandler {
public:
    static constexpr const char* kDescriptionsCategory = "Snaps";

    Engine::Ref<Engine::RawImage> image;
    Engine::Ref<Engine::RawImage> imageUnmasked;
    Engine::Ref<Engine::GameObject> onCompletedView;
    Engine::Ref<Engine::GameObject> descriptionHolder;
    Engine::Ref<Engine::GameObject> descriptionInputHolder;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<Engine::InputField> descriptionInput;
    Engine::Ref<Engine::Button> deleteButton;
    Engine::Ref<Engine::Button> toggleImagesButton;
    Engine::Ref<Engine::Image> toggleImage;
    std::shared_ptr<Engine::Sprite> toggleImageEnabledSprite;
    std::shared_ptr<Engine::Sprite> toggleImageDisabledSprite;
    Engine::Ref<Engine::Image> imageBackground;
    Engine::Ref<Engine::InputField> coinsInput;
    Engine::Ref<Engine::InputField> ticketsInput;
    Engine::Ref<Engine::GameObject> closeButtonObject;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // Points the camera at the snap's items (TryLocalize). The card's own button, the first on
    // its object, is the list's: it opens the big preview.
    Engine::Ref<Engine::Button> hintButton;

    void Awake() override;
    void OnDestroy() override;

    // IElementDataHandler: data of any other kind than a snap leaves the card as it is.
    const Quellis::UI::ListView::IElementData* Data() const override;
    void Init(const Quellis::UI::ListView::IElementData* data) override;
    void Uninitialized() override {}
    void UpdateData(const Quellis::UI::ListView::IElementData* data) override;

    // The snap shown, or null. A card keeps the snap it shows alive (snaps are shared objects).
    ThumbnailCreatorUtilities::RuntimePhotoSet* RuntimePhotoSet() const { return runtimePhotoSet; }
    // Shows the snap and redraws.
    void SetRuntimePhotoSet(ThumbnailCreatorUtilities::RuntimePhotoSet* photoSet);
    void SetRuntimePhotoSet(std::shared_ptr<ThumbnailCreatorUtilities::RuntimePhotoSet> photoSet);
    // Lets go of the snap without redrawing.
    void Forget() {
        runtimePhotoSet = nullptr;
        heldPhotoSet.reset();
        relatedEntities.clear();
    }

    // Redraws the card from its snap; nothing without one. Also runs on a language change.
    void UpdateVisuals();
    // The first picture when value, else the second.
    void ShowDefaultImage(bool value);
    // Bound to the picture switch.
    void ToggleImages();
    void SetAsCompleted(bool value);
    void SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Bound to the delete button: the snap leaves the registry.
    void Delete();
    // Bound to the hint button: asks the help hint for the next of the snap's items that has not
    // been grabbed yet, and once every one has, for each of them in turn.
    void TryLocalize();
    // Bound to the reward fields; the rewards are not edited from the card.
    void SaveCoinValue() {}
    void SaveTicketsValue() {}

    Engine::GameObject* CloseButtonObject() const { return closeButtonObject.Get(); }
    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
    const std::vector<EntityData>& RelatedEntities() const { return relatedEntities; }
    std::int32_t LocalizePressIndex() const { return localizePressIndex; }
    // The description as the card shows it (translated or filtered as above).
    std::string ShownDescription() const;

    // One press of the hint over a snap of `count` item records: walks on from pressIndex
    // past records whose item has been grabbed already, stopping at the first that has not,
    // or once the walk has been round every record; the record to point at.
    static std::size_t TakeHintStep(std::int32_t& pressIndex, std::size_t count,
                                    const std::function<bool(std::size_t record)>& alreadyGrabbed);

private:
    void FollowDescriptionInput();
    void RebuildRelatedEntities();

    ThumbnailCreatorUtilities::RuntimePhotoSet* runtimePhotoSet = nullptr;
    std::shared_ptr<ThumbnailCreatorUtilities::RuntimePhotoSet> heldPhotoSet;
    std::vector<EntityData> relatedEntities;
    std::int32_t localizePressIndex = 0;
    bool showingDefaultImage = true;
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::UI::PhotoSets
