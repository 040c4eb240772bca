/*
 * Renders a recipe by adding its notes one after another into a zeroed buffer of the final length.
 * Each sample of a note goes from the oscillators through the low-pass, then the high-pass, then
 * gain and envelope. Oscillators and filters are made afresh for each note, so notes share nothing
 * but the buffer. Peak scaling comes last, because the sum is known only then.
 */
#include "engine/audio/detail/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kRate = Sound::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Filter coefficients follow a glide every this many samples; finer steps are not heard.
constexpr int kFilterUpdate = 16;
// Filters stop short of the Nyquist frequency, where the design turns unstable.
constexpr double kMaxCutoff = 0.45 * kRate;

// Two-pole state-variable filter (trapezoidal form): stable while its cutoff moves.
class Filter {
public:
    // Sets the coefficients only; the two state values stay, so a note can be retuned while it
    // sounds. `q` must not be 0.
    void Tune(double hz, double q) {
        double g = std::tan(std::numbers::pi * std::min(hz, kMaxCutoff) / kRate);
        _k = 1 / q;
        _a1 = 1 / (1 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    // Returns {low, high} outputs for one input sample.
    std::pair<double, double> Step(double in) {
        // v1 is the band-pass output and v2 the low-pass; the high-pass is what remains of the
        // input after both are taken away.
        double v3 = in - _ic2;
        double v1 = _a1 * _ic1 + _a2 * v3;
        double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        return {v2, in - _k * v1 - v2};
    }

private:
    double _k = 1, _a1 = 0, _a2 = 0, _a3 = 0, _ic1 = 0, _ic2 = 0;
};

// Band-limited step correction for the jumps of square and saw waves (fewer harsh aliases).
double PolyBlep(double phase, double increment) {
    // Just after the jump the correction climbs from -1 to 0 within one increment: phase 0.05 with
    // increment 0.1 gives t = 0.5 and -0.25.
    if (phase < increment) {
        double t = phase / increment;
        return t + t - t * t - 1;
    }
    // Just before the jump it climbs from 0 towards 1: phase 0.95 with increment 0.1 gives t =
    // -0.5 and 0.25.
    if (phase > 1 - increment) {
        double t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    explicit Oscillator(uint32_t seed) : _noise(seed) {}

    double Next(Wave wave, double increment, double duty) {
        double out = 0;
        switch (wave) {
            case Wave::sine:
                out = std::sin(kTwoPi * _phase);
                break;
            case Wave::triangle:
                // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
                out = 4 * std::abs(_phase - 0.5) - 1;
                break;
            case Wave::square: {
                out = _phase < duty ? 1 : -1;
                out += PolyBlep(_phase, increment);
                // Phase counted from the falling edge, wrapped into one cycle: with duty 0.25,
                // phase 0.25 gives 0 and phase 0.1 gives 0.85.
                double shifted = _phase - duty + (_phase < duty ? 1 : 0);
                out -= PolyBlep(shifted, increment);
                // With duty 0.25 the mean is -0.5, so the levels become 1.5 and -0.5.
                out -= 2 * duty - 1;  // a narrow pulse has a mean; take it out
                break;
            }
            case Wave::saw:
                // The saw falls at the wrap where the square rises, so the correction is
                // subtracted.
                out = 2 * _phase - 1 - PolyBlep(_phase, increment);
                break;
            case Wave::noise:
                out = NextNoise();
                break;
        }
        _phase += increment;
        // Keeps the phase in [0, 1), which the wave shapes and PolyBlep rely on.
        _phase -= std::floor(_phase);
        return out;
    }

private:
    double _phase = 0;
    uint32_t _noise;

    // Xorshift generator: the state must not be 0, since shifts and xors would leave it there.
    // Dividing by 2^31 and taking 1 off maps the state to between -1 and 1.
    double NextNoise() {
        _noise ^= _noise << 13;
        _noise ^= _noise >> 17;
        _noise ^= _noise << 5;
        return static_cast<double>(_noise) / 2147483648.0 - 1;
    }
};

// Exponential glide: `start` at t=0, `end` at t=1.
double GlideAt(const Glide& glide, double t) {
    // A ratio needs two positive ends; otherwise the glide is a straight line.
    if (glide.start == glide.end || glide.start <= 0 || glide.end <= 0)
        return glide.start + (glide.end - glide.start) * t;
    // Equal times give equal ratios: 200 to 800 passes 400 at t = 0.5.
    return glide.start * std::pow(glide.end / glide.start, t);
}

// The release multiplies whatever level attack and decay have reached, so a note shorter than its
// attack fades without a jump. With length 0.5 and release 0.02, t = 0.51 halves the level.
double Envelope(const RecipePart& part, double t, double length) {
    double level = part.attack > 0 && t < part.attack ? t / part.attack : 1;
    if (part.decay > 0 && t > part.attack)
        level *= std::exp(-(t - part.attack) / part.decay);
    if (t > length)
        level *= part.release > 0 ? std::max(0.0, 1 - (t - length) / part.release) : 0;
    return level;
}

// Adds one note of `part` into `out`, starting at sample `first`; `wrap` folds samples past the
// end back to the start (loops), otherwise they are dropped.
void RenderNote(const RecipePart& part, const RecipeNote& note, uint32_t seed,
                std::vector<float>& out, bool wrap) {
    size_t first = static_cast<size_t>(std::lround(note.at * kRate));
    size_t count = static_cast<size_t>(std::ceil((note.length + part.release) * kRate));
    Oscillator main(seed), second(seed * 7919u + 1);
    Filter low, high;
    // At least one sample long, so a note of length 0 does not divide by zero below.
    double span = std::max(static_cast<double>(note.length), 1.0 / kRate);
    double vibratoRadians = kTwoPi * part.vibratoRate / kRate;
    double detune = std::pow(2.0, part.detune / 1200.0);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap || out.empty())
                break;
            at %= out.size();
        }
        double t = static_cast<double>(i) / kRate;
        // Stays at 1 during the release, which holds pitch and cutoffs at their end values.
        double along = std::min(1.0, t / span);
        double hz = GlideAt(note.pitch, along);
        if (part.vibratoDepth != 0)
            hz *= std::pow(2.0, part.vibratoDepth / 12 * std::sin(vibratoRadians * i));
        double increment = std::min(hz / kRate, 0.5);
        double sample = main.Next(part.wave, increment, part.duty);
        if (part.detune != 0 && part.wave != Wave::noise)
            sample = 0.5 * (sample + second.Next(part.wave, increment * detune, part.duty));
        // Sample 0 always tunes, so the filters have their coefficients before the first Step.
        if (i % kFilterUpdate == 0) {
            if (part.lowpass.start > 0)
                low.Tune(GlideAt(part.lowpass, along), part.resonance);
            if (part.highpass.start > 0)
                high.Tune(GlideAt(part.highpass, along), part.resonance);
        }
        if (part.lowpass.start > 0)
            sample = low.Step(sample).first;
        if (part.highpass.start > 0)
            sample = high.Step(sample).second;
        out[at] += static_cast<float>(sample * part.gain * Envelope(part, t, note.length));
    }
}

