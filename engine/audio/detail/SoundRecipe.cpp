/*
 * Turns a parsed sound JSON object into a SoundRecipe, checking types, ranges and unknown keys on
 * the way. ParseSoundRecipe reads the top-level settings, then the chain, then the entries of
 * "parts" through ParsePart, which expands note strings and repeats into a flat list of notes.
 * Each JSON object gets its own Reader, but they all write to one error string: the first message
 * stays, and value reads after it change nothing. The tempo has to be read before the parts,
 * because the beat length taken from it scales their note times to seconds.
 */
#include "engine/audio/detail/SoundRecipe.h"

#include <cmath>
#include <set>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

constexpr float kMaxSeconds = 60;  // a sound longer than this is a broken file, not a sound
constexpr size_t kMaxNotes = 4096;
constexpr int kMaxVoicesLimit = 32;
constexpr float kMinHz = 1;
constexpr float kMaxHz = 20000;
constexpr float kSecondsPerMinute = 60;

// Reads the fields of one JSON object and reports the first fault with its field name.
class Reader {
public:
    Reader(const json& object, std::string prefix, std::string& error)
        : _object(object), _prefix(std::move(prefix)), _error(error) {}

    bool Ok() const { return _error.empty(); }
    // Records the key as known even when it is absent or an error is already set. A field read
    // without passing through here would be reported by NoUnknownKeys.
    bool Has(const char* key) {
        _known.insert(key);
        return _object.contains(key);
    }
    std::string Name(const char* key) const { return _prefix + key; }
    // Returns false in every case, so a parser can report and leave with one `return r.Fail(...)`.
    bool Fail(const std::string& what) {
        if (_error.empty())
            _error = what;
        return false;
    }

