#include "art/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/audio/Synth.h"

// Sections: the effects, the hit notes, the music loop, the public table.
// The building blocks (noise, filters, oscillators, envelopes, buffer
// helpers) are the engine's: platform/audio/Synth.h.

namespace kelvadi {

using namespace engine;

namespace {

using namespace engine::synth;

constexpr float kEffect = ClipSynth::kEffectPeak;

// ---------------------------------------------------------------- effects

// A button: a bright, very short tick with a breath of noise on its edge.
std::shared_ptr<AudioClip> Click() {
    Noise noise(0xC11Cu);
    LowPass lp(2500);
    auto s = Render(0.045, [&](double t) {
        const double n = noise.Next();
        const double hiss = (n - lp.Process(n)) * Strike(t, 0.0003, 0.0015);
        const double tick = std::sin(kTwoPi * 1900 * t) * Strike(t, 0.0005, 0.006) +
                            0.45 * std::sin(kTwoPi * 3400 * t) * Strike(t, 0.0005, 0.003);
        const double body = 0.3 * std::sin(kTwoPi * 620 * t) * Strike(t, 0.001, 0.012);
        return tick + body + 0.5 * hiss;
    });
    return Finish("click", std::move(s), kEffect);
}

// The lucky wheel turning, looped while it turns: the ratchet of its pegs
// against the pointer, eight clacks a loop. Every clack ends inside its own
// slot, so the loop's end joins its beginning.
std::shared_ptr<AudioClip> WheelSpin() {
    constexpr double kSlot = 0.06;
    auto s = Render(kSlot * 8, [&](double t) {
        const double local = std::fmod(t, kSlot);
        const double clack = std::sin(kTwoPi * 1300 * local) * Strike(local, 0.0004, 0.004) +
                             0.5 * std::sin(kTwoPi * 420 * local) * Strike(local, 0.001, 0.01);
        return clack;
    });
    return Finish("wheel_spin", std::move(s), kEffect);
}

// The slingshot lets go: a rubber band's twang falling in pitch and
// wobbling, over a whoosh of band-passed noise that swells and fades.
std::shared_ptr<AudioClip> Shot() {
    Noise noise(0x5407u);
    Phase phase;
    LowPass tone(3000), tone2(3000), airHigh(800), airLow(250);
    auto s = Render(0.5, [&](double t) {
        const double wobble = 1.0 + 0.05 * std::sin(kTwoPi * 26 * t) * std::exp(-t / 0.12);
        const double hz = (105 + 340 * std::exp(-t / 0.05)) * wobble;
        const double cutoff = 600 + 2600 * std::exp(-t / 0.08);
        tone.SetCutoff(cutoff);
        tone2.SetCutoff(cutoff);
        const double twang = tone2.Process(tone.Process(SawAt(phase.Advance(hz), hz)));

        const double airCut =
            t < 0.07 ? 900 + 3400 * t / 0.07 : 500 + 3800 * std::exp(-(t - 0.07) / 0.1);
        airHigh.SetCutoff(airCut);
        const double band = airHigh.Process(noise.Next());
        const double air = band - airLow.Process(band);
        const double swell = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) / 0.11);
        return 0.8 * twang * Strike(t, 0.002, 0.11) + 1.3 * air * swell;
    });
    return Finish("shot", std::move(s), kEffect, 0.02);
}

// The ball meets a wall: a soft low thud with a quiet plink on top.
std::shared_ptr<AudioClip> Bounce() {
    Noise noise(0xB0BBu);
    LowPass tap(1800);
    Phase thudPhase;
    auto s = Render(0.22, [&](double t) {
        const double hz = 95 + 120 * std::exp(-t / 0.022);
        const double thud = SineAt(thudPhase.Advance(hz)) * Strike(t, 0.001, 0.065);
        const double plink = 0.22 * TriangleAt(std::fmod(1320 * t, 1.0)) * Strike(t, 0.001, 0.028);
        const double knock = 0.35 * tap.Process(noise.Next()) * Strike(t, 0.0005, 0.005);
        return thud + plink + knock;
    });
    return Finish("bounce", std::move(s), kEffect, 0.015);
}

