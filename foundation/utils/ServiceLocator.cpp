/*
 * Collects the services on this object and below into a table, on Awake or at the first lookup if
 * that comes earlier. The table is stored only when the whole scan succeeds.
 */
#include "foundation/utils/ServiceLocator.h"

#include "engine/object/GameObject.h"

namespace Quellis::Utils::ServiceLocatorPattern {

void ServiceLocator::Awake() {
    if (!services) Build();
}

const ServiceLocator::Table& ServiceLocator::Services() {
    static const Table empty;
    if (!services && !Build()) return empty;
    return *services;
}

bool ServiceLocator::Build() {
    Table table;
    for (IService* service : gameObject().GetComponentsInChildren<IService>(true)) {
        auto* component = dynamic_cast<Engine::Component*>(service);
        // The table holds component references, so a service that is not a Component is left out.
        if (!component) continue;
        const std::type_index type = service->GetType();
        if (table.count(type)) {
            Engine::Log::Error("Two services of one class below the service locator: " +
                                   Engine::DemangledName(type.name()),
                               GetName());
            // services stays unset here, so the next lookup scans and logs again.
            return false;
        }
        table.emplace(type, Engine::Ref<Engine::Component>(component));
    }
    services = std::move(table);
    return true;
}

}  // namespace Quellis::Utils::ServiceLocatorPattern
