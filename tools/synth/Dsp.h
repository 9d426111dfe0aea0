#pragma once
// The small kit the game's sounds are built from: oscillators, envelopes, a plucked string,
// FM bells, filtered noise, a room reverb and the mixing helpers. Everything is mono at
// kRate, in doubles, and deterministic: noise comes from a seeded generator, so every run of
// the tool writes the same files.
#include <cstdint>
#include <functional>
#include <vector>

namespace Synth {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<double>;

// Samples for a length in seconds (at least one).
std::size_t Frames(double seconds);
Buffer Silence(double seconds);
double MidiToHz(double midi);

// A repeatable noise source in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next();

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, SoftSquare, SoftSaw };

// One sample of a wave at phase (in cycles) for a tone of hz. The square and saw keep a few
// harmonics only, none above 10 kHz, so they stay round and never fold back (aliasing).
double WaveAt(Wave wave, double phase, double hz);

// A tone whose frequency moves from f0 to f1 (exponentially) over the length, shaped by an
// attack ramp and an exponential decay (tau seconds; 0 = none).
Buffer Sweep(double seconds, double f0, double f1, Wave wave, double attack, double tau);
// A tone of fixed frequency with vibrato, attack and release: for held notes.
Buffer Note(double seconds, double hz, Wave wave, double attack, double release, double vibratoHz = 0,
            double vibratoDepth = 0);
// A two-operator FM bell: the modulation fades faster than the tone, so it starts bright and
// settles into a pure ring.
Buffer Bell(double seconds, double hz, double ratio, double index, double tau);
// A plucked string (Karplus-Strong); brightness 0..1.
Buffer Pluck(double seconds, double hz, double brightness, std::uint32_t seed);
// A tiny sung syllable: a buzzing source whose pitch rises by `rise` (0.2 = a fifth of its
// pitch) like a question, shaped by two vowel formants.
Buffer Voice(double seconds, double hz, double rise, double formant1, double formant2);
// Noise through a band-pass filter whose centre moves from lowHz to highHz, decaying with tau.
Buffer NoiseBand(double seconds, double lowHz, double highHz, double q, double tau, std::uint32_t seed);

// In-place shaping and filtering.
void LowPass(Buffer& buffer, double hz);
void HighPass(Buffer& buffer, double hz);
void Gain(Buffer& buffer, double gain);
// Multiplies by envelope(t) for t in seconds.
void Shape(Buffer& buffer, const std::function<double(double)>& envelope);
// Short fades at both ends, so nothing starts or stops with a click.
void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds);
// Scales so the loudest sample is peak.
void Normalize(Buffer& buffer, double peak);
// Drops the quiet tail (below threshold of the peak), ending on a short fade.
void TrimTail(Buffer& buffer, double threshold);

// Adds source into target from atSeconds on (target grows when needed).
void MixAt(Buffer& target, const Buffer& source, double atSeconds, double gain = 1.0);
// The same, wrapping around the end: for loops whose notes ring over the seam.
void MixWrapped(Buffer& target, const Buffer& source, double atSeconds, double gain = 1.0);

// A small room (four combs and two all-passes). wet 0..1. With loop set the buffer is treated
// as endless, so the tail of its end rings into its start.
Buffer Reverb(const Buffer& dry, double wet, double roomSize, bool loop);

}  // namespace Synth
