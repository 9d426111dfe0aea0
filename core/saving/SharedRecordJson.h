#pragma once
// JSON for records held by shared pointer: written as the record itself (an empty pointer as
// a record with its defaults, so files keep one shape) and read into a new record. Save data
// keeps its per-level progress this way, so every part of the game that holds a level's
// record shares the one object, as it must.
#include <memory>

#include "engine/data/Json.h"
#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

template <Engine::IsRecord T>
void EngineJsonWrite(Engine::Json::Writer& out, const std::shared_ptr<T>& record) {
    if (record) {
        out.Value(*record);
    } else {
        out.Value(T{});
    }
}

template <Engine::IsRecord T>
bool EngineJsonRead(const nlohmann::ordered_json& in, std::shared_ptr<T>& record) {
    if (!in.is_object()) return false;
    auto fresh = std::make_shared<T>();
    if (!Engine::Json::FromValue(in, *fresh)) return false;
    record = std::move(fresh);
    return true;
}

}  // namespace Project::SavingSystem
