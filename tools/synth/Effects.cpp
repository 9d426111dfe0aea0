// The 24 sound effects. Each is short, soft at the edges and pitched so that the ones heard
// together (a grab then a release, a find then a coin) sit well side by side: the chimes use
// notes of C major, the interface ticks stay small and high, the world sounds rounder and lower.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/synth/Sounds.h"

namespace Synth {

namespace {

// Builds each effect by layering short synthesized sources and handing them back as finished
// clips. MakeEffect looks the id up in a table of recipes; a recipe mixes sweeps, bells, notes and
// noise into one buffer with MixAt, in most cases passes it through Room, and ends in Finish.
// Finish trims first, because that decides where the end fade falls, and normalizes last, so the
// fades cannot pull the peak below its target. Layer gains therefore set only the balance inside a
// clip, while the peak passed to Finish sets its loudness. Noise seeds are fixed numbers, so
// changing one changes the clip.
Buffer Finish(Buffer b, double peak = 0.7) {
    TrimTail(b, 0.003);
    FadeEdges(b, 0.0008, 0.015);
    Normalize(b, peak);
    return b;
}

// Loop is off because an effect plays once: its tail must not ring into its own start, as it does
// in the music.
Buffer Room(const Buffer& dry, double wet, double size) { return Reverb(dry, wet, size, false); }

// Returned without Finish so that it can serve as a layer: UiClick finishes it as it is,
// CheckmarkShowsUp turns it down and adds bells. Both sweeps sag slightly in pitch, so 1850 Hz
// ends at 1702 Hz, with a quieter body an octave below.
Buffer Tick(double hz, std::uint32_t seed) {
    Buffer b = Sweep(0.045, hz, hz * 0.92, Wave::Sine, 0.0005, 0.007);
    MixAt(b, Sweep(0.05, hz * 0.5, hz * 0.45, Wave::Sine, 0.001, 0.012), 0, 0.5);
    MixAt(b, NoiseBand(0.008, 3000, 5000, 1.2, 0.0015, seed), 0, 0.35);
    return b;
}

Buffer UiClick(double hz, std::uint32_t seed) { return Finish(Tick(hz, seed), 0.6); }

Buffer UiPopup() {
    Buffer b = Sweep(0.17, 380, 900, Wave::Sine, 0.006, 0.07);
    // Both ends are double those of the main sweep, so this layer stays exactly an octave above it
    // throughout the glide.
    MixAt(b, Sweep(0.17, 760, 1800, Wave::Sine, 0.006, 0.05), 0, 0.25);
    // Starts at 0.05 s and lasts 0.35 s, so MixAt grows the 0.17 s buffer to 0.4 s.
    MixAt(b, Bell(0.35, 1760, 2.0, 0.6, 0.09), 0.05, 0.18);
    return Finish(Room(b, 0.15, 0.3));
}

Buffer UiError() {
    Buffer first = Note(0.13, MidiToHz(63), Wave::SoftSquare, 0.004, 0.04);
    // Note has an attack and a release but holds its level between them, so the decay of a struck
    // sound is multiplied in here.
    Shape(first, [](double t) { return std::exp(-t / 0.1); });
    Buffer second = Note(0.24, MidiToHz(58), Wave::SoftSquare, 0.004, 0.08);
    Shape(second, [](double t) { return std::exp(-t / 0.12); });
    Buffer b;
    MixAt(b, first, 0);
    // Enters exactly when the 0.13 s first note ends, five semitones lower. The low-pass comes
    // after both are mixed, so they share one tone colour.
    MixAt(b, second, 0.13);
    LowPass(b, 2200);
    return Finish(Room(b, 0.1, 0.3), 0.6);
}

// The pitch glides up from f0 to f1, the reverse of EntityRelease. The octave layer dies sooner
// (0.03 against 0.045 s), so the sound loses its brightness as it fades.
Buffer EntityGrab(double f0, double f1, std::uint32_t seed) {
    Buffer b = Sweep(0.1, f0, f1, Wave::Sine, 0.003, 0.045);
    MixAt(b, Sweep(0.1, f0 * 2, f1 * 2, Wave::Sine, 0.003, 0.03), 0, 0.2);
    MixAt(b, NoiseBand(0.012, 1500, 2500, 1.5, 0.004, seed), 0, 0.3);
    return Finish(b);
}

Buffer EntityRelease(double f0, double f1, std::uint32_t seed) {
    Buffer b = Sweep(0.12, f0, f1, Wave::Sine, 0.002, 0.05);
    // This thump ignores f0 and f1, so the variants differ in their glide but land with the same
    // weight.
    MixAt(b, Sweep(0.1, 140, 90, Wave::Sine, 0.002, 0.03), 0, 0.6);
    MixAt(b, NoiseBand(0.02, 300, 600, 1.0, 0.008, seed), 0, 0.25);
    return Finish(b);
}

Buffer EntityGrabCancel() {
    Buffer b = Sweep(0.09, 620, 540, Wave::Sine, 0.003, 0.05);
    // Begins where the first sweep stops, at 0.09 s, and just under its final 540 Hz, so the two
    // read as one falling gesture of 0.26 s.
    MixAt(b, Sweep(0.17, 520, 290, Wave::Triangle, 0.004, 0.07), 0.09, 0.9);
    LowPass(b, 3000);
    return Finish(b, 0.6);
}

// Rises where UiRelease falls, and both share a peak of 0.5, so change the two together to keep
// them a pair.
Buffer UiGrab() {
    Buffer b = Sweep(0.05, 1250, 1650, Wave::Sine, 0.001, 0.015);
    MixAt(b, NoiseBand(0.006, 3500, 5000, 1.5, 0.0015, 71), 0, 0.25);
    return Finish(b, 0.5);
}

Buffer UiRelease() {
    Buffer b = Sweep(0.06, 1550, 1100, Wave::Sine, 0.001, 0.018);
    MixAt(b, NoiseBand(0.006, 3000, 4000, 1.5, 0.0015, 72), 0, 0.2);
    return Finish(b, 0.5);
}

// Left unfinished because SnapFlash places two of these 75 ms apart. The seed gives each its own
// noise, so the second is not a plain copy of the first.
Buffer ShutterClick(std::uint32_t seed) {
    Buffer b = NoiseBand(0.03, 2500, 3500, 2.0, 0.006, seed);
    MixAt(b, Sweep(0.04, 220, 160, Wave::Sine, 0.0005, 0.01), 0, 0.5);
    return b;
}

Buffer SnapFlash() {
    Buffer b;
    MixAt(b, ShutterClick(91), 0);
    MixAt(b, ShutterClick(92), 0.075, 0.8);
    MixAt(b, Sweep(0.35, 1800, 4200, Wave::Sine, 0.05, 0.15), 0.09, 0.1);
    return Finish(Room(b, 0.12, 0.2));
}

Buffer SnapCompleted() {
    Buffer b;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double hz = MidiToHz(notes[i]);
        // Each note is two bells: a long one with ratio 1 for the body and a short one with ratio
        // 3 for the strike.
        MixAt(b, Bell(1.0, hz, 1.0, 1.2, 0.35), 0.09 * i, 0.5);
        MixAt(b, Bell(0.6, hz, 3.0, 0.5, 0.15), 0.09 * i, 0.15);
    }
    // The chord enters at 0.36 s, one 0.09 s step after the fourth bell at 0.27 s, so it lands in
    // time with the run.
    for (double n : {72.0, 76.0, 79.0}) MixAt(b, Note(0.9, MidiToHz(n), Wave::Sine, 0.02, 0.7), 0.36, 0.18);
    return Finish(Room(b, 0.3, 0.6));
}

Buffer HiddenFound() {
    Buffer b;
    MixAt(b, Bell(1.0, MidiToHz(81), 3.5, 1.0, 0.4), 0, 0.6);
    MixAt(b, Bell(1.0, MidiToHz(88), 3.5, 1.0, 0.4), 0.07, 0.5);
    const double sparkle[] = {93, 96, 98, 100, 98, 100, 103, 100, 98, 103, 100, 105};
    for (int i = 0; i < 12; ++i) {
        // Falls from 0.25 to 0.063 over the twelve notes. From a sixteenth note on (i = 15) it
        // would be negative and flip the wave instead of fading it.
        const double gain = 0.25 - 0.017 * i;
        MixAt(b, Bell(0.25, MidiToHz(sparkle[i]), 2.0, 0.5, 0.06), 0.12 + 0.045 * i, gain);
    }
    return Finish(Room(b, 0.3, 0.6));
}

Buffer CheckmarkShowsUp() {
    Buffer b = Tick(2400, 121);
    // Runs before the bells are mixed in, so it softens only the tick.
    Gain(b, 0.3);
    MixAt(b, Bell(0.3, MidiToHz(88), 2.0, 0.8, 0.12), 0, 0.6);
    MixAt(b, Bell(0.45, MidiToHz(95), 2.0, 0.8, 0.15), 0.08, 0.55);
    return Finish(Room(b, 0.15, 0.3));
}

Buffer ConfettiShoot() {
    Buffer b = NoiseBand(0.08, 900, 500, 0.8, 0.02, 131);
    MixAt(b, Sweep(0.08, 130, 70, Wave::Sine, 0.001, 0.025), 0, 0.9);
    MixAt(b, Sweep(0.3, 500, 1600, Wave::Triangle, 0.02, 0.15), 0.02, 0.22);
    // Two draws are taken per pop, first time and then pitch. Adding or reordering draws changes
    // every pop that follows.
    Noise when(132);
    for (int k = 0; k < 28; ++k) {
        const double u = 0.5 * (when.Next() + 1.0);
        // The power above 1 crowds the pops toward the start: u = 0.5 gives t of about 0.30 s, not
        // the midpoint 0.415 s. The range is 0.08 to 0.75 s.
        const double t = 0.08 + 0.67 * std::pow(u, 1.6);
        // Divides by 0.8, more than the 0.67 s spread, so even the latest pop keeps a gain of
        // about 0.08.
        const double gain = 0.5 * (1.0 - (t - 0.08) / 0.8);
        MixAt(b, NoiseBand(0.008, 3500, 5000, 3.0, 0.002, 200 + k), t, gain);
        MixAt(b, Bell(0.05, 2500 + 1500 * (0.5 * (when.Next() + 1.0)), 1.5, 0.3, 0.015), t, gain * 0.3);
    }
    return Finish(Room(b, 0.2, 0.4));
}

// Writes its samples directly, since the pitch wobbles while it drifts down, which Sweep's single
// glide cannot do. The wobble is 18 percent deep at first, 14 times a second, and fades out.
Buffer EntityPress() {
    Buffer b(Frames(0.32));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 300.0 * (1.0 + 0.18 * std::sin(kTwoPi * 14.0 * t) * std::exp(-t / 0.15)) * (1.0 - 0.1 * t);
        b[i] = (std::sin(kTwoPi * phase) + 0.2 * std::sin(2 * kTwoPi * phase)) * std::min(1.0, t / 0.003) *
               std::exp(-t / 0.12);
        // Phase, in cycles, is summed sample by sample because hz keeps changing. Computing it as
        // hz times t would bend the pitch by more than the formula above says.
        phase += hz / kRate;
    }
    return Finish(b, 0.6);
}

