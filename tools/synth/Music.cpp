// The two music loops: gentle, unhurried pieces that sit under the game without asking for
// attention. Notes are placed on a circular buffer, so whatever rings past the end of the loop
// (long notes, plucked strings, the room) comes round into its start and the seam is silent.
#include <cmath>
#include <vector>

#include "tools/synth/Sounds.h"

namespace Synth {

namespace {

// Renders each loop from a table of chords and melody notes. Garden and Meadow fill in a Piece,
// create a silent buffer exactly as long as its bars, and let the Add functions lay one part each
// on top. Every part turns bar and beat into seconds and places its notes with MixWrapped, which
// wraps at the buffer's length, so that length must be set before any part is added. Master comes
// last, adding the room and setting the level, so the gains given to the parts only balance them
// against each other.
struct Chord {
    double root;                // bass note (MIDI)
    std::vector<double> tones;  // the pad's voices (MIDI)
};

// Both times are in beats, not seconds, and may be fractions: {3.5, 76, 0.5} is the last half beat
// of a four-beat bar.
struct MelodyNote {
    double beat;   // from the start of its bar
    double midi;
    double beats;  // length
};

// The two lists run in parallel: melody[b] plays over bars[b]. AddArpeggio reads three tones from
// each chord, so a piece that uses it needs at least that many.
struct Piece {
    double bpm;
    int beatsPerBar;
    std::vector<Chord> bars;
    std::vector<std::vector<MelodyNote>> melody;  // one list per bar
};

// Four beats at 84 bpm give about 2.857 s, three at 96 bpm give 1.875 s.
double BarSeconds(const Piece& piece) { return piece.beatsPerBar * 60.0 / piece.bpm; }

void AddPad(Buffer& out, const Piece& piece, double gain) {
    const double bar = BarSeconds(piece);
    for (std::size_t b = 0; b < piece.bars.size(); ++b)
        for (double tone : piece.bars[b].tones) {
            // Held 0.6 s past the bar, the same as the release, so a chord fades out while the
            // next one swells in. The last bar's overhang wraps into the first.
            Buffer voice = Note(bar + 0.6, MidiToHz(tone), Wave::Sine, 0.35, 0.6);
            MixAt(voice, Note(bar + 0.6, MidiToHz(tone + 12), Wave::Triangle, 0.5, 0.6), 0, 0.12);
            LowPass(voice, 1400);
            MixWrapped(out, voice, b * bar, gain);
        }
}

// The beats count from 0 within the bar, so {0, 2} means the first and third.
void AddBass(Buffer& out, const Piece& piece, const std::vector<int>& beats, double gain) {
    const double beat = 60.0 / piece.bpm;
    const double bar = BarSeconds(piece);
    std::uint32_t seed = 500;
    for (std::size_t b = 0; b < piece.bars.size(); ++b)
        for (int at : beats) {
            const double hz = MidiToHz(piece.bars[b].root);
            // A new seed for each pluck keeps repeated notes from sounding identical, and the
            // fixed starting value keeps the loop repeatable.
            Buffer note = Pluck(1.4, hz, 0.25, seed++);
            // A plain sine at the same pitch gives the note a steady low body under the pluck.
            MixAt(note, Note(1.0, hz, Wave::Sine, 0.01, 0.8), 0, 0.5);
            LowPass(note, 900);
            MixWrapped(out, note, b * bar + at * beat, gain);
        }
}

void AddArpeggio(Buffer& out, const Piece& piece, double gain) {
    const double eighth = 30.0 / piece.bpm;
    const double bar = BarSeconds(piece);
    static const int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    std::uint32_t seed = 900;
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        const auto& tones = piece.bars[b].tones;
        for (int step = 0; step < piece.beatsPerBar * 2; ++step) {
            const int index = kPattern[step % 8];
            // Index 3 stands for the first tone an octave up, making four steps out of three
            // tones. Everything is then raised another octave: {57, 60, 65} plays 69, 72, 77, 81,
            // 77, 72, 77, 81.
            const double midi = (index < 3 ? tones[static_cast<std::size_t>(index)] : tones[0] + 12) + 12;
            const double accent = step % 2 == 0 ? 1.0 : 0.7;
            Buffer note = Pluck(0.9, MidiToHz(midi), 0.3, seed++);
            LowPass(note, 2800);
            MixWrapped(out, note, b * bar + step * eighth, gain * accent);
        }
    }
}

void AddStrums(Buffer& out, const Piece& piece, const std::vector<int>& beats, double gain) {
    const double beat = 60.0 / piece.bpm;
    const double bar = BarSeconds(piece);
    std::uint32_t seed = 1300;
    for (std::size_t b = 0; b < piece.bars.size(); ++b)
        for (int at : beats)
            for (std::size_t v = 0; v < piece.bars[b].tones.size(); ++v) {
                const double midi = piece.bars[b].tones[v] + 12;
                // Each string starts 18 ms after the one before, so three tones spread over 36 ms
                // like a hand crossing them.
                MixWrapped(out, Pluck(0.7, MidiToHz(midi), 0.35, seed++), b * bar + at * beat + 0.018 * v, gain);
            }
}

void AddFluteMelody(Buffer& out, const Piece& piece, double gain) {
    const double beat = 60.0 / piece.bpm;
    const double bar = BarSeconds(piece);
    for (std::size_t b = 0; b < piece.melody.size(); ++b)
        for (const MelodyNote& n : piece.melody[b]) {
            const double hz = MidiToHz(n.midi);
            // The extra 0.2 s lets a note's release overlap the start of the next, for a joined
            // line.
            const double seconds = n.beats * beat + 0.2;
            Buffer note = Note(seconds, hz, Wave::Sine, 0.05, 0.22, 5.0, 0.004);
            // Uses the same vibrato as the sine so that both layers waver together and sound like
            // one instrument.
            MixAt(note, Note(seconds, hz, Wave::Triangle, 0.06, 0.22, 5.0, 0.004), 0, 0.18);
            MixAt(note, Bell(seconds + 0.4, hz * 2, 1.0, 0.3, 0.25), 0, 0.05);
            MixWrapped(out, note, b * bar + n.beat * beat, gain);
        }
}

// Ignores the written length: every note is struck and rings for up to 1.8 s, so a one-beat note
// (0.625 s at 96 bpm) sounds on under those that follow.
void AddMusicBoxMelody(Buffer& out, const Piece& piece, double gain) {
    const double beat = 60.0 / piece.bpm;
    const double bar = BarSeconds(piece);
    for (std::size_t b = 0; b < piece.melody.size(); ++b)
        for (const MelodyNote& n : piece.melody[b]) {
            const double hz = MidiToHz(n.midi);
            Buffer note = Bell(1.8, hz, 3.5, 0.9, 0.55);
            MixAt(note, Bell(1.8, hz, 1.0, 0.6, 0.7), 0, 0.4);
            MixWrapped(out, note, b * bar + n.beat * beat, gain);
        }
}

void AddShaker(Buffer& out, const Piece& piece, double gain) {
    const double eighth = 30.0 / piece.bpm;
    // Counts eighths over the whole piece, not per bar: 8 bars of 4 beats give 64 steps and 32
    // hits.
    const int steps = static_cast<int>(piece.bars.size()) * piece.beatsPerBar * 2;
    for (int s = 0; s < steps; ++s) {
        if (s % 2 == 0) continue;  // off-beats only
        Buffer hit = NoiseBand(0.05, 6000, 7000, 1.2, 0.012, 2000 + static_cast<std::uint32_t>(s));
        MixWrapped(out, hit, s * eighth, gain);
    }
}

Buffer Master(Buffer dry, double wet) {
    // Loop is on, so the room's tail at the end carries over into the start.
    Buffer wetMix = Reverb(dry, wet, 0.75, true);
    HighPass(wetMix, 30);
    // Done last, since the reverb and filter change the level. The 0.45 peak is below that of the
    // effects, which use 0.5 to 0.7.
    Normalize(wetMix, 0.45);
    return wetMix;
}

// F major, 4/4, a walk in the garden.
Buffer Garden() {
    Piece piece;
    piece.bpm = 84;
    piece.beatsPerBar = 4;
    // The tones are inverted to stay between 55 and 65, so voices move by small steps from chord
    // to chord, while the root goes to the bass alone.
    piece.bars = {
        {41, {57, 60, 65}},  // F
        {38, {57, 62, 65}},  // Dm
        {34, {58, 62, 65}},  // Bb
        {36, {55, 60, 64}},  // C
        {41, {57, 60, 65}},  // F
        {33, {57, 60, 64}},  // Am
        {34, {58, 62, 65}},  // Bb
        {36, {55, 60, 64}},  // C
    };
    // The lengths in each bar add up to its four beats, as in 1 + 1 + 1.5 + 0.5.
    piece.melody = {
        {{0, 69, 1}, {1, 72, 1}, {2, 77, 1.5}, {3.5, 76, 0.5}},
        {{0, 74, 1.5}, {1.5, 72, 0.5}, {2, 69, 2}},
        {{0, 70, 1}, {1, 74, 1}, {2, 77, 1}, {3, 74, 1}},
        {{0, 72, 1.5}, {1.5, 74, 0.5}, {2, 76, 1}, {3, 79, 1}},
        {{0, 81, 1.5}, {1.5, 79, 0.5}, {2, 77, 1}, {3, 72, 1}},
        {{0, 76, 1}, {1, 72, 1}, {2, 69, 2}},
        {{0, 74, 1}, {1, 77, 1}, {2, 74, 1}, {3, 70, 1}},
        {{0, 72, 2}, {2, 76, 1}, {3, 67, 1}},
    };
    // 8 bars of about 2.857 s make a loop of roughly 22.9 s.
    Buffer out = Silence(piece.bars.size() * BarSeconds(piece));
    AddPad(out, piece, 0.05);
    AddBass(out, piece, {0, 2}, 0.28);
    AddArpeggio(out, piece, 0.09);
    AddFluteMelody(out, piece, 0.2);
    AddShaker(out, piece, 0.018);
    return Master(out, 0.28);
}

// G major, 3/4, a slow waltz in a meadow.
Buffer Meadow() {
    Piece piece;
    piece.bpm = 96;
    piece.beatsPerBar = 3;
    piece.bars = {
        {43, {55, 59, 62}},  // G
        {40, {55, 59, 64}},  // Em
        {36, {55, 60, 64}},  // C
        {38, {54, 57, 62}},  // D
        {43, {55, 59, 62}},  // G
        {35, {54, 59, 62}},  // Bm
        {36, {55, 60, 64}},  // C
        {38, {54, 57, 62}},  // D
        {36, {55, 60, 64}},  // C
        {43, {55, 59, 62}},  // G
        {33, {57, 60, 64}},  // Am
        {38, {54, 57, 62}},  // D
    };
    piece.melody = {
        {{0, 74, 1}, {1, 79, 1}, {2, 71, 1}},
        {{0, 76, 2}, {2, 67, 1}},
        {{0, 72, 1}, {1, 76, 1}, {2, 79, 1}},
        {{0, 78, 2}, {2, 74, 1}},
        {{0, 71, 1}, {1, 74, 1}, {2, 79, 1}},
        {{0, 78, 1.5}, {1.5, 74, 0.5}, {2, 71, 1}},
        {{0, 76, 1}, {1, 72, 1}, {2, 76, 1}},
        {{0, 74, 3}},
        {{0, 76, 1}, {1, 79, 1}, {2, 76, 1}},
        {{0, 74, 1}, {1, 71, 1}, {2, 67, 1}},
        {{0, 69, 1}, {1, 72, 1}, {2, 76, 1}},
        {{0, 78, 1}, {1, 76, 1}, {2, 74, 1}},
    };
    Buffer out = Silence(piece.bars.size() * BarSeconds(piece));
    AddPad(out, piece, 0.045);
    // Bass on the first beat and strums on the other two make the waltz pattern.
    AddBass(out, piece, {0}, 0.3);
    AddStrums(out, piece, {1, 2}, 0.05);
    AddMusicBoxMelody(out, piece, 0.22);
    return Master(out, 0.3);
}

}  // namespace

// Both loops are rendered in full on each call, and nothing is kept between calls.
std::vector<MusicLoop> MakeMusic() { return {{"Music_Garden", Garden()}, {"Music_Meadow", Meadow()}}; }

}  // namespace Synth
