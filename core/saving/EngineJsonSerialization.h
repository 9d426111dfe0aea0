#pragma once
// Records to JSON text and back for the file store: a thin layer over Engine::Json so every
// file of the game is written by one set of rules (fields in declaration order, every field
// written, shortest round-trip floats, deterministic bytes; unknown members ignored, absent
// members keep their defaults). The level hash is taken from the compact form, so that form
// must stay byte-stable.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace Project::SavingSystem {

class EngineJsonSerialization {
public:
    // Indented (one member per line) or compact (no white space between tokens).
    template <Engine::Json::TopLevel T>
    static std::string ToJson(const T& saveData, bool prettyPrint) {
        return Engine::Json::Write(saveData, prettyPrint);
    }

    // Nothing (with a logged error naming source) when the text is not a JSON object.
    template <Engine::Json::TopLevel T>
    static std::optional<T> FromJson(std::string_view json, std::string_view source = {}) {
        return Engine::Json::ReadNew<T>(json, source);
    }
};

}  // namespace Project::SavingSystem