// The rise of 0.22 lifts a 250 Hz voice to about 305 Hz by its end.
Buffer CharacterClicked(double hz, double f1, double f2) {
    return Finish(Room(Voice(0.22, hz, 0.22, f1, f2), 0.1, 0.2), 0.6);
}

Buffer GachaLever() {
    Buffer b;
    for (int k = 0; k < 8; ++k) {
        // The power below 1 makes the clicks speed up: the first gap is about 82 ms, the last
        // about 33 ms. The 8.0 matters, since integer division would put every click at 0.
        const double t = 0.35 * std::pow(k / 8.0, 0.7);
        Buffer click = NoiseBand(0.012, 2200, 2800, 2.5, 0.003, 160 + k);
        MixAt(click, Sweep(0.02, 950, 900, Wave::Sine, 0.0005, 0.004), 0, 0.4);
        MixAt(b, click, t, 0.9);
    }
    Buffer clunk = Sweep(0.15, 110, 80, Wave::Sine, 0.001, 0.05);
    MixAt(clunk, NoiseBand(0.06, 600, 300, 0.9, 0.015, 170), 0, 0.5);
    MixAt(clunk, Bell(0.25, 520, 1.41, 0.6, 0.06), 0, 0.25);
    MixAt(b, clunk, 0.42);
    return Finish(Room(b, 0.12, 0.3));
}