    // An absent key leaves `value` at the default the caller put there, and so does a rejected
    // one. Has also has to come before the lookup, since operator[] on a const json object must
    // not be given a missing key.
    void Number(const char* key, float& value, float min, float max) {
        if (!Has(key) || !Ok())
            return;
        const json& v = _object[key];
        if (!v.is_number())
            Fail(Name(key) + ": expected a number");
        else if (!InRange(v.get<double>(), min, max))
            Fail(Name(key) + ": " + std::to_string(v.get<double>()) + " is outside " +
                 Range(min, max));
        else
            value = v.get<float>();
    }
    void Integer(const char* key, int& value, int min, int max) {
        if (!Has(key) || !Ok())
            return;
        const json& v = _object[key];
        // The range is tested on the wide integer, before the value is narrowed to int. A number
        // written as 3.0 is a float to the JSON library and is refused.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
            Fail(Name(key) + ": expected a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        else
            value = v.get<int>();
    }
    void Bool(const char* key, bool& value) {
        if (!Has(key) || !Ok())
            return;
        if (!_object[key].is_boolean())
            Fail(Name(key) + ": expected true or false");
        else
            value = _object[key].get<bool>();
    }
    // A number, or [start, end] for a glide.
    void GlideOf(const char* key, Glide& glide, float min, float max) {
        if (!Has(key) || !Ok())
            return;
        const json& v = _object[key];
        if (v.is_number())
            glide = {v.get<float>(), v.get<float>()};
        else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            glide = {v[0].get<float>(), v[1].get<float>()};
        else
            Fail(Name(key) + ": expected a number or [start, end]");
        // The glide is already assigned at this point, so a range failure leaves the bad values in
        // it; callers go by the error, not by the glide. Ok() is tested again because the type
        // check just above may have failed.
        if (Ok() && (!InRange(glide.start, min, max) || !InRange(glide.end, min, max)))
            Fail(Name(key) + ": outside " + Range(min, max));
    }
    // [a, b] of two numbers.
    bool Pair(const char* key, float& a, float& b) {
        if (!Has(key) || !Ok())
            return false;
        const json& v = _object[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(Name(key) + ": expected [" + "a, b] of two numbers");
        a = v[0].get<float>();
        b = v[1].get<float>();
        return true;
    }
    // Every key of the object must have been asked for.
    void NoUnknownKeys() {
        // Must run after all other reads of this object, since _known fills up as fields are asked
        // for.
        for (const auto& [key, value] : _object.items()) {
            if (Ok() && !_known.count(key))
                Fail(_prefix + key + ": unknown field");
        }
    }

private:
    // Held by reference, like _error: the JSON object and the error string must outlive the
    // Reader.
    const json& _object;
    std::string _prefix;
    std::string& _error;
    std::set<std::string, std::less<>> _known;

    static bool InRange(double v, double min, double max) {
        return std::isfinite(v) && v >= min && v <= max;
    }
    static std::string Range(float min, float max) {
        std::ostringstream text;
        text << min << ".." << max;
        return text.str();
    }
};

// "A4" = 440 Hz; sharps "#", flats "b"; octaves from -1 to 9. 0 when the text is no note.
float NoteHz(const std::string& name) {
    // Semitones above C, indexed by letter from A. Octave numbers change at C, not at A, so A4
    // lies above C4.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        return 0;
    int semitone = kSemitones[name[0] - 'A'];
    size_t i = 1;
    // The accidental may carry the note over the octave edge: Cb4 gives semitone -1 and so the
    // same pitch as B3.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        semitone += name[i++] == '#' ? 1 : -1;
    std::string octaveText = name.substr(i);
    if (octaveText.empty() || octaveText.size() > 2)
        return 0;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(octaveText, &used);
        // stoi stops quietly at the first character it cannot use, so "4x" is caught by comparing
        // the count of characters used.
        if (used != octaveText.size() || octave < -1 || octave > 9)
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    // A4 gives 12 * 5 + 9 = 69, hence exactly 440 Hz; C4 gives 60, nine semitones lower, about
    // 261.6 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

// "pitch": Hz, a note name, or [start, end] of either.
bool PitchOf(const json& v, Glide& pitch) {
    auto one = [](const json& x, float& hz) {
        if (x.is_number())
            hz = x.get<float>();
        else if (x.is_string())
            hz = NoteHz(x.get<std::string>());
        else
            return false;
        // NoteHz returns 0 for text that is no note, which falls below kMinHz, so this one test
        // rejects bad names as well as bad numbers.
        return hz >= kMinHz && hz <= kMaxHz;
    };
    if (v.is_array())
        return v.size() == 2 && one(v[0], pitch.start) && one(v[1], pitch.end);
    if (!one(v, pitch.start))
        return false;
    pitch.end = pitch.start;
    return true;
}

// "C4 E4 - . G4+B4": one token per step; "-" holds the notes before, "." rests, "|" marks bars
// and takes no time, "+" joins a chord.
bool ParseNotes(const std::string& text, float at, float step, std::vector<RecipeNote>& notes,
                std::string& bad) {
    std::istringstream tokens(text);
    std::string token;
    // Indices rather than pointers, because push_back may move the notes in memory.
    std::vector<size_t> sounding;  // indices of the notes a "-" extends
    float time = at;
    while (tokens >> token) {
        if (token == "|")
            continue;
        if (token == "-") {
            // After a rest or at the very start nothing is sounding, so "-" lengthens no note and
            // merely passes a step of time.
            for (size_t i : sounding)
                notes[i].length += step;
        } else if (token == ".") {
            sounding.clear();
        } else {
            sounding.clear();
            std::istringstream chord(token);
            std::string name;
            while (std::getline(chord, name, '+')) {
                // An empty name, as between the two signs in "C4++E4", is no note either and fails
                // the string.
                float hz = NoteHz(name);
                if (hz <= 0) {
                    bad = name;
                    return false;
                }
                sounding.push_back(notes.size());
                notes.push_back({time, step, {hz, hz}});
            }
        }
        // With at 0 and step 0.25, "C4 E4 - ." gives C4 at 0 for 0.25, E4 at 0.25 for 0.5, and a
        // rest from 0.75 to 1.
        time += step;
    }
    return true;
}

// Only ever clears `ok`, so the caller must set it to true first.
Wave WaveOf(const std::string& name, bool& ok) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::sine},
                                                          {"triangle", Wave::triangle},
                                                          {"square", Wave::square},
                                                          {"saw", Wave::saw},
                                                          {"noise", Wave::noise}};
    for (const auto& [text, wave] : kWaves) {
        if (name == text)
            return wave;
    }
    ok = false;
    return Wave::sine;
}

