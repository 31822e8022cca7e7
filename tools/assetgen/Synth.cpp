/*
 * Renders a sound recipe by letting its voices add themselves, one after another, into a single
 * buffer of doubles. renderSound sizes that buffer from the latest voice end, looks up a generator
 * for each voice's kind, and then fades and scales the sum into the caller's samples. The
 * generators read their own settings and share span for placement and envelope for loudness. They
 * must add to the buffer rather than assign, because voices may overlap. Working state lives in
 * locals and the two static tables are only read once built, so several threads can render
 * different sounds at once.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace assetgen {

namespace {

// A 32-bit xorshift generator. The state must not be zero, because zero shifts and xors back to
// zero and the output would stay at -1.
struct Noise {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it: a state of
        // 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// FNV-1a hash, relying on unsigned wrap-around. Reading the text as unsigned char gives non-ASCII
// bytes the same hash whether or not plain char is signed.
uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h = (h ^ c) * 16777619u;
    }
    // A hash of zero is replaced by 1, since Noise cannot start from zero.
    return h ? h : 1u;
}

// A frequency setting, possibly a glide "from:to"; `at(t)` is exponential over the duration.
struct Glide {
    double from = 0, to = 0;
    double at(double t, double dur) const {
        if (from <= 0 || to <= 0 || dur <= 0) {
            return from;
        }
        // Equal times give equal pitch ratios, so a glide sounds even: 880 to 440 over 0.2 s is at
        // about 622 Hz after 0.1 s, not 660.
        return from * std::pow(to / from, std::clamp(t / dur, 0.0, 1.0));
    }
};

bool parseGlide(const std::string& text, Glide& out) {
    const auto colon = text.find(':');
    // Without a colon, find returns npos and substr takes the whole text; from and to are then
    // equal and the pitch stays constant.
    out.from = parseFrequency(text.substr(0, colon));
    out.to = colon == std::string::npos ? out.from : parseFrequency(text.substr(colon + 1));
    return out.from > 0 && out.to > 0;
}

// Reads the glide setting `key` (`fallback` when absent) into `out`; false with `message`
// naming the setting as `what` when it is not a frequency or a glide.
bool readGlide(const Params& p, const char* key, const char* fallback, const char* what, Glide& out,
               std::string& message) {
    if (parseGlide(p.str(key, fallback), out)) {
        return true;
    }
    message = std::string("bad ") + what + " '" + p.str(key) + "'";
    return false;
}

// Attack-decay envelope: a linear rise over `attack`, then exponential decay with time constant
// `decay`, and a short release to zero at the end of the voice.
double envelope(double t, double dur, double attack, double decay) {
    if (t < 0 || t >= dur) {
        return 0;
    }
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    // Over the last 4 ms the level falls in a straight line, so a voice cut off while still loud
    // does not click: 2 ms before the end the factor is 0.5.
    const double release = std::min(1.0, (dur - t) / 0.004);
    return rise * fall * release;
}

// phase counts cycles, not radians, and may grow past 1. A shape name that matches none of the
// tests gives a sine.
double wave(const std::string& shape, double phase) {
    const double s = std::sin(2 * M_PI * phase);
    if (shape == "tri") {
        const double f = phase - std::floor(phase);
        // The triangle starts at its lowest point: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
        return 1 - 4 * std::abs(f - 0.5);
    }
    if (shape == "square") {
        // tanh flattens the sine into a square with rounded edges, and dividing by tanh(3) brings
        // the peaks back to exactly 1.
        return std::tanh(3 * s) / std::tanh(3.0);
    }
    if (shape == "saw") {
        // A few harmonics only, so the sound stays soft and free of aliasing.
        double v = 0;
        for (int k = 1; k <= 6; ++k) {
            v += std::sin(2 * M_PI * phase * k) / k;
        }
        // The six harmonics add up to about 1.62 at most, so this factor keeps the peak near 0.89.
        return v * 0.55;
    }
    return s;
}

// The part of the mix buffer that a voice fills, in samples.
struct VoiceSpan {
    size_t start;
    size_t length;
};

// Negative times count as 0. The length is cut to what is left of the buffer, and the comparison
// comes before the subtraction because size_t would wrap below zero. The generators rely on this
// and index the buffer without further checks.
VoiceSpan span(const Params& p, size_t total) {
    const size_t start = static_cast<size_t>(std::max(0.0, p.num("at", 0)) * SAMPLE_RATE);
    const size_t length = static_cast<size_t>(std::max(0.0, p.num("dur", 0.1)) * SAMPLE_RATE);
    return {start, std::min(length, total > start ? total - start : 0)};
}

using VoiceFn = std::function<bool(const Params&, std::vector<double>&, Noise&, std::string&)>;

bool tone(const Params& p, std::vector<double>& out, Noise&, std::string& message) {
    Glide glide;
    if (!readGlide(p, "f", "440", "frequency", glide, message)) {
        return false;
    }
    const double dur = p.num("dur", 0.1), attack = p.num("attack", 0.003), decay = p.num("decay", dur / 3);
    const double gain = p.num("gain", 1), vib = p.num("vib", 0), vibDepth = p.num("vibdepth", 0);
    const double harm = p.num("harm", 0), detune = p.num("detune", 0);
    const std::string shape = p.str("wave", "sine");
    const VoiceSpan s = span(p, out.size());
    double phase = 0, phase2 = 0, phase3 = 0;
    for (size_t i = 0; i < s.length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double f = glide.at(t, dur);
        if (vib > 0) {
            // vibdepth is in semitones and vib in Hz: a depth of 1 swings the pitch by a factor of
            // 2^(1/12), about 6 percent, to either side.
            f *= std::pow(2.0, vibDepth / 12 * std::sin(2 * M_PI * vib * t));
        }
        // The phase is summed up sample by sample instead of computed as f * t, which would make
        // it jump whenever a glide or vibrato changes f.
        phase += f / SAMPLE_RATE;
        phase2 += 2 * f / SAMPLE_RATE;
        // detune is in cents, so 1200 is an octave.
        phase3 += f * std::pow(2.0, detune / 1200) / SAMPLE_RATE;
        double v = wave(shape, phase) + harm * std::sin(2 * M_PI * phase2);
        if (detune != 0) {
            // Averaging the two oscillators keeps the detuned voice at the level of a single one.
            v = 0.5 * (v + wave(shape, phase3));
        }
        out[s.start + i] += gain * envelope(t, dur, attack, decay) * v;
    }
    return true;
}

// Karplus–Strong plucked string: a burst of noise circulating in a damped delay line.
bool pluck(const Params& p, std::vector<double>& out, Noise& noise, std::string& message) {
    const double f = parseFrequency(p.str("f", "440"));
    if (f <= 0) {
        message = "bad frequency '" + p.str("f") + "'";
        return false;
    }
    const double dur = p.num("dur", 0.1), gain = p.num("gain", 1);
    const double damp = std::clamp(p.num("damp", 0.5), 0.0, 1.0), decay = p.num("decay", dur);
    const VoiceSpan s = span(p, out.size());
    // The delay line holds one period, which sets the pitch: 44100 / 440 gives 100 samples. Two is
    // the least that still leaves a neighbour to average with.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(SAMPLE_RATE / f));
    std::vector<double> line(period);
    for (double& v : line) {
        v = noise.next();
    }
    // Smooth the excitation once so the attack is soft rather than scratchy.
    for (size_t i = 1; i < period; ++i) {
        // line[i - 1] has already been smoothed here, so each value carries a trace of all those
        // before it.
        line[i] = 0.5 * (line[i] + line[i - 1]);
    }
    size_t at = 0;
    for (size_t i = 0; i < s.length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double cur = line[at];
        const double nxt = line[(at + 1) % period];
        // damp blends the old sample with the mean of itself and its neighbour. At 0 the tone
        // loses only the 0.1 percent per round taken below; at 1 the high partials die away
        // fastest.
        line[at] = (1 - damp) * cur + damp * 0.5 * (cur + nxt);
        line[at] *= 0.999;
        at = (at + 1) % period;
        out[s.start + i] += gain * envelope(t, dur, 0.001, decay) * cur;
    }
    return true;
}

// Filtered noise: one-pole low-pass (cutoff may glide) and high-pass.
bool noiseVoice(const Params& p, std::vector<double>& out, Noise& noise, std::string& message) {
    Glide lp;
    if (!readGlide(p, "lp", "8000", "low-pass", lp, message)) {
        return false;
    }
    const double hp = p.num("hp", 20);
    const double dur = p.num("dur", 0.1), attack = p.num("attack", 0.002), decay = p.num("decay", dur / 3);
    const double gain = p.num("gain", 1);
    const VoiceSpan s = span(p, out.size());
    double low = 0, low2 = 0, hpState = 0, prev = 0;
    const double hpA = 1.0 / (1.0 + 2 * M_PI * hp / SAMPLE_RATE);
    for (size_t i = 0; i < s.length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The cutoff may glide, so the filter coefficient is worked out again for every sample;
        // 8000 Hz gives about 0.68.
        const double a = 1 - std::exp(-2 * M_PI * lp.at(t, dur) / SAMPLE_RATE);
        low += a * (noise.next() - low);
        // A second pass through the same low-pass makes the slope above the cutoff twice as steep.
        low2 += a * (low - low2);
        hpState = hpA * (hpState + low2 - prev);
        prev = low2;
        out[s.start + i] += gain * envelope(t, dur, attack, decay) * hpState * 2.5;
    }
    return true;
}

// Two-operator FM: bright metallic bells and dings.
bool fm(const Params& p, std::vector<double>& out, Noise&, std::string& message) {
    Glide glide;
    if (!readGlide(p, "f", "880", "frequency", glide, message)) {
        return false;
    }
    const double dur = p.num("dur", 0.3), attack = p.num("attack", 0.002), decay = p.num("decay", dur / 3);
    const double ratio = p.num("ratio", 3.5), index = p.num("index", 2), gain = p.num("gain", 1);
    const VoiceSpan s = span(p, out.size());
    double carrier = 0, mod = 0;
    for (size_t i = 0; i < s.length; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double f = glide.at(t, dur);
        const double env = envelope(t, dur, attack, decay);
        mod += f * ratio / SAMPLE_RATE;
        carrier += f / SAMPLE_RATE;
        // The envelope also scales the modulation depth, so the voice loses brightness as it
        // fades.
        out[s.start + i] += gain * env * std::sin(2 * M_PI * carrier + index * env * std::sin(2 * M_PI * mod));
    }
    return true;
}

// Built on the first call, which C++ makes exclusive when several threads arrive together. A new
// voice kind needs an entry here.
const std::map<std::string, VoiceFn>& voices() {
    static const std::map<std::string, VoiceFn> table = {
        {"tone", tone}, {"pluck", pluck}, {"noise", noiseVoice}, {"fm", fm}};
    return table;
}

} // namespace

// Notes count in semitones from A4 = 440 Hz, with octaves starting at C. C5 is -9 + 12 = 3
// semitones up, or 523.25 Hz; Eb3 is -5 - 1 - 12 = -18, or 155.56 Hz.
double parseFrequency(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    auto note = steps.find(text[0]);
    if (note == steps.end()) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The whole text must be a number, so "440Hz" gives 0. A negative number comes back as it
        // is, and the callers reject it together with 0.
        return (end && *end == '\0') ? v : 0;
    }
    size_t at = 1;
    int semis = note->second;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        semis += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // The octave must be present and made of digits alone: "A", "A4x" and "A-1" all give 0.
    if (at >= text.size() || text.find_first_not_of("0123456789", at) != std::string::npos) {
        return 0;
    }
    const int octave = std::stoi(text.substr(at));
    return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

bool renderSound(const SoundRecipe& recipe, std::vector<float>& samples, std::string& message) {
    double length = 0;
    for (const SoundVoice& v : recipe.voices) {
        length = std::max(length, v.params.num("at", 0) + v.params.num("dur", 0.1));
    }
    // The extra sample keeps the buffer from being empty, even for a recipe without voices, which
    // then fails as silent below.
    std::vector<double> mix(static_cast<size_t>(length * SAMPLE_RATE) + 1, 0.0);
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        const SoundVoice& v = recipe.voices[i];
        auto it = voices().find(v.kind);
        if (it == voices().end()) {
            message = "unknown voice '" + v.kind + "'";
            return false;
        }
        // The seed depends on the path and the voice's position, so adding a voice at the end
        // leaves the noise of earlier ones unchanged, while inserting one shifts the seeds after
        // it.
        Noise noise{hashText(recipe.path + "#" + std::to_string(i))};
        if (!it->second(v.params, mix, noise, message)) {
            return false;
        }
    }
    // Fades of 3 ms keep both ends click-free; then one loudness for every sound.
    const size_t fade = std::min(mix.size() / 2, static_cast<size_t>(0.003 * SAMPLE_RATE));
    for (size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / fade;
        mix[i] *= g;
        mix[mix.size() - 1 - i] *= g;
    }
    // Measured after the fades, so that the loudest sample left lands on PEAK_LEVEL.
    double peak = 0;
    for (double v : mix) {
        peak = std::max(peak, std::abs(v));
    }
    // This also keeps the scaling below from dividing by zero.
    if (peak <= 0) {
        message = "the sound is silent";
        return false;
    }
    samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        samples[i] = static_cast<float>(mix[i] / peak * PEAK_LEVEL);
    }
    return true;
}

} // namespace assetgen
