// Synthesises the game's sound effects and music loop as small mono WAV files:
// orvane_synth_sounds OUTPUT_FOLDER (normally content/sounds). The output depends on nothing but
// this program, so the files can be rebuilt at will.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Deterministic noise (a fixed LCG), so every build writes the same bytes.
struct SynthNoise {
    std::uint32_t state = 0x1234567u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

// Adds a tone starting at `start` seconds: frequency glides from f0 to f1, amplitude decays
// exponentially after a short attack. `harmonics` adds odd overtones for a brighter colour.
void AddTone(Samples& out, double start, double length, double f0, double f1, double gain,
             double decay, double harmonics = 0.0, double attack = 0.004) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += 2 * kPi * f / kRate;
        double env = std::exp(-t * decay);
        if (t < attack) env *= t / attack;
        const double tail = length - t;  // short release so nothing clicks at the end
        if (tail < 0.01) env *= tail / 0.01;
        double v = std::sin(phase) + harmonics * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        out[first + i] += gain * env * v;
    }
}

void AddNoise(Samples& out, double start, double length, double gain, double decay,
              double smoothing, SynthNoise& noise) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += (noise.Next() - low) * smoothing;  // one-pole low-pass: smaller is duller
        const double tail = length - t;
        double env = std::exp(-t * decay);
        if (tail < 0.01) env *= tail / 0.01;
        out[first + i] += gain * env * low;
    }
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * scale * 32767.0));

    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto put32 = [&f](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&f](std::uint16_t v) {
        f.put(static_cast<char>(v & 0xFF));
        f.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    put32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    f.write("data", 4);
    put32(dataBytes);
    for (std::int16_t s : pcm) put16(static_cast<std::uint16_t>(s));
    return static_cast<bool>(f);
}

// A rising chime of `notes` notes, one per cleared line: more lines, a longer and higher run.
Samples LineBreak(int notes, SynthNoise& noise) {
    static const int kSteps[] = {3, 7, 10, 15, 19};  // C6 E6 G6 C7 E7 from A5 = 0
    Samples s = Silence(0.0);
    for (int i = 0; i < notes; ++i) {
        const double f = Note(12 + kSteps[i]);
        AddTone(s, 0.07 * i, 0.45, f, f, 0.35, 7.0, 0.25);
        AddTone(s, 0.07 * i, 0.45, f * 2, f * 2, 0.08, 10.0);
    }
    AddNoise(s, 0.0, 0.18 + 0.05 * notes, 0.18, 14.0, 0.6, noise);  // the sparkle of breaking
    return s;
}

