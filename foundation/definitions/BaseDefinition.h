#pragma once
// Base of content looked up by id (item definitions, item packs). The id is a GUID written in
// the definition's file; level files and saves store it, so it must never change.
//
// A definition whose file gives no id gets a fresh GUID on first read, with a warning: that
// id lasts for this run only, which is a content fault to fix in the file.
#include <string>

#include "engine/base/Reflect.h"
#include "foundation/definitions/IElementData.h"
#include "foundation/tagging/EmptyTagSet.h"

namespace Quellis::Definitions {

struct BaseDefinition : UI::ListView::IElementData {
    // Filled on first read when empty (see above); mutable for that reason only.
    mutable std::string id;

    ENGINE_FIELDS(BaseDefinition, id)

    const std::string& Id() const;
    // Content tooling: replaces the id.
    void OverrideId(std::string newId) { id = std::move(newId); }

    // Definitions without tags answer with an empty set; subclasses return their own.
    const Tagging::BaseTagSet& TagSet() const override { return emptyTagSet; }

    // The creation step: gives the definition a GUID when it has none.
    virtual void EnsureId() const;

protected:
    BaseDefinition() = default;
    BaseDefinition(const BaseDefinition&) = default;
    BaseDefinition& operator=(const BaseDefinition&) = default;

private:
    Tagging::EmptyTagSet emptyTagSet;
};

}  // namespace Quellis::Definitions
