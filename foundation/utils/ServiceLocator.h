#pragma once
// The table of services below one object, by each service's own class.
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/object/Component.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/TypeName.h"
#include "foundation/utils/IService.h"

namespace Quellis::Utils::ServiceLocatorPattern {

class ServiceLocator : public Engine::Component {
public:
    using Table = std::map<std::type_index, Engine::Ref<Engine::Component>>;

    void Awake() override;

    // Built on first read when the created step has not built it yet. Empty when the build
    // failed (two services of one class): every lookup then fails.
    const Table& Services();

    // The service registered under exactly T (not a base class, not an interface). A class that
    // is not registered is a configuration error: logged, and null is returned.
    template <class T>
    T* Get() {
        const Table& table = Services();
        auto it = table.find(std::type_index(typeid(T)));
        if (it == table.end()) {
            Engine::Log::Error("There is no service registered as " + Engine::TypeName<T>(), GetName());
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

private:
    bool Build();
    std::optional<Table> services;
};

}  // namespace Quellis::Utils::ServiceLocatorPattern
