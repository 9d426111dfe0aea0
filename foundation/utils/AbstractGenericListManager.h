#pragma once
// A registry of the live components of one type in the loaded scenes, with an array snapshot
// replaced after every change so readers can iterate while elements come and go.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/object/World.h"

namespace Quellis::Utils::Common {

template <class T>
class AbstractGenericListManager : public Engine::Component {
public:
    using Snapshot = std::shared_ptr<const std::vector<Engine::Ref<T>>>;

    // The recorded registry, or the first active one found in the loaded scenes.
    static AbstractGenericListManager* Instance() {
        if (!instance) {
            if (auto* found = Engine::FindObjectOfType<AbstractGenericListManager<T>>()) instance = found;
        }
        return instance.Get();
    }

    // Hold the snapshot while iterating: it stays whole even if the registry changes meanwhile.
    Snapshot Elements() const { return array ? array : Empty(); }
    std::size_t Count() const { return list.size(); }
    bool Contains(const T* element) const {
        return std::any_of(list.begin(), list.end(), [element](const Engine::Ref<T>& r) { return r == element; });
    }

    void Awake() override {
        if (!instance) instance = this;
        Refresh();
    }

    void Start() override {
        for (T* element : Engine::FindObjectsOfType<T>())
            if (!Contains(element)) Add(element);
    }

    virtual void Add(T* element) {
        list.emplace_back(element);  // no duplicate check: callers register once
        Refresh();
    }

    virtual void Remove(T* element) {
        auto it = std::find_if(list.begin(), list.end(), [element](const Engine::Ref<T>& r) { return r == element; });
        if (it != list.end()) list.erase(it);
        Refresh();
    }

protected:
    std::vector<Engine::Ref<T>> list;

private:
    static Snapshot Empty() {
        static const Snapshot empty = std::make_shared<const std::vector<Engine::Ref<T>>>();
        return empty;
    }
    void Refresh() { array = std::make_shared<const std::vector<Engine::Ref<T>>>(list); }

    Snapshot array;
    static inline Engine::Ref<AbstractGenericListManager> instance;
};

}  // namespace Quellis::Utils::Common
