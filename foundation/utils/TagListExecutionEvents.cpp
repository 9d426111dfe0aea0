/*
 * Keeps a list of distinct keys and signals only the changes between empty and non-empty. Adding a
 * and b, then removing both, runs each callback once.
 */
#include "foundation/utils/TagListExecutionEvents.h"

#include <algorithm>
#include <utility>

namespace Quellis::Utils {

TagListExecutionEvents::TagListExecutionEvents(Callback onFirstAdded, Callback onEmpty)
    : onFirstAddedCallback(std::move(onFirstAdded)), onEmptyCallback(std::move(onEmpty)) {}

void TagListExecutionEvents::Add(const std::string& tag) {
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return;
    tags.push_back(tag);
    if (tags.size() == 1 && onFirstAddedCallback) onFirstAddedCallback();
}

void TagListExecutionEvents::Remove(const std::string& tag) {
    // Without this exit, removing a key from an empty list would run the empty callback again.
    if (tags.empty()) return;
    if (auto it = std::find(tags.begin(), tags.end(), tag); it != tags.end()) tags.erase(it);
    if (tags.empty() && onEmptyCallback) onEmptyCallback();
}

}  // namespace Quellis::Utils
