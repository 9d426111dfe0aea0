// ff_synth: writes every sound of the game into a folder (by default assets/sounds):
//   <Id>_<n>.wav   the clips of each of the 24 sound-effect ids, numbered from 1
//   Music_*.wav    the music loops
// All mono, 22050 Hz, 16-bit. The output is the same on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/audio/Audios.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/Wav.h"

namespace {

bool Write(const std::filesystem::path& folder, const std::string& name, const Synth::Buffer& samples) {
    const std::filesystem::path file = folder / (name + ".wav");
    if (!Synth::WriteWav(file.string(), samples)) {
        std::fprintf(stderr, "ff_synth: could not write %s\n", file.string().c_str());
        return false;
    }
    double peak = 0, sum = 0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
        sum += s * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    std::printf("%-34s %6.2f s  peak %5.2f  rms %5.3f\n", (name + ".wav").c_str(),
                static_cast<double>(samples.size()) / Synth::kRate, peak, rms);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef FF_SOUNDS_DIR
    std::filesystem::path folder = argc > 1 ? argv[1] : FF_SOUNDS_DIR;
#else
    if (argc < 2) {
        std::fprintf(stderr, "usage: ff_synth <output folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
#endif
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "ff_synth: cannot make %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const char* id : Game::Audio::Audios::All) {
        const auto clips = Synth::MakeEffect(id);
        if (clips.empty()) {
            std::fprintf(stderr, "ff_synth: no recipe for the sound id %s\n", id);
            ok = false;
            continue;
        }
        for (std::size_t i = 0; i < clips.size(); ++i)
            ok = Write(folder, std::string(id) + "_" + std::to_string(i + 1), clips[i]) && ok;
    }
    for (const Synth::MusicLoop& loop : Synth::MakeMusic()) ok = Write(folder, loop.name, loop.samples) && ok;
    return ok ? 0 : 1;
}