// An explicit length wins, even if it cuts notes off. Otherwise a last note at 1 s, 0.5 s long
// with a 0.02 s release, gives 1.52 s, rounded up to a whole sample.
size_t LengthInSamples(const SoundRecipe& recipe) {
    if (recipe.length > 0)
        return static_cast<size_t>(std::lround(recipe.length * kRate));
    double end = 0;
    for (const RecipePart& part : recipe.parts) {
        for (const RecipeNote& note : part.notes)
            end = std::max(end, static_cast<double>(note.at + note.length + part.release));
    }
    return static_cast<size_t>(std::ceil(end * kRate));
}

}  // namespace

size_t SoundLength(const SoundRecipe& recipe) {
    return LengthInSamples(recipe);
}

std::vector<float> SynthesizeSound(const SoundRecipe& recipe) {
    std::vector<float> out(LengthInSamples(recipe), 0.0f);
    for (const RecipePart& part : recipe.parts) {
        // Counting up from the part's seed gives each noise note its own sequence, yet the same
        // one on every run.
        uint32_t seed = part.seed;
        for (const RecipeNote& note : part.notes)
            RenderNote(part, note, seed++, out, recipe.settings.loop);
    }
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    // Only a sum past 1 is scaled; quieter sounds keep their level.
    if (peak > 1) {
        for (float& s : out)
            s /= peak;
    }
    return out;
}

}  // namespace engine
