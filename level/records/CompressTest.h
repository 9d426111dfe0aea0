#pragma once
// A developer check of the transfer form: Test() compresses source, logs the result, and
// writes it and its decompressed text to "file_compressed.txt" and "file_uncompressed.txt" in
// the persistent data folder, for comparing by hand. Nothing in the game calls it.
#include <string>

#include "engine/object/Component.h"

namespace Game::Compressing {

class CompressTest : public Engine::Component {
public:
    std::string source;  // the text to try

    void Test();
};

}  // namespace Game::Compressing
