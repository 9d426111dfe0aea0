#pragma once
// A map from text keys to values that remembers the order in which keys were first added
// (the preferences file lists them in that order).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Project::SavingSystem {

template <class T>
class PreferencesFileDictionary {
public:
    using Entry = std::pair<std::string, T>;

    const std::vector<Entry>& Values() const { return values; }
    bool Contains(const std::string& key) const { return index.count(key) != 0; }

    T Get(const std::string& key, const T& defaultValue) const {
        auto it = index.find(key);
        return it == index.end() ? defaultValue : values[it->second].second;
    }
    // Replaces the value of a known key in place, else adds the key at the end.
    void Set(const std::string& key, T value) {
        auto it = index.find(key);
        if (it != index.end()) {
            values[it->second].second = std::move(value);
            return;
        }
        index.emplace(key, values.size());
        values.emplace_back(key, std::move(value));
    }
    void Remove(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        const std::size_t at = it->second;
        index.erase(it);
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index)
            if (i > at) --i;
    }
    void Clear() {
        values.clear();
        index.clear();
    }

private:
    std::vector<Entry> values;
    std::unordered_map<std::string, std::size_t> index;
};

}  // namespace Project::SavingSystem
