#pragma once
// The window's events (keyboard, mouse, fingers, pads, text, window changes) on their way to
// the systems that read them: one queue per world. The application pushes what it polls from
// SDL before each frame; scripted input pushes its events at the start of the frame they are
// written for. Both are handed out inside the frame's input step, in the order they were
// pushed, so whatever they cause happens inside that frame, on its clock, whichever way the
// events came.
//
// The input step, in order: onInputStep (per-frame resets; sources that deliver at given
// frames push now), then onEvent for every queued event. Events pushed while they are being
// handed out (a handler that queues more) are taken in the same step.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"

namespace Engine {

class PlatformEvents {
public:
    PlatformEvents();  // joins the current world's input step
    ~PlatformEvents();
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    // The current world's queue, made on first use.
    static PlatformEvents& Current();
    static PlatformEvents* Find();

    // Waits for the next input step (the current one's, while it hands events out).
    void Push(const SDL_Event& event);
    std::size_t Pending() const { return queue_.size() - next_; }

    // The start of each input step, with the frame count of the frame that runs it.
    Event<std::int64_t> onInputStep;
    Event<const SDL_Event&> onEvent;

private:
    void InputStep();

    std::vector<SDL_Event> queue_;
    std::size_t next_ = 0;  // the first event not handed out yet
    int hook_ = 0;
};

}  // namespace Engine
