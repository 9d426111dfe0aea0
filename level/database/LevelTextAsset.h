#pragma once
// A text file of the content folder that a data asset refers to by its path below the content
// root (for a story level: "levels/<name>.level", "levels/<name>.lmeta"). Written to JSON as
// that path; an empty path is no text.
#include <optional>
#include <string>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"

namespace Game::LevelEditor {

class LevelTextAsset {
public:
    static constexpr const char* kJsonExpected = "a text file's path (a string)";

    LevelTextAsset() = default;
    explicit LevelTextAsset(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool Empty() const { return path_.empty(); }
    // The file's whole text; nothing (logged by the asset reader) when it cannot be read.
    std::optional<std::string> Text() const {
        if (path_.empty()) return std::nullopt;
        return Engine::Assets::ReadText(path_);
    }

    bool operator==(const LevelTextAsset&) const = default;

private:
    std::string path_;
};

inline void EngineJsonWrite(Engine::Json::Writer& out, const LevelTextAsset& asset) { out.String(asset.Path()); }

inline bool EngineJsonRead(const nlohmann::ordered_json& in, LevelTextAsset& asset) {
    if (!in.is_string()) return false;
    asset = LevelTextAsset(in.get<std::string>());
    return true;
}

}  // namespace Game::LevelEditor