// A block breaks: a crunchy burst (noise chopped into grains of random
// loudness), a rumble under it, and a tone that falls as the pieces drop.
std::shared_ptr<AudioClip> Target() {
    Noise noise(0x7A46u);
    Noise grains(0x6A11u);
    LowPass crunchLp(3800), rumbleLp(380), toneLp(1400);
    Phase tonePhase;
    double grainLeft = 0, grainGain = 1;
    auto s = Render(0.5, [&](double t) {
        if (grainLeft <= 0) {
            grainLeft = grains.Uniform(0.003f, 0.012f);
            grainGain = grains.Uniform(0.15f, 1.0f);
        }
        grainLeft -= 1.0 / kSr;
        const double n = noise.Next();
        const double crunch = crunchLp.Process(n) * grainGain *
                              (Strike(t, 0.001, 0.07) + 0.3 * Strike(t, 0.001, 0.2));
        const double rumble = 1.6 * rumbleLp.Process(n) * Strike(t, 0.002, 0.14);
        const double hz = 150 + 380 * std::exp(-t / 0.11);
        const double fall =
            0.35 * toneLp.Process(SquareAt(tonePhase.Advance(hz), hz)) * Strike(t, 0.004, 0.17);
        return 1.4 * crunch + rumble + fall;
    });
    return Finish("target", std::move(s), kEffect, 0.03);
}

// A chime: a bright fundamental and two quicker-fading partials.
std::vector<float> Chime(double hz, double seconds, double tau) {
    SineOsc f1(hz), f2(2 * hz), f3(3.01 * hz);
    StrikeEnv e1(0.002, tau), e2(0.002, tau * 0.5), e3(0.002, tau * 0.3);
    std::vector<float> s(Samples(seconds));
    for (float& v : s)
        v = static_cast<float>(f1.Next() * e1.Next() + 0.35 * f2.Next() * e2.Next() +
                               0.12 * f3.Next() * e3.Next());
    FadeOut(s, 0.03);
    return s;
}

// A star: a rising arpeggio of chimes, C6 E6 G6 C7, the last one ringing.
std::shared_ptr<AudioClip> Star() {
    const std::array<double, 4> notes = {84, 88, 91, 96};
    std::vector<float> s(Samples(0.95), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        const size_t start = Samples(0.07 * static_cast<double>(k));
        const bool last = k + 1 == notes.size();
        const auto chime =
            Chime(MidiToHz(notes[k]), 0.95 - 0.07 * static_cast<double>(k), last ? 0.3 : 0.16);
        for (size_t i = 0; i < chime.size() && start + i < s.size(); ++i) s[start + i] += chime[i];
    }
    return Finish("star", std::move(s), kEffect, 0.03);
}

// A soft brass voice: a saw through two low-passes whose opening follows
// the note's envelope, as a horn's tone brightens when blown harder.
struct Horn {
    Phase phase;
    LowPass lp1{800}, lp2{800};
    int sinceRetune = 0;
    double Next(double hz, double env, double brightness) {
        if (sinceRetune-- <= 0) {  // the envelope moves slowly: retune the filter now and then
            const double cut = 250 + brightness * env;
            lp1.SetCutoff(cut);
            lp2.SetCutoff(cut);
            sinceRetune = 32;
        }
        return env * lp2.Process(lp1.Process(SawAt(phase.Advance(hz), hz)));
    }
};

// Losing: four tones sliding down by semitones, the last one long and
// wavering.
std::shared_ptr<AudioClip> Lose() {
    struct Tone {
        double start, hz, length;
    };
    const std::array<Tone, 4> tones = {{{0.0, MidiToHz(67), 0.3},
                                        {0.34, MidiToHz(66), 0.3},
                                        {0.68, MidiToHz(65), 0.3},
                                        {1.02, MidiToHz(64), 0.62}}};
    std::array<Horn, 4> horns;
    auto s = Render(1.75, [&](double t) {
        double v = 0;
        for (size_t k = 0; k < tones.size(); ++k) {
            const Tone& tone = tones[k];
            const double local = t - tone.start;
            if (local < 0 || local > tone.length + 0.1) continue;
            const bool last = k + 1 == tones.size();
            const double vibrato =
                last ? 1.0 + 0.012 * std::sin(kTwoPi * 5 * local) * std::min(1.0, local / 0.2)
                     : 1.0;
            const double droop = 1.0 - 0.025 * local / tone.length;  // each tone sags a little
            const double env = Adsr(local, 0.035, 0.1, 0.75, 0.1, tone.length);
            v += horns[k].Next(tone.hz * vibrato * droop, env, 1100);
        }
        return v;
    });
    return Finish("lose", std::move(s), kEffect, 0.02);
}

