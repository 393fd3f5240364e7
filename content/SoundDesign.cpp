/*
 * Synthesizes short effects and a looping tune from code, without recorded samples. Small helpers
 * turn a start time, a pitch and a gain into a Tone; each effect function adds tones to a Synth
 * whose length is given in seconds, may add an echo, and returns the finished clip. DesignSound
 * picks the effect for a GameSound, and BuildSoundBank gathers those listed in game::kGameSounds
 * together with the music. Nothing is kept here between calls, so the effects can be built in any
 * order.
 */
#include "content/SoundDesign.h"

#include <cstdint>

#include "engine/audio/Synth.h"

namespace content {
namespace {

using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Wave;

// Semitones from A4, for naming notes: C5 is 3 above A4.
constexpr float C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
constexpr float C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14;
constexpr float C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24, C7 = 27;

// Takes semitones from A4, so a note is shifted by plain addition: E6 + 12 is the E an octave
// higher.
float hz(float note) {
    return Synth::Note(note);
}

// A struck note with a bright start that mellows: a bell or a glockenspiel.
Tone Bell(double at, float note, double length, float gain) {
    // hold stays at 0.02 s whatever the length, which goes into the envelope's second value
    // instead. The fractional fmRatio gives the inharmonic overtones of struck metal.
    Tone t;
    t.start = at;
    t.hold = 0.02;
    t.frequency = hz(note);
    t.gain = gain;
    t.envelope = {0.002f, static_cast<float>(length), 0.0f, 0.05f};
    t.fmRatio = 3.5f;
    t.fmIndex = 2.2f;
    return t;
}

// A soft mallet on wood: a marimba's round, short note.
Tone Mallet(double at, float note, double length, float gain) {
    // Starts from a Bell; a whole-number fmRatio then makes the overtones harmonic, and the lower
    // fmIndex makes them weaker.
    Tone t = Bell(at, note, length, gain);
    t.fmRatio = 4.0f;
    t.fmIndex = 1.2f;
    return t;
}

// A held, gently moving note for chords.
Tone Pad(double at, float note, double hold, float gain) {
    Tone t;
    t.start = at;
    t.hold = hold;
    t.frequency = hz(note);
    t.gain = gain;
    t.wave = Wave::Triangle;
    t.envelope = {0.35f, 0.4f, 0.8f, 0.9f};
    t.vibratoHz = 4.5f;
    t.vibratoDepth = 0.06f;
    t.cutoff = 1800.0f;
    return t;
}

// A breath of noise through a low-pass: a swish, a whoosh or a click's body.
Tone Noise(double at, double hold, float cutoff, float gain, Envelope envelope) {
    Tone t;
    t.start = at;
    t.hold = hold;
    t.gain = gain;
    t.wave = Wave::Noise;
    t.cutoff = cutoff;
    t.envelope = envelope;
    return t;
}

// A pitch that slides, for pops and blooms.
Tone Slide(double at, double hold, float fromHz, float toHz, float gain, Wave wave,
           Envelope envelope) {
    // Takes hertz, not semitones, so callers pass notes through hz first. Equal ends give a steady
    // pitch, as in the first tone of NotEnoughMoney.
    Tone t;
    t.start = at;
    t.hold = hold;
    t.frequency = fromHz;
    t.endFrequency = toHz;
    t.gain = gain;
    t.wave = wave;
    t.envelope = envelope;
    return t;
}

engine::SoundClip Tap() {
    Synth s(0.16);
    // Two layers start together: a sine falling from 880 to 520 Hz makes the pop, and a 6 ms burst
    // of noise the click of contact.
    s.add(Slide(0, 0.05, 880, 520, 0.8f, Wave::Sine, {0.002f, 0.05f, 0.0f, 0.06f}));
    s.add(Noise(0, 0.006, 3000, 0.25f, {0.001f, 0.006f, 0.0f, 0.01f}));
    return s.clip(0.32f);
}

engine::SoundClip CriticalTap() {
    Synth s(0.9);
    // The same fall as in Tap at a lower gain, so it is still heard as a tap; the three bells
    // follow at 0.03, 0.09 and 0.15 s.
    s.add(Slide(0, 0.05, 880, 520, 0.6f, Wave::Sine, {0.002f, 0.05f, 0.0f, 0.06f}));
    float at = 0.03f;
    for (float note : {E6, G6, C7}) {
        s.add(Bell(at, note, 0.45, 0.35f));
        at += 0.06f;
    }
    s.echo(0.11, 0.3f, 0.35f);
    return s.clip(0.5f);
}

engine::SoundClip CoinIncome() {
    Synth s(0.3);
    // C7 is answered 45 ms later by the E above it, a major third up.
    s.add(Bell(0, C7, 0.18, 0.5f));
    s.add(Bell(0.045, E6 + 12, 0.2, 0.4f));
    return s.clip(0.16f);
}

engine::SoundClip Merge() {
    Synth s(0.9);
    s.add(Slide(0, 0.12, 260, 620, 0.7f, Wave::Triangle, {0.01f, 0.1f, 0.4f, 0.08f}));
    s.add(Noise(0.0, 0.08, 1200, 0.15f, {0.02f, 0.06f, 0.0f, 0.05f}));
    // The notes enter when the rising slide's hold ends, then come 45 ms apart: 0.12, 0.165, 0.21
    // and 0.255 s.
    float at = 0.12f;
    for (float note : {C5, E5, G5, C6}) {
        s.add(Mallet(at, note, 0.5, 0.45f));
        at += 0.045f;
    }
    s.echo(0.13, 0.25f, 0.25f);
    return s.clip(0.55f);
}

engine::SoundClip NewAnimal() {
    Synth s(2.4);
    const float run[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) s.add(Mallet(0.13 * i, run[i], 0.35, 0.5f));
    // The chord and the first bell land at 0.52 s, the next step after four notes 0.13 s apart, so
    // a change to the run's spacing has to move them too.
    for (float note : {C5, E5, G5, C6}) s.add(Pad(0.52, note, 0.7, 0.22f));
    s.add(Bell(0.52, C6, 1.2, 0.4f));
    s.add(Bell(0.62, E6, 1.0, 0.25f));
    s.add(Bell(0.72, G6, 0.9, 0.2f));
    s.echo(0.18, 0.3f, 0.3f);
    return s.clip(0.6f);
}

engine::SoundClip RevealBurst() {
    Synth s(1.6);
    s.add(Noise(0, 0.05, 1500, 0.6f, {0.004f, 0.25f, 0.0f, 0.3f}));
    // The sweep from 200 down to 55 Hz is the thump under the noise; the bells wait until 0.08 s
    // so the impact is heard first.
    s.add(Slide(0, 0.18, 200, 55, 0.9f, Wave::Sine, {0.003f, 0.18f, 0.2f, 0.2f}));
    for (int i = 0; i < 6; ++i) {
        const float notes[] = {C6, E6, G6, C7, G6, E6 + 12};
        s.add(Bell(0.08 + 0.07 * i, notes[i], 0.6, 0.22f));
    }
    s.echo(0.15, 0.3f, 0.3f);
    return s.clip(0.6f);
}

engine::SoundClip Purchase() {
    Synth s(1.0);
    s.add(Noise(0, 0.03, 6000, 0.2f, {0.002f, 0.04f, 0.0f, 0.05f}));
    // B5 to E6 is a fourth up. The quiet B an octave higher starts with the E6 and colours it
    // rather than sounding as a third note.
    s.add(Bell(0.0, B5, 0.35, 0.45f));
    s.add(Bell(0.09, E6, 0.6, 0.5f));
    s.add(Bell(0.09, B5 + 12, 0.4, 0.15f));
    s.echo(0.12, 0.25f, 0.25f);
    return s.clip(0.5f);
}

engine::SoundClip NotEnoughMoney() {
    Synth s(0.5);
    const Envelope soft{0.008f, 0.12f, 0.3f, 0.08f};
    // Two falling notes, E4 then C4; the second sags by another 3 percent, about half a semitone.
    // The low cutoffs take the edge off the square waves.
    Tone first = Slide(0, 0.09, hz(E4), hz(E4), 0.6f, Wave::Square, soft);
    first.cutoff = 900.0f;
    Tone second = Slide(0.14, 0.14, hz(C4), hz(C4) * 0.97f, 0.6f, Wave::Square, soft);
    second.cutoff = 800.0f;
    s.add(first);
    s.add(second);
    return s.clip(0.28f);
}

engine::SoundClip GiftOpen() {
    Synth s(1.2);
    s.add(Noise(0, 0.22, 1800, 0.5f, {0.15f, 0.1f, 0.5f, 0.12f}));
    s.add(Slide(0, 0.25, 300, 900, 0.25f, Wave::Triangle, {0.1f, 0.1f, 0.6f, 0.1f}));
    const float run[] = {G5, C6, E6, G6};
    // The bells start at 0.22 s, as the noise's hold runs out, so the swish leads into them.
    for (int i = 0; i < 4; ++i) s.add(Bell(0.22 + 0.06 * i, run[i], 0.5, 0.35f));
    s.echo(0.14, 0.3f, 0.3f);
    return s.clip(0.55f);
}

engine::SoundClip LevelUp() {
    Synth s(2.2);
    const float run[] = {C5, D5, E5, G5, A5, C6};
    for (int i = 0; i < 6; ++i) s.add(Mallet(0.07 * i, run[i], 0.3, 0.42f));
    // The chord enters at 0.44 s, just after 0.42, where a seventh note of the run would fall.
    for (float note : {C5, G5, C6, E6}) s.add(Pad(0.44, note, 0.6, 0.18f));
    s.add(Bell(0.44, C6, 1.1, 0.35f));
    s.add(Bell(0.44, G6, 0.9, 0.2f));
    s.echo(0.16, 0.3f, 0.3f);
    return s.clip(0.6f);
}

engine::SoundClip Button() {
    Synth s(0.1);
    // A high and a low sweep start together: the upper one gives the click, the lower one its
    // body.
    s.add(Slide(0, 0.02, 1400, 900, 0.5f, Wave::Sine, {0.001f, 0.02f, 0.0f, 0.03f}));
    s.add(Slide(0, 0.03, 240, 180, 0.6f, Wave::Sine, {0.002f, 0.03f, 0.0f, 0.03f}));
    return s.clip(0.3f);
}

engine::SoundClip SceneChange() {
    Synth s(3.6);
    // F, A, C and E make an F major seventh chord. The seven bells over it start between 0.5 and
    // 1.52 s, the last just after the pads' 1.4 s hold.
    for (float note : {F4, A4, C5, E5}) s.add(Pad(0, note, 1.4, 0.25f));
    s.add(Noise(0, 1.2, 900, 0.12f, {0.8f, 0.3f, 0.6f, 0.9f}));
    const float shimmer[] = {C6, E6, G6, A6, C7, G6, E6};
    for (int i = 0; i < 7; ++i) s.add(Bell(0.5 + 0.17 * i, shimmer[i], 0.7, 0.16f));
    s.echo(0.21, 0.35f, 0.35f);
    return s.clip(0.55f);
}

// ---- Music -----------------------------------------------------------------------------------

constexpr double kBeat = 60.0 / 84.0;
// Eight bars of four beats at 84 beats a minute last about 22.86 s. kChords is read at bar / 2, so
// more bars need more chords.
constexpr int kBars = 8;

struct Chord {
    float root;  // the bass note
    float notes[3];
};

// C, A minor, F, G: two bars each.
constexpr Chord kChords[4] = {
    {C4 - 12, {C4, E4, G4}},
    {A4 - 24, {A4 - 12, C4, E4}},
    {F4 - 12, {F4 - 12, A4 - 12, C4}},
    {G4 - 12, {G4 - 12, B4 - 12, D4}},
};

// A slow melody on the pentatonic scale, one note per half beat (NaN-free: 0 means rest).
constexpr float kRest = -100.0f;
// One row per bar, eight half beats each. A rest has to be written as kRest: 0 is A4, and an entry
// left out would be 0 and sound.
constexpr float kMelody[kBars * 8] = {
    E5, kRest, G5,    kRest, A5,    kRest, G5,    E5,     //
    D5, kRest, kRest, kRest, C5,    kRest, kRest, kRest,  //
    C5, kRest, E5,    kRest, A5,    kRest, G5,    kRest,  //
    E5, kRest, kRest, D5,    E5,    kRest, kRest, kRest,  //
    F5, kRest, A5,    kRest, C6,    kRest, A5,    kRest,  //
    G5, kRest, kRest, kRest, E5,    kRest, kRest, kRest,  //
    D5, kRest, G5,    kRest, B5,    kRest, A5,    G5,     //
    D5, kRest, kRest, kRest, kRest, kRest, kRest, kRest,  //
};

}  // namespace

engine::SoundClip DesignMusic() {
    const double length = kBars * 4 * kBeat;
    // The three extra seconds give the last notes and their echoes room to ring past the loop's
    // end. wrap gets the loop's length last, once that tail has been filtered and echoed.
    Synth s(length + 3.0);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar / 2];
        const double start = bar * 4 * kBeat;
        // A pad covers both bars of its chord, so it starts on even bars only. It is held for 8
        // beats less 0.6 s, about 5.11 s, and its fade overlaps the next chord's swell.
        if (bar % 2 == 0)
            for (float note : chord.notes) s.add(Pad(start, note, 8 * kBeat - 0.6, 0.12f));
        for (int beat : {0, 2}) {
            Tone bass = Mallet(start + beat * kBeat, chord.root, 1.2, 0.3f);
            bass.wave = Wave::Sine;
            bass.fmIndex = 0.6f;
            s.add(bass);
        }
        // A soft broken chord on the off beats keeps it moving.
        for (int half = 1; half < 8; half += 2) {
            // half runs 1, 3, 5, 7, so the index goes 0, 1, 2, 0: the chord's three notes, then
            // the first again, an octave up.
            const float note = chord.notes[(half / 2) % 3] + 12;
            s.add(Mallet(start + half * kBeat / 2, note, 0.35, 0.07f));
        }
        for (int step = 0; step < 8; ++step) {
            const float note = kMelody[bar * 8 + step];
            // Exact comparison of floats works here because the table holds this very constant.
            if (note != kRest) s.add(Mallet(start + step * kBeat / 2, note, 0.9, 0.18f));
        }
    }
    s.lowpass(5000.0f);
    // Three quarters of a beat, about 0.54 s, puts the first repeat between the melody's half-beat
    // steps.
    s.echo(kBeat * 0.75, 0.3f, 0.25f);
    s.wrap(length);
    return s.clip(0.4f, true);
}

