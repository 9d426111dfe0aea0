#pragma once
// Steps the world's animators and clip players once a frame, in the world's animation phase
// (after Update and the scheduler, with the tweens, before LateUpdate), in the order they were
// enabled. Only enabled ones are listed, so a disabled animator costs nothing and holds its
// pose. Made on first use through World::Current().GetSystem<AnimationSystem>().
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Time.h"

namespace Engine {

class World;

// Which clock an animation follows: game time (stops while the game is paused) or real time.
enum class AnimationTime { Scaled, Unscaled };

class AnimationSystem {
public:
    // What the system steps; implemented by the component that joins.
    class Client {
    public:
        virtual void StepAnimation(const Clock& clock) = 0;

    protected:
        ~Client() = default;
    };

    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Current();
    static AnimationSystem* Find();

    // component is the client's own component: once it is destroyed the client is never called.
    void Add(Component& component, Client& client);
    void Remove(const Component& component);
    void Step();
    std::size_t Count() const;

private:
    struct Entry {
        Ref<Component> component;
        Client* client = nullptr;
    };
    World* world_ = nullptr;
    int hook_ = 0;
    bool stepping_ = false;
    bool holes_ = false;
    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // joined while stepping; stepped from the next frame
};

}  // namespace Engine