// Winning: a short fanfare up a C major arpeggio, ending on a held chord.
std::shared_ptr<AudioClip> Winner() {
    struct Tone {
        double start, midi, length;
    };
    std::array<double, 9> hz{};
    const std::array<Tone, 9> tones = {{{0.00, 67, 0.10},
                                        {0.12, 72, 0.10},
                                        {0.24, 76, 0.10},
                                        {0.36, 79, 0.20},
                                        {0.60, 76, 0.09},
                                        {0.72, 84, 0.62},
                                        {0.72, 79, 0.62},
                                        {0.72, 76, 0.62},
                                        {0.72, 72, 0.62}}};
    for (size_t k = 0; k < tones.size(); ++k) hz[k] = MidiToHz(tones[k].midi);
    std::array<Horn, 9> horns;
    auto s = Render(1.5, [&](double t) {
        double v = 0;
        for (size_t k = 0; k < tones.size(); ++k) {
            const Tone& tone = tones[k];
            const double local = t - tone.start;
            if (local < 0 || local > tone.length + 0.13) continue;
            const double env = Adsr(local, 0.012, 0.06, 0.7, 0.12, tone.length);
            const double gain = k >= 6 ? 0.55 : 1.0;  // the chord's lower voices sit under the top
            v += gain * horns[k].Next(hz[k], env, 2600);
        }
        return v;
    });
    return Finish("winner", std::move(s), kEffect, 0.02);
}

// ------------------------------------------------------------ hit notes

// C major pentatonic from C5: each hit in a row climbs one step.
constexpr std::array<double, ClipSynth::kNoteCount> kNoteMidi = {72, 74, 76, 79, 81, 84, 86};

// A mallet on a wooden bar: the fundamental rings, the bar's high partials
// (about 4x and 10x) die fast, and the strike itself is a tiny knock.
std::vector<float> Mallet(double hz, double seconds, double tau, uint32_t seed) {
    SineOsc f1(hz), f2(2 * hz), f4(3.98 * hz), f10(9.9 * hz);
    StrikeEnv e1(0.0015, tau), e2(0.0015, tau * 0.45), e4(0.001, tau * 0.22),
        e10(0.0008, tau * 0.07);
    StrikeEnv knockEnv(0.0003, 0.003);
    const bool bright = 10 * hz < kSr * 0.45;
    Noise noise(seed);
    LowPass knockLp(3000);
    std::vector<float> s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        double v = f1.Next() * e1.Next();
        v += 0.12 * f2.Next() * e2.Next();
        v += 0.3 * f4.Next() * e4.Next();
        const double high = f10.Next() * e10.Next();
        if (bright) v += 0.07 * high;
        v += 0.15 * knockLp.Process(noise.Next()) * knockEnv.Next();
        s[i] = static_cast<float>(v);
    }
    FadeOut(s, 0.03);
    return s;
}

std::shared_ptr<AudioClip> Note(int n) {
    const double hz = MidiToHz(kNoteMidi[static_cast<size_t>(n - 1)]);
    auto s = Mallet(hz, 0.7, 0.2, 0x4E00u + static_cast<uint32_t>(n));
    return Finish(ClipSynth::NoteName(n), std::move(s), kEffect, 0.0);
}

// ----------------------------------------------------------------- music

// Four bars at 80 beats a minute, C - Am - F - G, which turns back to C at
// the loop point. Soft pads, a round bass, and a slow mallet melody.
constexpr double kBeat = 60.0 / 80.0;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

// A pad voice: two slightly detuned sines and a quiet octave, breathing in
// and out over the bar.
std::vector<float> Pad(double hz, double gate, double release) {
    SineOsc a(hz * 0.9985), b(hz * 1.0015, 0.25), c(hz * 2.0, 0.5);
    std::vector<float> s(Samples(gate + release));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSr;
        const double env = Adsr(t, 0.9, 0.6, 0.8, release, gate);
        s[i] = static_cast<float>(env * (a.Next() + b.Next() + 0.25 * c.Next()));
    }
    return s;
}

