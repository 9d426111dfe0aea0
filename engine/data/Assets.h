#pragma once
// Data assets: records stored as JSON files in the content folder, one per file, at
//     <root>/data/<Kind>/<Name>.json
// where Kind is the record type's `static constexpr const char* kAssetKind` and Name may hold
// "/" sub-folders. Loaded once and shared by every caller; changes made at run time are seen
// by all of them. Names come from data files, so any name with "..", a leading "/", a
// backslash or an empty or "." part is refused with a logged error. Files are checked by the
// same rules as Json::Read before they are parsed, so text nested deeper than 512 levels is
// refused too.
//
// Each record type that is an asset registers once (RegisterKind<T>() from the layer that
// defines it) so that Validate() can load every asset and check every AssetRef inside.
//
// Main thread only.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Reflect.h"

namespace Engine {

template <class T>
concept AssetKind = requires {
    { T::kAssetKind } -> std::convertible_to<const char*>;
} && Json::TopLevel<T> && std::is_default_constructible_v<T>;

// A reference from one record to another asset, by name; written to JSON as the name (an
// empty string is no reference). T may still be incomplete where the field is declared.
template <class T>
class AssetRef {
public:
    using AssetType = T;
    static constexpr const char* kJsonExpected = "an asset name (a string)";

    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        cached_.reset();
        generation_ = 0;
    }
    bool Empty() const { return name_.empty(); }

    // The asset, loaded on first use; null for no reference or a missing asset (logged once
    // per reference until the asset cache is cleared).
    T* Get() const;
    T* operator->() const { return Get(); }
    // True when the reference resolves to an asset.
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const AssetRef& other) const { return name_ == other.name_; }

private:
    std::string name_;
    mutable std::shared_ptr<T> cached_;
    mutable std::uint64_t generation_ = 0;  // Assets::Generation() when cached_ was looked up
};

class Assets {
public:
    // The content folder; empty restores the build's default. Drops the cache.
    static void SetRoot(std::string_view path);
    static const std::string& Root();

    // The shared instance of asset name of T's kind; null (with a logged error naming the file)
    // when the name is refused, the file is missing or it does not hold a JSON object.
    template <AssetKind T>
    static std::shared_ptr<T> Load(std::string_view name);

    // Names of every asset of kind, sorted.
    static std::vector<std::string> List(std::string_view kind);
    // Whether the asset's file exists (no loading, nothing logged).
    static bool Exists(std::string_view kind, std::string_view name);
    static bool IsValidName(std::string_view name);

    template <AssetKind T>
    static void RegisterKind();
    // Loads every asset of every registered kind and returns (and logs as errors) one text per
    // problem: files that cannot be read and references to assets that do not exist, e.g.
    //     GameParameters/Default: field 'x' refers to missing Sprite 'foo'
    static std::vector<std::string> Validate();

    // Drops every cached asset; references look their assets up again.
    static void Clear();
    // Changes whenever cached assets become stale (Clear, SetRoot).
    static std::uint64_t Generation();

    // Raw files below the root (fonts, images, sounds). PathOf gives the absolute path, or
    // "" for a refused path; ReadText logs an error and gives nothing when it cannot read.
    static std::optional<std::string> ReadText(std::string_view relativePath);
    static std::string PathOf(std::string_view relativePath);

private:
    using KindCheck = void (*)(std::vector<std::string>& problems);

    template <AssetKind T>
    static std::shared_ptr<T> LoadOrExplain(std::string_view name, std::string& problem);
    template <AssetKind T>
    static void CheckKind(std::vector<std::string>& problems);
    template <class V>
    static void CheckRefs(const V& value, const std::string& owner, std::string& path,
                          std::vector<std::string>& problems);

    // Cache lookup. problem is set when the name is refused or the cached entry was made by
    // another type of the same kind.
    static std::shared_ptr<void> Cached(std::string_view kind, std::string_view name, const std::type_info& type,
                                        std::string& problem);
    static void Store(std::string_view kind, std::string_view name, std::shared_ptr<void> asset,
                      const std::type_info& type);
    // Reads and parses an asset's file; false with the problem text.
    static bool ReadDocument(std::string_view kind, std::string_view name, nlohmann::ordered_json& doc,
                             std::string& file, std::string& problem);
    static void AddKind(std::string_view kind, const std::type_info& type, KindCheck check);
};

