// Writes the story levels of the content pack from their descriptions, or checks that the
// files in the pack are what the descriptions make.
//
//     ff_story DESCRIPTIONS_DIR ASSETS_DIR           # write (and remove stale level files)
//     ff_story --check DESCRIPTIONS_DIR ASSETS_DIR   # exit 1 when a file differs or is stale
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StoryComposer.h"
#include "StoryDescription.h"
#include "engine/data/Assets.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends untouched, so the comparison in main is byte for byte.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Writes a temporary neighbour and renames it over the target, so an interrupted write does not
// leave half a file under the real name. The inner block closes the stream before the rename. A
// folder that could not be made shows up as a failed write.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

int Usage() {
    std::cerr << "usage: ff_story [--check] DESCRIPTIONS_DIR ASSETS_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The flag is recognised only as the first argument.
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 2) return Usage();
    const fs::path descriptions = args[0];
    const fs::path assets = args[1];

    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(descriptions, error))
        if (entry.is_regular_file() && entry.path().extension() == ".story") files.push_back(entry.path());
    // A folder that cannot be opened and one without descriptions end alike, with 2 as for wrong
    // usage; later failures give 1.
    if (error || files.empty()) {
        std::cerr << "ff_story: no .story files in " << descriptions << "\n";
        return 2;
    }
    // Directory order is unspecified; sorting gives Compose the levels in the same order on each
    // run.
    std::sort(files.begin(), files.end());

    std::vector<Story::LevelDescription> levels;
    for (const fs::path& file : files) {
        std::string text, problem;
        Story::LevelDescription level;
        if (!ReadFile(file, text)) {
            std::cerr << "ff_story: cannot read " << file << "\n";
            return 1;
        }
        if (!Story::ParseDescription(text, file.filename().string(), level, problem)) {
            std::cerr << problem << "\n";
            return 1;
        }
        levels.push_back(std::move(level));
    }

    // Must precede Compose, which checks items against the templates below this root.
    Engine::Assets::SetRoot(assets.string());
    const Story::Composition composition = Story::Compose(levels);
    // Leaves before the first write, so bad descriptions do not change the pack.
    if (!composition.problems.empty()) {
        for (const std::string& problem : composition.problems) std::cerr << problem << "\n";
        return 1;
    }

    std::set<fs::path> made;
    int differences = 0;
    for (const Story::ComposedFile& file : composition.files) {
        const fs::path path = assets / file.path;
        // Recorded even when the file is already right, or the stale pass below would remove it.
        // Normalising makes both passes spell a path alike.
        made.insert(path.lexically_normal());
        std::string current;
        // A file that cannot be read counts as different, so missing ones are reported or written.
        const bool same = ReadFile(path, current) && current == file.text;
        if (same) continue;
        if (check) {
            std::cerr << file.path << " is not what the descriptions make; run ff_story to write it\n";
            ++differences;
        } else if (!WriteFile(path, file.text)) {
            std::cerr << "ff_story: cannot write " << path << "\n";
            return 1;
        } else {
            std::cout << "wrote " << file.path << "\n";
        }
    }
    for (const std::string& folder : Story::OwnedFolders()) {
        // With the error argument, a folder that does not exist gives an empty loop instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(assets / folder, error)) {
            if (!entry.is_regular_file() || made.count(entry.path().lexically_normal())) continue;
            if (check) {
                std::cerr << entry.path() << " belongs to no story level description\n";
                ++differences;
            } else {
                fs::remove(entry.path(), error);
                std::cout << "removed " << entry.path() << "\n";
            }
        }
    }
    // Differences are counted only under --check, so a completed write run returns 0.
    return differences == 0 ? 0 : 1;
}
