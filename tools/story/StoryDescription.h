#pragma once
// A story level as its author writes it: a few lines per item instead of the nested records of
// the level file. One ".story" file per level:
//
//     level Forest_01                 # the level's asset name; its name key is FOREST_01
//     guid 0a5c3a62-...               # fixed: saves and the level files carry it
//     list Main                       # Main or Extras
//     number 1
//     unlock 0                        # objectives needed to unlock it
//     zone Forest                     # a zone asset name
//     daytime Day                     # Day, Evening or Night
//     filter NO_LUT
//     name en A Picnic in the Clearing
//     name es Un pícnic en el claro
//
//     item table Forest_WoodenTable at 0 0.4          # on the ground, at world x y
//     item cup   Forest_Teacup on table -0.5          # in the table's first area, at area x
//     item book  Forest_AcornJar on shelf:1 0.3 -0.05 # in the second area, at area x y
//     item chest Forest_TreasureChest at 3 -1 coins 30 tickets 1
//     item fern  Forest_Fern at -4 2 flip
//     hidden Forest_Mushroom          # a definition whose every placed item is to be found
//     fairy fern                      # an item (by label) that hides a fairy
//     snap tea coins 20 tickets 1     # a snap: its picture is the arrangement below
//       text en Tea on the table
//       text es Té en la mesa
//       item t Forest_WoodenTable at 0 0
//       item c Forest_Teacup on t 0.3
//     end
//
// An item in an area without a y stands on the area's floor. "#" starts a comment. Instance
// and snap ids are derived from the level guid and the labels, so they stay the same from one
// run of the tool to the next.
#include <string>
#include <vector>

namespace Story {

struct ItemLine {
    std::string label;
    std::string definition;  // an EntityDefinition asset name
    std::string parent;      // label of the item whose area it stands in; "" on the ground
    int area = 0;            // index of that area in the parent's template
    float x = 0;
    float y = 0;
    bool hasY = true;        // false: stand on the area's floor
    bool flip = false;
    int coins = 0;
    int tickets = 0;
    int line = 0;
};

struct SnapLines {
    std::string label;
    int coins = 0;
    int tickets = 0;
    std::string textEn;
    std::string textEs;
    std::vector<ItemLine> items;
    int line = 0;
};

struct LevelDescription {
    std::string file;  // where it was read, for messages
    std::string assetName;
    std::string guid;
    std::string list = "Main";
    int number = 0;
    int unlock = 0;
    std::string zone;
    std::string daytime = "Day";
    std::string filter = "NO_LUT";
    std::string version = "0.1.0";
    std::string nameEn;
    std::string nameEs;
    std::vector<ItemLine> items;
    std::vector<std::string> hidden;   // definition asset names
    std::vector<std::string> fairies;  // item labels
    std::vector<SnapLines> snaps;
};

// Parses one description. On a bad line, returns false with "file:line: reason" in error.
bool ParseDescription(const std::string& text, const std::string& file, LevelDescription& out, std::string& error);

}  // namespace Story
