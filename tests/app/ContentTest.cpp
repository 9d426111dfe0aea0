#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"

#include <filesystem>
#include <sstream>

namespace {

TEST(ContentTest, ThePackLoadsWithEveryReferenceResolved) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    App::RegisterContentKinds();
    const auto problems = Engine::Assets::Validate();
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(ContentTest, EveryTermOfEveryTableExistsInEveryLanguage) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    const std::filesystem::path folder = Engine::Assets::PathOf("texts");
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".tsv") continue;
        ++tables;
        auto text = Engine::Assets::ReadText("texts/" + entry.path().filename().string());
        ASSERT_TRUE(text);
        std::istringstream lines(*text);
        std::string row;
        std::getline(lines, row);
        EXPECT_EQ(row, "Term\ten\tes") << entry.path();
        while (std::getline(lines, row)) {
            if (row.empty() || row[0] == '#') continue;
            int cells = 1;
            bool emptyCell = false;
            std::size_t start = 0;
            for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', start)) {
                ++cells;
                start = tab + 1;
                if (start >= row.size() || row[start] == '\t') emptyCell = true;
            }
            EXPECT_EQ(cells, 3) << row;
            EXPECT_FALSE(emptyCell) << row;
        }
    }
    EXPECT_GT(tables, 0);
}

}  // namespace
