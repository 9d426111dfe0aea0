#pragma once
// Hides the heads-up canvases while any named reason wants them out of the way (the level
// camera while dragging or zooming, the end screen). Keys live only in memory.
#include <set>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Canvas.h"

namespace Game {

class UIController : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Canvas>> canvases;

    // The stored controller, or the first active one in the loaded scenes (then stored).
    static UIController* Instance();

    void Start() override;
    void OnDisable() override;

    void HideCanvas(const std::string& key);
    void ShowCanvas(const std::string& key);
    // Switches only the canvas components (captures); keys and objects stay as they are.
    void SpecialEnableOnlyCanvas(bool value);

    const std::set<std::string>& HideKeys() const { return hideKeys; }

private:
    void SetCanvases(bool on);

    std::set<std::string> hideKeys;
    static inline Engine::Ref<UIController> instance;
};

}  // namespace Game