bool ParsePart(const json& object, const std::string& prefix, float beat, RecipePart& part,
               std::string& error) {
    if (!object.is_object()) {
        // The prefix ends in a dot for joining field names; "parts[1]." is cut to "parts[1]" here.
        error = prefix.substr(0, prefix.size() - 1) + ": expected an object";
        return false;
    }
    Reader r(object, prefix, error);
    if (r.Has("wave")) {
        bool ok = object["wave"].is_string();
        if (ok)
            part.wave = WaveOf(object["wave"].get<std::string>(), ok);
        if (!ok)
            return r.Fail(r.Name("wave") + ": expected one of sine, triangle, square, saw, noise");
    }
    r.Number("gain", part.gain, 0, 4);
    r.Number("attack", part.attack, 0, kMaxSeconds);
    r.Number("decay", part.decay, 0, kMaxSeconds);
    r.Number("release", part.release, 0, kMaxSeconds);
    r.Number("duty", part.duty, 0.01f, 0.99f);
    r.Number("detune", part.detune, -1200, 1200);
    r.Number("resonance", part.resonance, 0.1f, 20);
    r.GlideOf("lowpass", part.lowpass, 0, kMaxHz);
    r.GlideOf("highpass", part.highpass, 0, kMaxHz);
    int seed = 1;
    // Zero is excluded because the noise generator that takes this seed would stay at zero for
    // good.
    r.Integer("seed", seed, 1, 1 << 30);
    part.seed = static_cast<uint32_t>(seed);
    // An absent or malformed pair skips the range test. In the malformed case parsing goes on, and
    // the error already set makes the final Ok() false.
    if (r.Pair("vibrato", part.vibratoRate, part.vibratoDepth) &&
        (part.vibratoRate < 0 || part.vibratoRate > 100 || std::abs(part.vibratoDepth) > 24))
        return r.Fail(r.Name("vibrato") + ": expected [rate 0..100 Hz, depth -24..24 semitones]");

    float at = 0, length = 0.1f, step = 0.25f;
    r.Number("at", at, 0, kMaxSeconds);
    r.Number("length", length, 0, kMaxSeconds);
    r.Number("step", step, 0.001f, kMaxSeconds);
    // These three count in beats when a tempo is given; attack, decay and release are not scaled
    // and stay in seconds.
    at *= beat;
    length *= beat;
    step *= beat;
    Glide pitch{440, 440};
    if (r.Has("pitch") && !PitchOf(object["pitch"], pitch))
        return r.Fail(r.Name("pitch") + ": expected Hz (" + "1..20000), a note like \"A4\" " +
                      "or [start, end] of those");
    // A note string takes its timing from "at" and "step". "length" and "pitch" are still checked
    // when present but serve only the single note of the other branch.
    if (r.Has("notes")) {
        std::string bad;
        if (!object["notes"].is_string())
            return r.Fail(r.Name("notes") + ": expected a string of notes");
        if (!ParseNotes(object["notes"].get<std::string>(), at, step, part.notes, bad))
            return r.Fail(r.Name("notes") + ": \"" + bad + "\" is no note");
    } else {
        part.notes.push_back({at, length, pitch});
    }
    float count = 1, every = 0;
    if (r.Pair("repeat", count, every)) {
        // Pair delivers the count as a float, so it is tested for being whole before the cast.
        if (count < 1 || count > kMaxNotes || count != std::floor(count) || every < 0)
            return r.Fail(r.Name("repeat") + ": expected [count, seconds between]");
        // The loop appends to part.notes, so it has to copy from a snapshot. The originals are the
        // first round: a count of 3 adds two more rounds.
        std::vector<RecipeNote> once = part.notes;
        for (int i = 1; i < static_cast<int>(count); ++i) {
            for (RecipeNote note : once) {
                note.at += static_cast<float>(i) * every * beat;
                part.notes.push_back(note);
            }
        }
    }
    if (part.notes.size() > kMaxNotes)
        return r.Fail(prefix + "notes: more than " + std::to_string(kMaxNotes) + " notes");
    // Checked after scaling and repeating, in real seconds. When the recipe gives no length, the
    // sample buffer is sized from the largest of these sums.
    for (const RecipeNote& note : part.notes) {
        if (note.at + note.length + part.release > kMaxSeconds)
            return r.Fail(prefix.substr(0, prefix.size() - 1) + ": sounds past " +
                          std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    }
    r.NoUnknownKeys();
    return r.Ok();
}

bool ParseChain(Reader& top, const json& object, Sound::Chain& chain, std::string& error) {
    if (!object.is_object())
        return top.Fail("chain: expected an object");
    Reader r(object, "chain.", error);
    r.Number("window", chain.window, 0, 10);
    r.Number("semitones", chain.semitones, -12, 12);
    r.Integer("steps", chain.steps, 0, 48);
    r.NoUnknownKeys();
    return r.Ok();
}

}  // namespace

