/*
 * Gives list view tests a ready world holding five tagged items, a list and a journal of element
 * calls. The constructor registers an element template that writes to the shared journal, wires
 * the list to it and leaves the list object inactive. A test then adjusts the list's fields and
 * calls Start, which activates the object and runs one frame. Results can be read three ways:
 * Listed asks the list, Visible looks at the content object's children, and the journal shows the
 * order of calls.
 */
#pragma once
// Data items with tags, an element template that journals what the list asks of it, and a
// BasicListView built inactive so its fields are set before it is created.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/definitions/BaseAssetDatabase.h"
#include "foundation/listview/BasicListView.h"
#include "foundation/listview/IElementDataHandler.h"
#include "foundation/tagging/TagSet.h"

namespace ListViewTesting {

using namespace Quellis::UI::ListView;

struct Item : IElementData {
    std::string name;
    Quellis::Tagging::TagSet tags;
    const Quellis::Tagging::BaseTagSet& TagSet() const override { return tags; }
};

// dynamic_cast of a null pointer gives null, so missing data and data of another type both read as
// "?".
inline std::string NameOf(const IElementData* data) {
    const auto* item = dynamic_cast<const Item*>(data);
    return item ? item->name : "?";
}

class ItemElement : public Engine::Component, public IElementDataHandler {
public:
    // Dereferenced without a check in the methods below, so it must be set before the list first
    // calls the element.
    std::shared_ptr<std::vector<std::string>> journal;
    const IElementData* shown = nullptr;

    const IElementData* Data() const override { return shown; }
    void Init(const IElementData* data) override {
        shown = data;
        journal->push_back("init " + NameOf(data));
    }
    // shown still holds what Init stored, so an element being removed can be named.
    void Uninitialized() override { journal->push_back("uninit " + NameOf(shown)); }
    void UpdateData(const IElementData* data) override { journal->push_back("update " + NameOf(data)); }
};

struct Database : Quellis::Definitions::BaseAssetDatabase {
    // Borrowed pointers; the rig's items map owns the objects.
    std::vector<const IElementData*> items;
    std::vector<const IElementData*> ElementsData() const override { return items; }
};

class ListViewRig {
public:
    static constexpr float kFrame = 0.05f;

    ListViewRig() {
        // Three parent_path steps climb from tests/foundation/listview to tests, so the root
        // becomes tests/data/tagging.
        Engine::Assets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "tagging").string());
        // a: red, b: green, c: red and blue, d: no tags, e: green.
        for (auto [name, tags] : std::vector<std::pair<const char*, std::vector<const char*>>>{
                 {"a", {"red"}}, {"b", {"green"}}, {"c", {"red", "blue"}}, {"d", {}}, {"e", {"green"}}}) {
            auto item = std::make_unique<Item>();
            item->name = name;
            for (const char* tag : tags) item->tags.selectedTags.emplace_back(tag);
            items[name] = std::move(item);
        }
        // The factory captures its own shared pointer rather than the rig, so the elements and the
        // rig write and read one vector.
        auto entries = journal;
        world.resources().Register("Tests/ListElement", [entries](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<ItemElement>()->journal = entries;
        });
        listObject = Engine::GameObject::Create("List");
        listObject->SetActive(false);
        content = Engine::GameObject::Create("Content", &listObject->transform());
        list = listObject->AddComponent<BasicListView>();
        content->AddComponent<Engine::RectTransform>();
        list->layoutGroup = content->AddComponent<Engine::VerticalLayoutGroup>();
        list->elementTemplate = world.resources().Load("Tests/ListElement")->GetComponent<ItemElement>();
    }
    // The root is set through a static call and would otherwise stay in place for tests that run
    // after this one.
    ~ListViewRig() { Engine::Assets::SetRoot(""); }
    ListViewRig(const ListViewRig&) = delete;
    ListViewRig& operator=(const ListViewRig&) = delete;

    void Start() {
        listObject->SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // An unknown name throws std::out_of_range from at, so a typing error in a test fails loudly.
    const IElementData* I(const std::string& name) const { return items.at(name).get(); }
    std::vector<const IElementData*> Seq(std::initializer_list<const char*> names) const {
        std::vector<const IElementData*> out;
        for (const char* name : names) out.push_back(I(name));
        return out;
    }
    // The data shown, in list order, joined by spaces.
    std::string Listed() const {
        std::string out;
        for (IElementDataHandler* handler : list->GenericElements())
            out += (out.empty() ? "" : " ") + NameOf(handler->Data());
        return out;
    }
    // The data of the children of the content object that are active and not going away.
    std::string Visible() const {
        std::string out;
        for (const auto& child : content->children()) {
            if (child->IsDestroying() || !child->activeSelf()) continue;
            auto* element = child->GetComponent<ItemElement>();
            // A child without an ItemElement appears under its object name, so a leftover
            // placeholder shows up in the compared text.
            out += (out.empty() ? "" : " ") + (element ? NameOf(element->Data()) : child->GetName());
        }
        return out;
    }

    Engine::World world;
    // Clear this vector between checks but don't assign a new pointer: the elements keep the one
    // captured at construction.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::map<std::string, std::unique_ptr<Item>> items;
    Engine::GameObject* listObject = nullptr;
    Engine::GameObject* content = nullptr;
    BasicListView* list = nullptr;
};

}  // namespace ListViewTesting
