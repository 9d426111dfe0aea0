// Paints the colour filters of the content pack (each look's lookup strip and its button's
// picture) and writes the photo filters database that names them, or checks that the files
// in the pack are what the looks make.
//
//     ff_filters ASSETS_DIR           # write
//     ff_filters --check ASSETS_DIR   # exit 1 when a file differs or is missing
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FilterLooks.h"
#include "FilterPictures.h"
#include "engine/data/Json.h"
#include "engine/gfx/Image.h"
#include "level/filters/PhotoFiltersDatabase.h"

namespace fs = std::filesystem;

namespace {

struct OutputFile {
    std::string path;  // below the content folder
    std::string bytes;
};

// Gives an empty string when encoding fails, which main reports as a picture that could not be
// painted.
std::string Png(const Engine::Gfx::ImageRGBA& image) {
    std::vector<std::uint8_t> bytes;
    if (!Engine::Gfx::EncodePng(image, bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Builds the whole output in memory, so that writing and checking work from the same bytes. The
// database comes last because the loop over the looks fills it.
std::vector<OutputFile> Make() {
    std::vector<OutputFile> files;
    Game::PhotoFilters::PhotoFiltersDatabase database;
    for (const FilterTool::FilterLook& look : FilterTool::Looks()) {
        Game::PhotoFilters::PhotoFilterData entry;
        entry.name = look.name;
        entry.thumbnail = "art/filters/thumbnails/" + look.file + ".png";
        files.push_back({entry.thumbnail, Png(FilterTool::Thumbnail(look))});
        // A look without a grade function gets a button picture but no strip, and its entry's lut
        // is not set.
        if (look.grade) {
            entry.lut = "art/filters/luts/" + look.file + ".png";
            files.push_back({entry.lut, Png(FilterTool::Strip(look))});
        }
        database.filters.push_back(entry);
    }
    files.push_back({std::string("data/PhotoFiltersDatabase/") + Game::PhotoFilters::PhotoFiltersDatabase::kDefault + ".json",
                     Engine::Json::Write(database, true) + "\n"});
    return files;
}

// Reads in binary mode, since main compares the result byte for byte and translated line ends
// would count as a difference.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Writes to a neighbouring .tmp file and then renames it over the target, so the target is not
// open while its new content is being written. The inner block closes the stream before the
// rename.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

}  // namespace

// Returns 2 for a wrong call, 1 when at least one file failed and 0 otherwise. A failure does not
// end the loop, so one run reports every file that is affected.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 1) {
        std::cerr << "usage: ff_filters [--check] ASSETS_DIR\n";
        return 2;
    }
    const fs::path assets = args[0];
    int failures = 0;
    for (const OutputFile& file : Make()) {
        // Stands before the split into checking and writing, so an empty result neither replaces a
        // file in the pack nor is compared with one.
        if (file.bytes.empty()) {
            std::cerr << "could not paint " << file.path << "\n";
            ++failures;
            continue;
        }
        const fs::path path = assets / file.path;
        if (check) {
            std::string current;
            // A file that cannot be opened counts the same as one with other content.
            if (!ReadFile(path, current) || current != file.bytes) {
                std::cerr << file.path << " is not what the looks make; run ff_filters " << assets.string() << "\n";
                ++failures;
            }
        } else if (!WriteFile(path, file.bytes)) {
            std::cerr << "could not write " << path.string() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