// An eight-bar loop in C: soft chord pad, a bass on every beat and a pentatonic melody. Every
// note ends inside the loop, so it repeats without a seam.
Samples MusicLoop(SynthNoise& noise) {
    const double beat = 60.0 / 100.0;  // 100 beats per minute
    const int bars = 8;
    Samples s = Silence(bars * 4 * beat);
    // C, Am, F, G, each held two bars; semitones from A4.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int bass[4] = {-21, -24, -28, -26};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar / 2;
        const double start = bar * 4 * beat;
        for (int n : chords[c]) AddTone(s, start, 4 * beat, Note(n), Note(n), 0.06, 0.5, 0.0, 0.25);
        for (int b = 0; b < 4; ++b)
            AddTone(s, start + b * beat, beat * 0.9, Note(bass[c]), Note(bass[c]), 0.16, 3.0, 0.3);
    }
    const int scale[] = {3, 5, 7, 10, 12, 15, 17, 19};  // C major pentatonic around C5
    for (int step = 0; step < bars * 8; ++step) {
        if (step % 8 == 7) continue;                        // breathe at the end of each bar
        const double r = (noise.Next() + 1) / 2;
        if (r < 0.3) continue;
        const int n = scale[static_cast<int>(r * 7.99)];
        const double f = Note(n);
        AddTone(s, step * beat / 2, beat * 0.48, f, f, 0.12, 5.0, 0.15);
    }
    s.resize(static_cast<std::size_t>(bars * 4 * beat * kRate));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_synth_sounds OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SynthNoise noise;

    struct Sound {
        std::string name;
        Samples samples;
    };
    std::vector<Sound> sounds;
    {
        Samples s;
        AddTone(s, 0, 0.07, 1400, 1100, 0.5, 45.0, 0.2, 0.001);
        sounds.push_back({"btnPress.wav", s});
    }
    {
        Samples s;
        AddTone(s, 0, 0.09, 520, 900, 0.5, 25.0, 0.1);
        sounds.push_back({"blockPick.wav", s});
    }
    {
        Samples s;
        AddTone(s, 0, 0.16, 210, 150, 0.7, 22.0, 0.1, 0.001);
        AddNoise(s, 0, 0.06, 0.25, 50.0, 0.3, noise);
        sounds.push_back({"blockPlace.wav", s});
    }
    {
        Samples s;
        AddTone(s, 0, 0.18, 760, 360, 0.45, 14.0, 0.2);
        sounds.push_back({"blockReset.wav", s});
    }
    for (int lines = 1; lines <= 4; ++lines) {
        // Four or more lines get the longest run.
        sounds.push_back({"lineBreak" + std::to_string(lines) + ".wav",
                          LineBreak(lines == 4 ? 5 : lines, noise)});
    }
    {
        Samples s;
        AddTone(s, 0, 0.12, Note(14), Note(14), 0.4, 18.0, 0.6);   // B5
        AddTone(s, 0.08, 0.3, Note(19), Note(19), 0.4, 9.0, 0.6);  // E6
        sounds.push_back({"addCoins.wav", s});
    }
    {
        Samples s;
        for (int n : {3, 7, 10}) AddTone(s, 0, 0.5, Note(n), Note(n), 0.25, 5.0, 0.1);
        sounds.push_back({"addScoreChord.wav", s});
    }
    {
        Samples s;
        int i = 0;
        for (int n : {15, 19, 22, 27}) AddTone(s, 0.05 * i++, 0.45, Note(n), Note(n), 0.22, 7.0, 0.4);
        sounds.push_back({"addCoinsChord.wav", s});
    }
    {
        // A new best score: a quick rising arpeggio that lands on a held bright chord.
        Samples s;
        int i = 0;
        for (int n : {3, 7, 10, 15}) AddTone(s, 0.07 * i++, 0.22, Note(n), Note(n), 0.22, 9.0, 0.5);
        for (int n : {15, 19, 22}) AddTone(s, 0.28, 0.7, Note(n), Note(n), 0.16, 4.0, 0.3);
        sounds.push_back({"newBestScore.wav", s});
    }
    {
        // A whoosh that swells and fades twice, like something spinning past.
        Samples s = Silence(0.8);
        Samples air;
        AddNoise(air, 0, 0.8, 0.8, 0.0, 0.08, noise);
        for (std::size_t i = 0; i < s.size() && i < air.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] = air[i] * (0.5 - 0.5 * std::cos(2 * kPi * t / 0.4));
        }
        sounds.push_back({"boomerang.wav", s});
    }
    sounds.push_back({"BGMusicMain.wav", MusicLoop(noise)});
    // The power-ups' own sounds draw on a noise of their own, so the files above stay the same.
    SynthNoise powerUpNoise;
    {
        // The bomb power-up: a low thump under a burst of rumbling noise.
        Samples s = Silence(0.6);
        AddTone(s, 0, 0.45, 140, 40, 0.55, 7);
        AddNoise(s, 0, 0.55, 0.5, 6, 0.25, powerUpNoise);
        sounds.push_back({"bombExplosion.wav", s});
    }
    {
        // The glove's punch: a short swish, then a dull hit.
        Samples s = Silence(0.35);
        AddNoise(s, 0, 0.12, 0.25, 18, 0.6, powerUpNoise);
        AddTone(s, 0.1, 0.22, 220, 90, 0.5, 16, 0.3);
        AddNoise(s, 0.1, 0.2, 0.3, 20, 0.2, powerUpNoise);
        sounds.push_back({"punch.wav", s});
    }

    std::uintmax_t total = 0;
    for (const Sound& sound : sounds) {
        const auto path = dir / sound.name;
        if (!WriteWav(path, sound.samples)) {
            std::cerr << "orvane_synth_sounds: cannot write " << path.string() << "\n";
            return 1;
        }
        total += std::filesystem::file_size(path);
        std::cout << path.string() << "\n";
    }
    std::cout << sounds.size() << " files, " << total / 1024 << " KiB\n";
    return 0;
}
