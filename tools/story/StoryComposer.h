#pragma once
// Turns story level descriptions into the files the game reads: for each level its level text
// and metadata text ("levels/<guid>.level", "levels/<guid>.lmeta", the indented file form),
// its story level asset ("data/DesignedLevelMetaData/<name>.json"), the two level lists
// ("data/LevelsDatabase/Main.json", "Extras.json") and the name and snap text tables
// ("texts/Level_Name.tsv", "texts/Snaps.tsv"). Paths are below the content root.
//
// Items are checked against the templates of the content pack (set Engine::Assets' root
// first): an item in an area must fit inside it, items must not stand on one another's
// footprints, and every label, definition, hidden object and fairy must resolve.
#include <string>
#include <vector>

#include "StoryDescription.h"

namespace Story {

struct ComposedFile {
    std::string path;  // below the content root
    std::string text;
};

struct Composition {
    std::vector<ComposedFile> files;
    std::vector<std::string> problems;  // nothing is to be written while there is one
};

Composition Compose(const std::vector<LevelDescription>& levels);

// An id in the GUID form made from a seed text: the same seed always gives the same id.
std::string DerivedGuid(const std::string& seed);

// The folders whose every file the composition owns (a file there that it does not make is
// stale).
std::vector<std::string> OwnedFolders();

}  // namespace Story