std::vector<float> Bass(double hz, double seconds) {
    SineOsc f(hz), h(2 * hz);
    StrikeEnv body(0.012, 0.7), edge(0.012, 0.13);
    std::vector<float> s(Samples(seconds));
    for (float& v : s)
        v = static_cast<float>(f.Next() * body.Next() + 0.2 * h.Next() * edge.Next());
    FadeOut(s, 0.05);
    return s;
}

std::shared_ptr<AudioClip> Music() {
    const size_t barSamples = Samples(kBeat * kBeatsPerBar);
    std::vector<float> loop(barSamples * kBars, 0.0f);
    auto at = [&](double beats) { return static_cast<size_t>(std::lround(beats * kBeat * kSr)); };
    auto add = [&](double beats, const std::vector<float>& voice, float gain) {
        std::vector<float> scaled(voice);
        for (float& v : scaled) v *= gain;
        AddWrapped(loop, at(beats), scaled);
    };

    struct Chord {
        double bass;
        std::array<double, 3> pad;
    };
    const std::array<Chord, kBars> chords = {{{48, {60, 64, 67}},    // C
                                              {45, {57, 60, 64}},    // Am
                                              {41, {57, 60, 65}},    // F
                                              {43, {55, 59, 62}}}};  // G
    const double barSeconds = kBeat * kBeatsPerBar;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        const double start = bar * kBeatsPerBar;
        for (double midi : chord.pad) add(start, Pad(MidiToHz(midi), barSeconds, 1.4), 0.16f);
        const auto bass = Bass(MidiToHz(chord.bass), barSeconds * 0.75);
        add(start, bass, 0.5f);
        add(start + 2, bass, 0.35f);
    }

    struct MelodyNote {
        double beat, midi;
    };
    // Beats from the loop's start, one bar a line.
    // clang-format off
    const std::array<MelodyNote, 16> melody = {{
        {0, 76}, {1.5, 74}, {2, 72}, {3, 67},       // C:  E D C G
        {4, 69}, {5.5, 72}, {6, 76},                // Am: A C E
        {8, 81}, {9, 79}, {10, 76}, {11, 72},       // F:  A G E C
        {12, 74}, {13.5, 76}, {14, 74}, {15, 67}, {15.5, 71}}};  // G: D E D G B, back to the top
    // clang-format on
    uint32_t seed = 0x3E10u;
    for (const MelodyNote& note : melody)
        add(note.beat, Mallet(MidiToHz(note.midi), 1.6, 0.45, seed++), 0.3f);

    // No fade here: the loop's end joins its beginning by construction.
    Normalize(loop, ClipSynth::kMusicPeak);
    return std::make_shared<AudioClip>("music", std::move(loop));
}

}  // namespace

// ------------------------------------------------------------ the table

const std::vector<std::string>& ClipSynth::GameClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"click", "shot", "bounce", "target",
                                         "star",  "lose", "winner", "wheel_spin"};
        for (int n = 1; n <= kNoteCount; ++n) list.push_back(NoteName(n));
        list.push_back("music");
        return list;
    }();
    return names;
}

std::string ClipSynth::NoteName(int n) {
    return "note_" + std::to_string(n);
}

std::shared_ptr<AudioClip> ClipSynth::Build(std::string_view name) {
    if (name == "click") return Click();
    if (name == "shot") return Shot();
    if (name == "bounce") return Bounce();
    if (name == "target") return Target();
    if (name == "star") return Star();
    if (name == "lose") return Lose();
    if (name == "winner") return Winner();
    if (name == "wheel_spin") return WheelSpin();
    if (name == "music") return Music();
    for (int n = 1; n <= kNoteCount; ++n)
        if (name == NoteName(n)) return Note(n);
    return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> ClipSynth::BuildGameClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : GameClipNames()) clips.push_back(Build(name));
    return clips;
}

ClipLibrary ClipSynth::BuildGameLibrary() {
    // Each sound is made when it first plays: a headless run, a tool or a
    // test plays few of them or none, and a player hears the first one after
    // start-up rather than waiting for all of them before the first frame.
    // The music is looped, so a silent backend never asks for its samples:
    // a headless run never makes it.
    ClipLibrary library;
    for (const std::string& name : GameClipNames())
        library.AddOnFirstUse(name, [name] {
            return std::make_shared<AudioClip>(name, [name] { return Build(name)->samples(); });
        });
    return library;
}

}  // namespace kelvadi
