/*
 * Makes and processes mono sound as buffers of samples at kRate. Generators such as Sweep, Bell
 * and Pluck return a new buffer of Frames(seconds) samples; the filters, fades and level functions
 * change a buffer in place, and the mixing functions add one buffer into another at a given time.
 * Reverb returns a new buffer and can make its tail run over a loop's seam. Noise comes from
 * seeded generators, so the same arguments give the same sound.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace Synth {

namespace {

// Partials at or above this are left out of the soft waves and of Bell's modulator. Partials above
// half the sample rate would fold back as false tones.
constexpr double kHarmonicLimitHz = 10000.0;

// Maps 0..1 to half a turn. The clamp keeps the sine of it from going negative, which Voice needs
// because it raises that sine to a fractional power.
double HalfTurn(double u) { return 3.141592653589793 * std::clamp(u, 0.0, 1.0); }

double Time(std::size_t frame) { return static_cast<double>(frame) / kRate; }

// Band-pass biquad with a constant 0 dB peak, recomputed when its centre moves.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Set replaces the coefficients but keeps the filter's memory, so the centre can move
    // mid-sound without a restart. The cap at 0.45 of the rate stays below the half where the
    // formula breaks down. A larger q narrows the band: at a quarter of the rate and q 5, alpha is
    // 0.1 and b0 is 0.1 / 1.1, about 0.091.
    void Set(double hz, double q) {
        const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

// Returns at least one frame, so generators do not return an empty buffer. Seconds must not be
// negative: a negative count would wrap to a huge size.
std::size_t Frames(double seconds) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * kRate)));
}

Buffer Silence(double seconds) { return Buffer(Frames(seconds), 0.0); }

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 and 60 about 261.6.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Noise::Next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Brings a 32-bit state into -1 up to just below 1; 2147483648 gives 0. A state of zero would
    // stay zero under the shifts above.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

// The phase counts whole turns, not radians. The frequency does not move the wave; it decides
// which partials of the soft waves stay. At 2000 Hz the square keeps partials 1 and 3, since the
// fifth lands exactly on the limit. The triangle starts at its lowest point, -1, where the other
// waves start at 0.
double WaveAt(Wave wave, double phase, double hz) {
    const double x = kTwoPi * phase;
    switch (wave) {
        case Wave::Sine:
            return std::sin(x);
        case Wave::Triangle: {
            const double p = phase - std::floor(phase);
            return 1.0 - 4.0 * std::abs(p - 0.5);
        }
        case Wave::SoftSquare: {
            double sum = 0;
            for (int k = 1; k <= 7; k += 2)
                if (k * hz < kHarmonicLimitHz) sum += std::sin(k * x) / k;
            return sum * 0.95;
        }
        case Wave::SoftSaw: {
            double sum = 0;
            for (int k = 1; k <= 6; ++k)
                if (k * hz < kHarmonicLimitHz) sum += std::sin(k * x) / k;
            return sum * 0.6;
        }
    }
    return 0;
}

Buffer Sweep(double seconds, double f0, double f1, Wave wave, double attack, double tau) {
    Buffer out(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Glides by equal ratios, which the ear hears as even: from 200 to 800 Hz the halfway
        // point is 400. Both ends must be above zero.
        const double hz = f0 * std::pow(f1 / f0, t / seconds);
        const double env = (attack > 0 ? std::min(1.0, t / attack) : 1.0) * (tau > 0 ? std::exp(-t / tau) : 1.0);
        out[i] = WaveAt(wave, phase, hz) * env;
        // The phase is summed step by step because the frequency moves; frequency times time would
        // give the wrong pitch during a glide.
        phase += hz / kRate;
    }
    FadeEdges(out, 0.0, std::min(0.01, seconds * 0.2));
    return out;
}

Buffer Note(double seconds, double hz, Wave wave, double attack, double release, double vibratoHz,
            double vibratoDepth) {
    Buffer out(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // Falls to zero at the note's end, which is why no edge fade follows: with 1 second and a
        // release of 0.2, the factor at 0.9 is 0.5. A release of 0 leaves the end uncut.
        if (release > 0) env *= std::clamp((seconds - t) / release, 0.0, 1.0);
        // The vibrato comes in gently, as a singer's or a flute's does.
        const double depth = vibratoDepth * std::min(1.0, t / 0.3);
        const double f = hz * (1.0 + depth * std::sin(kTwoPi * vibratoHz * t));
        out[i] = WaveAt(wave, phase, f) * env;
        phase += f / kRate;
    }
    return out;
}

Buffer Bell(double seconds, double hz, double ratio, double index, double tau) {
    Buffer out(Frames(seconds));
    const double modHz = hz * ratio;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The modulation dies away faster than the loudness, so the strike is rich in overtones
        // and the ring ends close to a pure sine. A modulator at or above the limit is dropped,
        // leaving the plain sine.
        const double brightness = index * std::exp(-t / (tau * 0.35));
        const double mod = modHz < kHarmonicLimitHz ? brightness * std::sin(kTwoPi * modHz * t) : 0.0;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / tau);
        out[i] = std::sin(kTwoPi * hz * t + mod) * env;
    }
    FadeEdges(out, 0.0, std::min(0.05, seconds * 0.2));
    return out;
}

// A plucked string: a delay line filled with noise is read round and round, and each trip is
// smoothed and damped a little. The noise turns into a tone whose pitch is set by the length of
// the loop.
Buffer Pluck(double seconds, double hz, double brightness, std::uint32_t seed) {
    Buffer out(Frames(seconds));
    const double period = static_cast<double>(kRate) / hz;
    // The loop is the delay line, an averaging filter (reading s samples ahead) and an
    // all-pass that adds the missing fraction of a sample. Both filters' delays depend on the
    // frequency, so they are measured at the note's own frequency: the string is in tune even
    // at high notes whose period is a few dozen samples.
    const double s = 0.5 - 0.35 * std::clamp(brightness, 0.0, 1.0);
    const double w = kTwoPi * hz / kRate;
    const std::complex<double> averaging = (1.0 - s) + s * std::polar(1.0, w);
    const double averagingDelay = -std::arg(averaging) / w;  // negative: it reads ahead
    // Taking 0.1 off before rounding down leaves the all-pass a delay between 0.1 and 1.1 samples,
    // away from zero, which its coefficient range cannot reach. With a period of 100 and an
    // averaging delay of -0.3, the length is 100 and the rest 0.3.
    const int length = std::max(2, static_cast<int>(std::floor(period - averagingDelay - 0.1)));
    const double wanted = period - averagingDelay - length;  // what the all-pass must add
    const auto allPassDelay = [w](double coefficient) {
        const std::complex<double> z = std::polar(1.0, -w);
        return -std::arg((coefficient + z) / (1.0 + coefficient * z)) / w;
    };
    double low = -0.99, high = 0.99;  // the delay falls as the coefficient grows
    // Halves the bracket until it is as narrow as a double can tell apart.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (allPassDelay(mid) > wanted ? low : high) = mid;
    }
    const double c = 0.5 * (low + high);
    // Each sample goes round the loop once per period: fade by 60 dB over the note.
    const double damping = std::exp(std::log(0.001) * period / (kRate * seconds));

    Buffer line(static_cast<std::size_t>(length));
    Noise noise(seed);
    double smooth = 0;
    // Smooths the noise before it enters the string: brightness 0 gives a soft 0.15, 1 a nearly
    // raw 0.95.
    const double excitationPole = 0.15 + 0.8 * brightness;
    for (double& v : line) {
        smooth += excitationPole * (noise.Next() - smooth);
        v = smooth;
    }
    // The averaging filter does not weaken a constant offset, so one left in the line would
    // outlast the tone.
    double mean = 0;
    for (double v : line) mean += v;
    mean /= static_cast<double>(line.size());
    for (double& v : line) v -= mean;

    std::size_t index = 0;
    double apX = 0, apY = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double current = line[index];
        // The slot ahead still holds the previous trip's sample, which is why the filter can read
        // ahead. The current slot must be read before it is overwritten below.
        const double next = line[(index + 1) % line.size()];
        out[i] = current;
        // In a note of 100 periods the damping is the hundredth root of 0.001, about 0.933 per
        // trip.
        const double averaged = damping * ((1 - s) * current + s * next);
        const double allPassed = c * averaged + apX - c * apY;
        apX = averaged;
        apY = allPassed;
        line[index] = allPassed;
        index = (index + 1) % line.size();
    }
    FadeEdges(out, 0.001, std::min(0.05, seconds * 0.2));
    return out;
}

Buffer Voice(double seconds, double hz, double rise, double formant1, double formant2) {
    Buffer out(Frames(seconds));
    BandPass first, second;
    // The formants stay put while the pitch moves, as a mouth holding one vowel, so the filters
    // are set once.
    first.Set(formant1, 5.0);
    second.Set(formant2, 7.0);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double u = t / seconds;
        // Up towards the end, with a small drop on the last part: "hm?".
        const double contour = u < 0.75 ? std::sin(u / 0.75 * kTwoPi / 4) : 1.0 - (u - 0.75) * 0.6;
        // With 200 Hz and a rise of 0.5, the pitch climbs to 300 at three quarters and ends at
        // 285.
        const double f = hz * (1.0 + rise * contour);
        double source = 0;
        for (int k = 1; k <= 40 && k * f < 9000.0; ++k) source += std::sin(kTwoPi * k * phase) / k;
        phase += f / kRate;
        // Dropping whole turns changes no partial, as k times a whole turn is still whole, and
        // keeps the phase precise.
        if (phase > 1e6) phase -= std::floor(phase);
        const double env = std::pow(std::sin(HalfTurn(u)), 0.8);
        out[i] = (first.Step(source) + 0.7 * second.Step(source) + 0.04 * source) * env;
    }
    return out;
}

// lowHz and highHz are where the band's centre starts and ends, not its edges, and the width comes
// from q. The centre is updated every 16 samples to save the trigonometry; frame 0 is included, so
// the filter is set before its first step.
Buffer NoiseBand(double seconds, double lowHz, double highHz, double q, double tau, std::uint32_t seed) {
    Buffer out(Frames(seconds));
    Noise noise(seed);
    BandPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        if (i % 16 == 0) filter.Set(lowHz * std::pow(highHz / lowHz, t / seconds), q);
        const double env = tau > 0 ? std::exp(-t / tau) : 1.0;
        out[i] = filter.Step(noise.Next()) * env;
    }
    FadeEdges(out, 0.0005, std::min(0.01, seconds * 0.2));
    return out;
}

// Each output moves a fixed share of the way towards the input; a higher cutoff means a larger
// share. The filter starts from 0.
void LowPass(Buffer& buffer, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
    double y = 0;
    for (double& v : buffer) {
        y += a * (v - y);
        v = y;
    }
}

// Subtracts what the same one-pole low-pass would keep, so a constant offset fades out.
void HighPass(Buffer& buffer, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
    double low = 0;
    for (double& v : buffer) {
        low += a * (v - low);
        v -= low;
    }
}

void Gain(Buffer& buffer, double gain) {
    for (double& v : buffer) v *= gain;
}

// The envelope is called with the time in seconds, not the sample index.
void Shape(Buffer& buffer, const std::function<double(double)>& envelope) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] *= envelope(Time(i));
}

// The outermost samples become exactly 0: a fade of 4 frames scales by 0, 0.25, 0.5 and 0.75.
// Fades are capped at the buffer's length, and where they overlap both factors apply. A length of
// 0 skips its loop and so the division.
void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds) {
    const std::size_t n = buffer.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(inSeconds * kRate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i) buffer[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

void Normalize(Buffer& buffer, double peak) {
    double loudest = 0;
    for (double v : buffer) loudest = std::max(loudest, std::abs(v));
    // A silent buffer has no peak to divide by and stays as it is.
    if (loudest > 0) Gain(buffer, peak / loudest);
}

void TrimTail(Buffer& buffer, double threshold) {
    double loudest = 0;
    for (double v : buffer) loudest = std::max(loudest, std::abs(v));
    // The threshold is a share of the loudest sample, not a level. In a silent buffer nothing lies
    // below 0, so no frames are cut.
    const double floor = loudest * threshold;
    std::size_t end = buffer.size();
    while (end > 1 && std::abs(buffer[end - 1]) < floor) --end;
    // Keeps up to 20 ms beyond the last loud sample for the fade below to use up.
    buffer.resize(std::min(buffer.size(), end + Frames(0.02)));
    FadeEdges(buffer, 0.0, 0.02);
}

// Grows the target to hold the whole source, and a negative time counts as 0.
void MixAt(Buffer& target, const Buffer& source, double atSeconds, double gain) {
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, atSeconds) * kRate));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0);
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void MixWrapped(Buffer& target, const Buffer& source, double atSeconds, double gain) {
    if (target.empty()) return;
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, atSeconds) * kRate));
    // What runs past the end lands at the start: in a target of 100 frames, 30 frames placed at 90
    // fill 90 to 99 and then 0 to 19. The length, and so the loop, stays the same.
    for (std::size_t i = 0; i < source.size(); ++i) target[(start + i) % target.size()] += source[i] * gain;
}

Buffer Reverb(const Buffer& dry, double wet, double roomSize, bool loop) {
    // The delays are in samples and differ so that the echoes of the lines seldom coincide.
    static constexpr std::array<int, 4> kCombs{557, 593, 641, 677};
    static constexpr std::array<int, 2> kAllPasses{225, 341};
    // Stays between 0.70 and 0.88; at 1 or more the combs would never die away.
    const double feedback = 0.70 + 0.18 * std::clamp(roomSize, 0.0, 1.0);
    const double damp = 0.35;

    // A loop runs twice and keeps the second pass: by then the room is full, and the first
    // pass's tail is what rings over the seam.
    const std::size_t n = dry.size();
    // A single sound gets 1.5 seconds more for its tail, so the result is longer than the input; a
    // loop keeps its length.
    const std::size_t total = loop ? 2 * n : n + Frames(1.5);
    std::vector<Buffer> combs;
    for (int d : kCombs) combs.emplace_back(static_cast<std::size_t>(d), 0.0);
    std::vector<Buffer> passes;
    for (int d : kAllPasses) passes.emplace_back(static_cast<std::size_t>(d), 0.0);
    std::array<std::size_t, 4> ci{};
    std::array<std::size_t, 2> ai{};
    std::array<double, 4> store{};

    Buffer out(loop ? n : total, 0.0);
    for (std::size_t i = 0; i < total; ++i) {
        const double x = loop ? dry[i % n] : (i < n ? dry[i] : 0.0);
        double sum = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            Buffer& line = combs[c];
            const double y = line[ci[c]];
            // Smooths what is fed back, so high tones die sooner than low ones, as in a real room.
            store[c] = y * (1 - damp) + store[c] * damp;
            // Written after the old sample was read, which makes the delay one full line. The
            // quarter shares the input among the four combs.
            line[ci[c]] = x * 0.25 + store[c] * feedback;
            ci[c] = (ci[c] + 1) % line.size();
            sum += y;
        }
        // The two passes run one after the other and smear the comb echoes into a denser tail.
        for (std::size_t a = 0; a < passes.size(); ++a) {
            Buffer& line = passes[a];
            const double delayed = line[ai[a]];
            const double y = -sum + delayed;
            line[ai[a]] = sum + delayed * 0.5;
            ai[a] = (ai[a] + 1) % line.size();
            sum = y;
        }
        const double mixed = x * (1 - wet) + sum * wet;
        if (loop) {
            if (i >= n) out[i - n] = mixed;
        } else {
            out[i] = mixed;
        }
    }
    return out;
}

}  // namespace Synth