Buffer GachaShuffle() {
    Buffer b = Silence(0.9);
    Noise random(180);
    for (int k = 0; k < 30; ++k) {
        // Times come in random order and tocks may overlap; MixAt adds, so neither matters. Time
        // is drawn before pitch, and swapping them gives another pattern.
        const double t = 0.85 * 0.5 * (random.Next() + 1.0);
        const double hz = 1200 + 1000 * 0.5 * (random.Next() + 1.0);
        Buffer tock = Sweep(0.03, hz, hz * 0.95, Wave::Sine, 0.0005, 0.006);
        MixAt(tock, NoiseBand(0.01, 2500, 3500, 2.0, 0.002, 300 + k), 0, 0.5);
        // Swells to 0.7 in the middle, at 0.45 s. The added 0.1 keeps tocks near the edges
        // audible.
        MixAt(b, tock, t, 0.6 * std::sin(3.14159 * std::min(1.0, t / 0.9)) + 0.1);
    }
    return Finish(Room(b, 0.1, 0.3), 0.6);
}

Buffer GachaDrop() {
    Buffer b;
    // A bounce dying out: the gaps of 0.19, 0.12, 0.08 and 0.05 s shrink by about a third each
    // time while the gains roughly halve. The two arrays are read in pairs by the loop of five.
    const double times[] = {0, 0.19, 0.31, 0.39, 0.44};
    const double gains[] = {1.0, 0.45, 0.25, 0.12, 0.06};
    for (int i = 0; i < 5; ++i) {
        Buffer knock = Sweep(0.12, 140, 95, Wave::Sine, 0.001, 0.04);
        MixAt(knock, Sweep(0.04, 760, 700, Wave::Sine, 0.0005, 0.012), 0, 0.5);
        MixAt(knock, NoiseBand(0.02, 1500, 1200, 1.5, 0.005, 190 + i), 0, 0.3);
        MixAt(b, knock, times[i], gains[i]);
    }
    return Finish(Room(b, 0.12, 0.3));
}