engine::SoundClip DesignSound(game::GameSound sound) {
    using game::GameSound;
    switch (sound) {
        case GameSound::Merge:
            return Merge();
        case GameSound::NewAnimal:
            return NewAnimal();
        case GameSound::RevealBurst:
            return RevealBurst();
        case GameSound::CoinIncome:
            return CoinIncome();
        case GameSound::Tap:
            return Tap();
        case GameSound::CriticalTap:
            return CriticalTap();
        case GameSound::Purchase:
            return Purchase();
        case GameSound::NotEnoughMoney:
            return NotEnoughMoney();
        case GameSound::GiftOpen:
            return GiftOpen();
        case GameSound::LevelUp:
            return LevelUp();
        case GameSound::Button:
            return Button();
        case GameSound::SceneChange:
            return SceneChange();
    }
    // A value that matches no case gives a default-made clip.
    return {};
}

engine::SoundBank BuildSoundBank() {
    engine::SoundBank bank;
    // A new sound must be listed in kGameSounds as well as handled in DesignSound, or it does not
    // get into the bank.
    for (game::GameSound sound : game::kGameSounds)
        bank.sounds.emplace_back(game::SoundIdOf(sound), DesignSound(sound));
    bank.music = DesignMusic();
    return bank;
}

}  // namespace content
