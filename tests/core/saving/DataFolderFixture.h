#pragma once
// A fresh world and an empty persistent data folder per test; the file back end is put back
// afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/saving/SaveCore.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "data-folders" / name;
        std::filesystem::remove_all(root);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(root.string());
    }
    void TearDown() override {
        Project::SavingSystem::SaveCore::SetPlatform(nullptr);
        Project::SavingSystem::SaveCore::timeOfLastSaved = 0;
        Project::SavingSystem::SaveCore::savingHasWaitTime = false;
        Project::SavingSystem::SaveCore::waitTimeBetweenSaves = 0;
    }

    std::filesystem::path Full(const std::string& relative) const { return root / relative; }

    std::string ReadFile(const std::string& relative) const {
        std::ifstream in(Full(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(Full(relative).parent_path());
        std::ofstream(Full(relative), std::ios::binary) << content;
    }
    // A file of the given size that takes no room on disk (it reads as zeros).
    void SparseFile(const std::string& relative, std::uintmax_t size) const {
        WriteFile(relative, "");
        std::filesystem::resize_file(Full(relative), size);
    }
    // The JSON object text given, padded with spaces before its closing brace to size bytes.
    static std::string PaddedTo(std::string object, std::size_t size) {
        object.pop_back();
        object.append(size - object.size() - 1, ' ');
        object += '}';
        return object;
    }
    // head (an object's text without its closing brace) with one more member, name, holding
    // arrays nested depth levels deep.
    static std::string NestedMember(const std::string& head, const std::string& name, std::size_t depth) {
        return head + ", \"" + name + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    }
    // Names in a folder of the data folder, sorted.
    std::vector<std::string> Listing(const std::string& folder = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Full(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Engine::World world;
    Engine::LogCapture log;
    std::filesystem::path root;
};
