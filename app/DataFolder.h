#pragma once
#include <optional>
#include <string>

namespace App {

// The persistent data folder: the one given on the command line, else $XDG_DATA_HOME/fairyfinds,
// else ~/.local/share/fairyfinds. Made (with its parents) when missing; the folder itself is
// private to the player (mode 0700). Nothing when it cannot be made.
std::optional<std::string> PreparePersistentDataFolder(const std::string& requested);

}  // namespace App