Buffer GachaOpenReward() {
    Buffer b;
    const double run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (int i = 0; i < 10; ++i) MixAt(b, Bell(0.6, MidiToHz(run[i]), 2.0, 0.7, 0.2), 0.045 * i, 0.35);
    for (double n : {60.0, 64.0, 67.0, 72.0}) MixAt(b, Note(1.3, MidiToHz(n), Wave::Sine, 0.08, 0.9), 0.2, 0.2);
    // The run's last bell starts at 0.405 s, so this higher one arrives as its final note.
    MixAt(b, Bell(1.2, MidiToHz(96), 3.0, 0.8, 0.45), 0.46, 0.3);
    Buffer air = NoiseBand(1.0, 3000, 6000, 1.0, 0.4, 210);
    MixAt(b, air, 0.1, 0.05);
    return Finish(Room(b, 0.35, 0.7));
}

Buffer ShopOpenItemPack() {
    // A tau of 0 turns off the built-in decay, leaving the swell below as the whole envelope.
    Buffer rip = NoiseBand(0.28, 500, 3200, 1.2, 0, 220);
    // The 0.28 must match the length above. The min and the slightly short 3.14159 keep the sine
    // from going negative, where a power of 1.5 would give NaN.
    Shape(rip, [](double t) { return std::pow(std::sin(3.14159 * std::min(1.0, t / 0.28)), 1.5); });
    Buffer b = rip;
    MixAt(b, Bell(0.6, MidiToHz(91), 2.0, 0.8, 0.22), 0.26, 0.5);
    MixAt(b, Bell(0.6, MidiToHz(96), 2.0, 0.6, 0.2), 0.33, 0.3);
    return Finish(Room(b, 0.2, 0.4));
}

