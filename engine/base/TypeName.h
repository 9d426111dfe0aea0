#pragma once
// Readable C++ type names for log messages.
#include <string>
#include <typeinfo>

namespace Engine {

std::string DemangledName(const char* mangled);

inline std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace Engine
