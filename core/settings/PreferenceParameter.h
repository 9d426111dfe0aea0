#pragma once
// A player setting as a data asset (assets/data/<Kind>/<Name>.json): its type, its default,
// its key in the preferences file and what to do when its value changes.
//
// BasePreferenceParameter is what the settings service holds and starts; PreferenceParameter<T>
// is the typed setting every concrete one derives from.
#include <string>

namespace Game::Settings {

class BasePreferenceParameter {
public:
    virtual ~BasePreferenceParameter() = default;
    // Applies the stored value (or the default); the service calls it when it starts.
    virtual void Init() = 0;
};

template <class T>
class PreferenceParameter : public BasePreferenceParameter {
public:
    static constexpr const char* kKeyPrefix = "PlayerPreference_";

    // Filled on first use when empty (data files leave it empty).
    std::string key;

    // The setting's name: its parameter's member name, or its number for types with no members.
    virtual std::string parameterName() const = 0;
    virtual T Default() const = 0;
    // Stores the value (the preferences file is written at once), then applies it.
    virtual void Set(T value) = 0;
    // The stored value, or the default when none is stored.
    virtual T Get() = 0;
    virtual void ExecuteParameterBehaviour() = 0;

    const std::string& Key() {
        if (key.empty()) key = kKeyPrefix + parameterName();
        return key;
    }

    void Init() override { ExecuteParameterBehaviour(); }
};

}  // namespace Game::Settings