// Absent fields keep what `recipe` came in with and parts are appended, so pass a fresh recipe. On
// failure it may be left partly filled.
bool ParseSoundRecipe(const json& json, SoundRecipe& recipe, std::string& error) {
    // A leftover message would make every Reader below treat the recipe as already failed and skip
    // its fields.
    error.clear();
    if (!json.is_object()) {
        error = "expected an object with \"parts\"";
        return false;
    }
    Reader r(json, "", error);
    Sound& s = recipe.settings;
    if (r.Has("bus")) {
        const auto& bus = json["bus"];
        // A value that is not a string simply compares unequal, so it needs no type check of its
        // own.
        if (bus == "effects" || bus == "music")
            s.bus = bus == "music" ? AudioBus::music : AudioBus::effects;
        else
            return r.Fail("bus: expected \"effects\" or \"music\"");
    }
    r.Number("volume", s.volume, 0, 4);
    r.Integer("maxVoices", s.maxVoices, 1, kMaxVoicesLimit);
    r.Bool("loop", s.loop);
    r.Number("pitchJitter", s.pitchJitter, 0, 0.5f);
    float tempo = 0;
    r.Number("tempo", tempo, 0, 600);
    // Tempo 120 makes a beat 0.5 s, so a length of 8 becomes 4 s. Without a tempo the beat is 1
    // and times are plain seconds.
    float beat = tempo > 0 ? kSecondsPerMinute / tempo : 1;
    r.Number("length", recipe.length, 0, kMaxSeconds);
    recipe.length *= beat;
    // The limit inside Number applied to beats; a slow tempo can stretch an accepted length past
    // it.
    if (recipe.length > kMaxSeconds)
        return r.Fail("length: longer than " + std::to_string(static_cast<int>(kMaxSeconds)) +
                      " s");
    if (r.Has("chain") && !ParseChain(r, json["chain"], s.chain, error))
        return false;
    if (!r.Has("parts") || !json["parts"].is_array() || json["parts"].empty())
        return r.Fail("parts: expected a list of at least one part");
    // r.Ok() keeps the parts from being read at all when a top-level field has already failed.
    for (size_t i = 0; i < json["parts"].size() && r.Ok(); ++i) {
        recipe.parts.emplace_back();
        if (!ParsePart(json["parts"][i], "parts[" + std::to_string(i) + "].", beat,
                       recipe.parts.back(), error))
            return false;
    }
    r.NoUnknownKeys();
    return r.Ok();
}

}  // namespace engine