Buffer FairyShowUp() {
    Buffer b;
    const double run[] = {84, 88, 91, 96, 100, 103, 100, 96};
    for (int i = 0; i < 8; ++i) MixAt(b, Bell(0.4, MidiToHz(run[i]), 2.0, 0.6, 0.12), 0.06 * i, 0.4);
    Buffer air = NoiseBand(0.9, 2000, 7000, 0.7, 0, 230);
    Shape(air, [](double t) { return std::pow(std::sin(3.14159 * std::min(1.0, t / 0.9)), 2); });
    HighPass(air, 1500);
    MixAt(b, air, 0, 0.08);
    return Finish(Room(b, 0.4, 0.8));
}

Buffer CoinEarned(double first, double second) {
    Buffer b = Note(0.075, MidiToHz(first), Wave::SoftSquare, 0.002, 0.01);
    Buffer tail = Note(0.34, MidiToHz(second), Wave::SoftSquare, 0.002, 0.3);
    Shape(tail, [](double t) { return std::exp(-t / 0.12); });
    // The second note starts as the first one's 0.075 s run out, and the bell an octave above it
    // starts at the same moment.
    MixAt(b, tail, 0.075);
    MixAt(b, Bell(0.4, MidiToHz(second + 12), 2.0, 0.5, 0.1), 0.075, 0.12);
    LowPass(b, 5000);
    return Finish(Room(b, 0.12, 0.3), 0.6);
}

Buffer TicketEarned() {
    Buffer b = NoiseBand(0.03, 3000, 4500, 1.5, 0.008, 240);
    Gain(b, 0.5);
    MixAt(b, Bell(0.4, MidiToHz(79), 1.0, 1.0, 0.15), 0.03, 0.6);
    MixAt(b, Bell(0.6, MidiToHz(86), 1.0, 1.0, 0.22), 0.13, 0.6);
    return Finish(Room(b, 0.15, 0.3));
}

// Filters each note on its own and returns it unfinished, as one voice of the fanfare.
Buffer Brass(double seconds, double midi, double release) {
    Buffer n = Note(seconds, MidiToHz(midi), Wave::SoftSaw, 0.02, release, 5.0, 0.004);
    LowPass(n, 2500);
    return n;
}

Buffer ObjectiveCompleted() {
    Buffer b;
    MixAt(b, Brass(0.1, 72, 0.03), 0.0, 0.6);
    MixAt(b, Brass(0.1, 76, 0.03), 0.11, 0.6);
    MixAt(b, Brass(0.1, 79, 0.03), 0.22, 0.6);
    // The short notes last 0.1 s and start 0.11 s apart, leaving a small gap between them. The
    // long note, the low chord and the top bell then all enter at 0.34 s.
    MixAt(b, Brass(0.75, 84, 0.45), 0.34, 0.7);
    for (double n : {60.0, 64.0, 67.0}) {
        Buffer low = Note(0.75, MidiToHz(n), Wave::SoftSaw, 0.03, 0.45);
        // Cut lower than the 2500 Hz of Brass, so the chord stays behind the melody.
        LowPass(low, 1500);
        MixAt(b, low, 0.34, 0.25);
    }
    MixAt(b, Bell(0.8, MidiToHz(96), 3.0, 0.6, 0.3), 0.34, 0.2);
    return Finish(Room(b, 0.3, 0.6));
}

}  // namespace

