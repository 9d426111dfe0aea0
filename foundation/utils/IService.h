#pragma once
#include <typeindex>
#include <typeinfo>

namespace Quellis::Utils::ServiceLocatorPattern {

// Marks a service placed below the global object. The locator files a service under the class
// it really is (its most derived class), never under a base.
class IService {
public:
    virtual ~IService() = default;
    std::type_index GetType() const { return typeid(*this); }
};

}  // namespace Quellis::Utils::ServiceLocatorPattern
