#pragma once

namespace Quellis::Tagging {

// Lets a tag set name its group without knowing the group's tag type.
struct BaseTagGroup {
    virtual ~BaseTagGroup() = default;
};

}  // namespace Quellis::Tagging
