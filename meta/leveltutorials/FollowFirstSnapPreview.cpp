/*
 * Copies the position of the snap list's first element onto this object in every late pass, so the
 * highlight keeps up when that card moves.
 */
#include "meta/leveltutorials/FollowFirstSnapPreview.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "foundation/listview/BasicListView.h"

namespace Game::Tutorials {

void FollowFirstSnapPreview::Start() {
    // Looked up once; if no list is found here, LateUpdate does nothing.
    snapList = Engine::FindObjectOfType<UI::PhotoSets::PhotoSetsListController>(true);
}

void FollowFirstSnapPreview::LateUpdate() {
    const UI::PhotoSets::PhotoSetsListController* list = snapList.Get();
    const Quellis::UI::ListView::BasicListView* view = list ? list->ListView() : nullptr;
    if (!view) return;
    const auto elements = view->GenericElements();
    // An empty list leaves this object at its last position.
    if (elements.empty()) return;
    if (const Engine::Component* first = elements.front()->AsComponent())
        transform().SetPosition(first->transform().position());
}

}  // namespace Game::Tutorials
