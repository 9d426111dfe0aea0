#pragma once
// A list view whose elements are copies of one template component T, made as children of the
// layout group's object. Subclasses may change how an element is made, found and set up.
//
// Elements are held by handle: an element destroyed by someone else simply drops out of the
// list (its data counts as not shown), it is never called again.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/object/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/listview/BaseListView.h"

namespace Quellis::UI::ListView {

template <class T>
class GenericListView : public BaseListView {
public:
    // The element template (a component on a template object, or on an object in the scene).
    Engine::Ref<T> elementTemplate;
    // The elements become children of the layout group's object.
    Engine::Ref<Engine::LayoutGroup> layoutGroup;

    std::vector<IElementDataHandler*> GenericElements() const override {
        std::vector<IElementDataHandler*> out;
        out.reserve(elements.size());
        for (const auto& ref : elements)
            if (IElementDataHandler* handler = Live(ref)) out.push_back(handler);
        return out;
    }
    int Count() const override { return static_cast<int>(GenericElements().size()); }

    void Feed(const IElementDataBase& database) override {
        for (const IElementData* data : database.ElementsData()) Add(data);
    }

    IElementDataHandler* Add(const IElementData* data) override {
        T* element = Spawn();
        if (!element) return nullptr;
        IElementDataHandler* handler = GetDataHandlerFromElement(element);
        Engine::Component* component = handler ? handler->AsComponent() : nullptr;
        if (!component) {
            Engine::Log::Error("A list element has no data handler component; it is dropped", GetName());
            Engine::Destroy(&element->gameObject());
            return nullptr;
        }
        SetupElement(handler, data);
        elements.emplace_back(component);
        OnNewElementAdded(element);
        return handler;
    }

    bool Remove(const IElementData* data) override {
        Prune();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            IElementDataHandler* handler = Live(elements[i]);
            if (!handler || handler->Data() != data) continue;
            const Engine::Ref<Engine::Component> entry = elements[i];
            DestroyElement(*handler);
            // The handler's own call may have changed the list; drop this very entry.
            auto at = std::find(elements.begin(), elements.end(), entry);
            if (at != elements.end()) elements.erase(at);
            return true;
        }
        return false;
    }

    void Clear() override {
        const auto entries = elements;
        for (const auto& ref : entries)
            if (IElementDataHandler* handler = Live(ref)) DestroyElement(*handler);
        elements.clear();
    }

    bool Contains(const IElementData* data) const override { return Get(data) != nullptr; }

    IElementDataHandler* Get(const IElementData* data) const override {
        for (const auto& ref : elements)
            if (IElementDataHandler* handler = Live(ref); handler && handler->Data() == data) return handler;
        return nullptr;
    }

    void UpdateDatabase(const IElementDataBase& database) override {
        const std::vector<const IElementData*> current = database.ElementsData();
        UpdateDatabase(std::span<const IElementData* const>(current));
    }

    void UpdateDatabase(std::span<const IElementData* const> currentDataElements) override {
        Prune();
        tempDataToRemove.clear();
        for (const auto& ref : elements) {
            IElementDataHandler* handler = Live(ref);
            if (!handler) continue;
            const IElementData* shown = handler->Data();
            if (std::find(currentDataElements.begin(), currentDataElements.end(), shown) == currentDataElements.end())
                tempDataToRemove.push_back(shown);
        }
        // Copied out: a subclass's Remove or Add may feed the list again.
        const std::vector<const IElementData*> toRemove = tempDataToRemove;
        for (const IElementData* data : toRemove) Remove(data);
        for (const IElementData* data : currentDataElements) {
            if (IElementDataHandler* handler = Get(data))
                handler->UpdateData(data);
            else
                Add(data);
        }
    }

    bool IsFiltering() const override { return isFiltering; }

    void Filter(std::span<const Tagging::Tag* const> tags) override {
        for (const auto& ref : elements) {
            IElementDataHandler* handler = Live(ref);
            if (!handler) continue;
            const IElementData* data = handler->Data();
            ref->gameObject().SetActive(data != nullptr && data->TagSet().ContainsAny(tags));
        }
        isFiltering = true;
    }

    void ClearFilter() override {
        for (const auto& ref : elements)
            if (Live(ref)) ref->gameObject().SetActive(true);
        isFiltering = false;
    }

protected:
    GenericListView() = default;
    GenericListView(const GenericListView&) = default;

    // A copy of the template as the last child of the layout group's object, in the template's
    // active state.
    virtual T* Spawn() {
        T* source = elementTemplate.Get();
        if (!source) {
            Engine::Log::Error("A list view has no element template; nothing is added", GetName());
            return nullptr;
        }
        Engine::LayoutGroup* group = layoutGroup.Get();
        if (!group) Engine::Log::Warning("A list view has no layout group; elements go below the list view", GetName());
        Engine::Transform& parent = group ? group->transform() : transform();

        // The copy's T sits at the same place among its object's components as the template's.
        const Engine::GameObject& sourceObject = source->gameObject();
        const auto& sourceComponents = sourceObject.components();
        std::size_t index = 0;
        while (index < sourceComponents.size() && sourceComponents[index].get() != source) ++index;

        Engine::GameObject* copy = Engine::Instantiate(sourceObject, &parent);
        if (!copy) return nullptr;
        copy->transform().SetAsLastSibling();
        const auto& copied = copy->components();
        T* element = index < copied.size() ? dynamic_cast<T*>(copied[index].get()) : nullptr;
        if (!element) element = copy->GetComponent<T>();
        return element;
    }

    // The element itself when it shows data, else the data handler on its object.
    virtual IElementDataHandler* GetDataHandlerFromElement(T* element) {
        if (auto* handler = dynamic_cast<IElementDataHandler*>(element)) return handler;
        return element->gameObject().template GetComponent<IElementDataHandler>();
    }

    virtual void SetupElement(IElementDataHandler* handler, const IElementData* data) { handler->Init(data); }

    virtual void OnNewElementAdded(T* /*element*/) {}

    // Handles of the handler components, in creation order.
    std::vector<Engine::Ref<Engine::Component>> elements;
    std::vector<const IElementData*> tempDataToRemove;
    bool isFiltering = false;

private:
    // Null for an element destroyed (or being destroyed) by someone else.
    static IElementDataHandler* Live(const Engine::Ref<Engine::Component>& ref) {
        Engine::Component* component = ref.Get();
        if (!component || component->gameObject().IsDestroying()) return nullptr;
        return dynamic_cast<IElementDataHandler*>(component);
    }

    void Prune() {
        std::erase_if(elements, [](const Engine::Ref<Engine::Component>& ref) { return Live(ref) == nullptr; });
    }

    void DestroyElement(IElementDataHandler& handler) {
        Engine::Component* component = handler.AsComponent();
        handler.Uninitialized();
        if (component && Engine::IsAlive(component->GetId())) Engine::Destroy(&component->gameObject());
    }
};

}  // namespace Quellis::UI::ListView
