#pragma once
// Writes down a session's input as a script that ScriptedInput reads back (the JSON form
// documented there), so anyone can replay what a player did: mouse, wheel, keys, fingers and
// pads, each on the frame it was handed out in. Points are stored as screen pixels with y up,
// as the script expects. Only what a player does is kept: window and text events are not
// input a script replays (text comes from the keys again).
//
// Replaying gives the same frames only at the same frame pace, so record and replay with a
// fixed step.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace Engine {

class InputRecorder {
public:
    // Listens to the current world's platform events from now on.
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Adds one event as handed out in `frame` (the listener calls this; tests may too).
    void Record(std::int64_t frame, const SDL_Event& event);

    std::size_t Count() const;
    // The script as JSON text: {"events": [...]}.
    std::string ToJson() const;
    // Writes the script; false (and a logged error) when the file cannot be written.
    bool Save(const std::string& path) const;

private:
    struct Records;
    int PadNumber(std::int32_t instance, std::int64_t frame);

    std::unique_ptr<Records> records_;
    std::map<std::int32_t, int> pads_;  // SDL instance id -> the script's pad number
    std::int64_t frame_ = 0;
    Subscription stepSub_, eventSub_;
};

}  // namespace Engine