namespace Detail {
template <class T>
struct IsAssetRefT : std::false_type {};
template <class T>
struct IsAssetRefT<AssetRef<T>> : std::true_type {};
}  // namespace Detail

// --- templates -----------------------------------------------------------------------------

template <class T>
T* AssetRef<T>::Get() const {
    if (name_.empty()) return nullptr;
    const std::uint64_t now = Assets::Generation();
    if (generation_ != now) {
        cached_ = Assets::Load<T>(name_);
        generation_ = now;
    }
    return cached_.get();
}

template <class T>
void EngineJsonWrite(Json::Writer& out, const AssetRef<T>& ref) {
    out.String(ref.Name());
}

template <class T>
bool EngineJsonRead(const nlohmann::ordered_json& in, AssetRef<T>& ref) {
    if (!in.is_string()) return false;
    ref.SetName(in.get<std::string>());
    return true;
}

template <AssetKind T>
std::shared_ptr<T> Assets::LoadOrExplain(std::string_view name, std::string& problem) {
    const std::string_view kind = T::kAssetKind;
    if (auto hit = Cached(kind, name, typeid(T), problem)) return std::static_pointer_cast<T>(hit);
    if (!problem.empty()) return nullptr;
    nlohmann::ordered_json doc;
    std::string file;
    if (!ReadDocument(kind, name, doc, file, problem)) return nullptr;
    auto asset = std::make_shared<T>();
    {
        // Member warnings name the file.
        Json::Detail::ContextScope context(file);
        if (Json::Detail::ReadInto(doc, *asset) != Json::Detail::ReadResult::Ok) {
            problem = std::string(kind) + "/" + std::string(name) + ": " + file + " does not fit the record";
            return nullptr;
        }
    }
    Store(kind, name, asset, typeid(T));
    return asset;
}

template <AssetKind T>
std::shared_ptr<T> Assets::Load(std::string_view name) {
    std::string problem;
    auto asset = LoadOrExplain<T>(name, problem);
    if (!asset) Log::Error("Assets: " + problem);
    return asset;
}

template <AssetKind T>
void Assets::RegisterKind() {
    AddKind(T::kAssetKind, typeid(T), &CheckKind<T>);
}

template <AssetKind T>
void Assets::CheckKind(std::vector<std::string>& problems) {
    const std::string kind = T::kAssetKind;
    for (const std::string& name : List(kind)) {
        std::string problem;
        const auto asset = LoadOrExplain<T>(name, problem);
        if (!asset) {
            problems.push_back(std::move(problem));
            continue;
        }
        std::string path;
        CheckRefs(*asset, kind + "/" + name, path, problems);
    }
}

template <class V>
void Assets::CheckRefs(const V& value, const std::string& owner, std::string& path,
                       std::vector<std::string>& problems) {
    if constexpr (Detail::IsAssetRefT<V>::value) {
        const std::string& target = value.Name();
        if (target.empty()) return;
        const std::string targetKind = V::AssetType::kAssetKind;
        if (!IsValidName(target)) {
            problems.push_back(owner + ": field '" + path + "' has an unusable asset name '" + target + "'");
        } else if (!Exists(targetKind, target)) {
            problems.push_back(owner + ": field '" + path + "' refers to missing " + targetKind + " '" + target + "'");
        }
    } else if constexpr (IsRecord<V>) {
        ForEachField(value, [&](std::string_view name, const auto& field) {
            const std::size_t mark = path.size();
            if (!path.empty()) path += '.';
            path += name;
            CheckRefs(field, owner, path, problems);
            path.resize(mark);
        });
    } else if constexpr (Json::Detail::IsVector<V>) {
        using Element = typename V::value_type;
        if constexpr (std::is_arithmetic_v<Element> || std::is_enum_v<Element> || std::is_same_v<Element, std::string>) {
            return;  // nothing to check inside
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::size_t mark = path.size();
            path += '[' + std::to_string(i) + ']';
            CheckRefs(value[i], owner, path, problems);
            path.resize(mark);
        }
    }
}

}  // namespace Engine