// The table is built on the first call and kept, but it holds functions, not sound: a clip is
// rendered when its id is asked for, and again on each further call. std::less<> lets find take
// the string_view without making a string. The order inside a returned list is the clips'
// numbering, so append new variants at the end.
std::vector<Buffer> MakeEffect(std::string_view id) {
    static const std::map<std::string, std::function<std::vector<Buffer>()>, std::less<>> kRecipes = {
        {"UI_Click", [] { return std::vector<Buffer>{UiClick(1850, 11), UiClick(2050, 12), UiClick(2300, 13)}; }},
        {"UI_Popup", [] { return std::vector<Buffer>{UiPopup()}; }},
        {"UI_Error", [] { return std::vector<Buffer>{UiError()}; }},
        {"Entity_Grab", [] { return std::vector<Buffer>{EntityGrab(260, 620, 41), EntityGrab(290, 700, 42)}; }},
        {"Entity_Release",
         [] { return std::vector<Buffer>{EntityRelease(560, 210, 51), EntityRelease(600, 240, 52)}; }},
        {"Entity_GrabCancel", [] { return std::vector<Buffer>{EntityGrabCancel()}; }},
        {"UI_Grab", [] { return std::vector<Buffer>{UiGrab()}; }},
        {"UI_Release", [] { return std::vector<Buffer>{UiRelease()}; }},
        {"Snap_Flash", [] { return std::vector<Buffer>{SnapFlash()}; }},
        {"Snap_Completed", [] { return std::vector<Buffer>{SnapCompleted()}; }},
        {"Hidden_Found", [] { return std::vector<Buffer>{HiddenFound()}; }},
        {"Checkmark_ShowsUp", [] { return std::vector<Buffer>{CheckmarkShowsUp()}; }},
        {"Confetti_Shoot", [] { return std::vector<Buffer>{ConfettiShoot()}; }},
        {"Entity_DefaultPressAnimation", [] { return std::vector<Buffer>{EntityPress()}; }},
        {"Character_Clicked",
         [] {
             return std::vector<Buffer>{CharacterClicked(250, 600, 1000), CharacterClicked(290, 700, 1200),
                                        CharacterClicked(330, 450, 1800)};
         }},
        {"Gacha_Lever", [] { return std::vector<Buffer>{GachaLever()}; }},
        {"Gacha_Shuffle", [] { return std::vector<Buffer>{GachaShuffle()}; }},
        {"Gacha_Drop", [] { return std::vector<Buffer>{GachaDrop()}; }},
        {"Gacha_OpenReward", [] { return std::vector<Buffer>{GachaOpenReward()}; }},
        {"Shop_OpenItemPack", [] { return std::vector<Buffer>{ShopOpenItemPack()}; }},
        {"Fairy_ShowUp", [] { return std::vector<Buffer>{FairyShowUp()}; }},
        {"Coin_Earned", [] { return std::vector<Buffer>{CoinEarned(83, 88), CoinEarned(84, 89)}; }},
        {"Ticket_Earned", [] { return std::vector<Buffer>{TicketEarned()}; }},
        {"Objective_Completed", [] { return std::vector<Buffer>{ObjectiveCompleted()}; }},
    };
    const auto it = kRecipes.find(id);
    return it == kRecipes.end() ? std::vector<Buffer>{} : it->second();
}

}  // namespace Synth
