#pragma once
// A keyed pause counter: tells its owner when the first key arrives and when the last one
// leaves (the day clock stops and resumes this way).
#include <functional>
#include <string>
#include <vector>

namespace Quellis::Utils {

class TagListExecutionEvents {
public:
    using Callback = std::function<void()>;

    // Either callback may be empty.
    TagListExecutionEvents(Callback onFirstAddedCallback, Callback onEmptyCallback);

    bool IsEmpty() const { return tags.empty(); }
    const std::vector<std::string>& Tags() const { return tags; }

    // Nothing when the key is already held; runs the first-added callback when it is the only one.
    void Add(const std::string& tag);
    // Nothing on an empty list; runs the empty callback when the list becomes empty.
    void Remove(const std::string& tag);

private:
    std::vector<std::string> tags;
    Callback onFirstAddedCallback;
    Callback onEmptyCallback;
};

}  // namespace Quellis::Utils
