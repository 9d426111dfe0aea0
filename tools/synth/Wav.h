#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>

#include "tools/synth/Dsp.h"

namespace Synth {

// Samples are clipped to [-1, 1] and rounded; false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples);

}  // namespace Synth
