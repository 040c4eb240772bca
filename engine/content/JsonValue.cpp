/*
 * Converts JSON values to engine types and words the message when a value doesn't fit. The Read
 * functions return an empty string on success and otherwise a complete reason, and they write
 * `out` only on success, so a caller's default survives a bad value. Vectors, rotations and array
 * colors share one helper that demands an exact count of numbers. Expected joins what was wanted
 * with a short description of what was found.
 */
#include "engine/content/detail/JsonValue.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Quote.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr size_t kMaxDescribedChars = 40;
// Short flat arrays are shown whole: "[1,2]" says more than "an array".
constexpr size_t kMaxDumpedElements = 4;
constexpr float kByteScale = 255.0f;

// Fills `values` with exactly `count` numbers of an array.
std::string ReadFloats(const json& j, size_t count, const char* what, float* values) {
    // Earlier entries of `values` may be written before a bad one is met, so callers pass a local
    // array and copy it only on success.
    if (!j.is_array() || j.size() != count)
        return JsonValue::Expected(what, j);
    for (size_t i = 0; i < count; ++i) {
        if (!JsonValue::ReadFloat(j[i], values[i]).empty())
            return JsonValue::Expected(what, j);
    }
    return {};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string ReadHexColor(const json& j, Color& out) {
    constexpr const char* kWhat = "a color \"#RRGGBB\" or \"#RRGGBBAA\"";
    const std::string& s = j.get_ref<const std::string&>();
    // Seven characters are "#" with three pairs, nine add a fourth pair for alpha. The even count
    // after "#" keeps s[i + 1] in range below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return JsonValue::Expected(kWhat, j);
    // Alpha starts at 1, so a color without the fourth pair is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        int high = HexDigit(s[i]), low = HexDigit(s[i + 1]);
        if (high < 0 || low < 0)
            return JsonValue::Expected(kWhat, j);
        // A pair gives 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[c] = static_cast<float>(high * 16 + low) / kByteScale;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

}  // namespace

std::string JsonValue::ReadBool(const json& j, bool& out) {
    if (!j.is_boolean())
        return Expected("true or false", j);
    out = j.get<bool>();
    return {};
}

std::string JsonValue::ReadInt(const json& j, int& out) {
    // The library stores non-negative integers as unsigned, and is_number_integer is true for
    // those too. They must be handled first, as a huge one read as int64_t could turn negative and
    // slip past the upper bound.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
            return Expected("an int", j);
        out = static_cast<int>(j.get<uint64_t>());
        return {};
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX)
            return Expected("an int", j);
        out = static_cast<int>(v);
        return {};
    }
    // A number written with a fraction or exponent is accepted if it is whole: 3.0 gives 3, while
    // 3.5 is refused. The range check precedes the cast because converting a double that doesn't
    // fit an int is undefined.
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::floor(d))
            return Expected("a whole number", j);
        if (d < INT_MIN || d > INT_MAX)
            return Expected("an int", j);
        out = static_cast<int>(d);
        return {};
    }
    return Expected("a whole number", j);
}

std::string JsonValue::ReadFloat(const json& j, float& out) {
    if (!j.is_number())
        return Expected("a number", j);
    double d = j.get<double>();
    // Written as a negated comparison so that NaN fails too. A value such as 1e39 fits a double
    // but not a float, and is refused here instead of overflowing in the cast.
    if (!(std::fabs(d) <= FLT_MAX))
        return Expected("a number within float range", j);
    out = static_cast<float>(d);
    return {};
}

std::string JsonValue::ReadString(const json& j, std::string& out) {
    if (!j.is_string())
        return Expected("a string", j);
    out = j.get<std::string>();
    return {};
}

std::string JsonValue::ReadVec2(const json& j, Vec2& out) {
    float v[2];
    std::string fault = ReadFloats(j, 2, "[x, y]", v);
    if (fault.empty())
        out = {v[0], v[1]};
    return fault;
}

std::string JsonValue::ReadVec3(const json& j, Vec3& out) {
    float v[3];
    std::string fault = ReadFloats(j, 3, "[x, y, z]", v);
    if (fault.empty())
        out = {v[0], v[1], v[2]};
    return fault;
}

std::string JsonValue::ReadRotation(const json& j, Quat& out) {
    float v[3];
    std::string fault = ReadFloats(j, 3, "Euler degrees [x, y, z]", v);
    // The file holds three angles in degrees, not quaternion components; the conversion happens
    // only when all three were read.
    if (fault.empty())
        out = math::Euler({v[0], v[1], v[2]});
    return fault;
}

std::string JsonValue::ReadColor(const json& j, Color& out) {
    if (j.is_string())
        return ReadHexColor(j, out);
    float v[4] = {1, 1, 1, 1};
    // Anything but a three-element array is checked against four, so a wrong length or type fails
    // inside ReadFloats. Array channels are used as written, without the division by 255 that hex
    // pairs get.
    size_t count = j.is_array() && j.size() == 3 ? 3 : 4;
    std::string fault = ReadFloats(j, count, "a color [r, g, b] or [r, g, b, a]", v);
    if (fault.empty())
        out = {v[0], v[1], v[2], v[3]};
    return fault;
}

std::string JsonValue::Describe(const json& j) {
    switch (j.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array: {
            // Nested arrays are left out because their text could be long at any element count.
            // Even a flat array falls back to its length when its text passes 40 characters.
            bool flat =
                j.size() <= kMaxDumpedElements &&
                std::none_of(j.begin(), j.end(), [](const json& e) { return e.is_structured(); });
            std::string whole = flat ? j.dump(-1, ' ', false, json::error_handler_t::replace) : "";
            if (flat && whole.size() <= kMaxDescribedChars)
                return whole;
            return "an array of " + std::to_string(j.size());
        }
        case json::value_t::string: {
            const std::string& s = j.get_ref<const std::string&>();
            if (s.size() <= kMaxDescribedChars)
                return Quote(s);
            // Keeps the first 40 bytes and marks the cut, so one long string can't swamp the
            // message.
            return Quote(s.substr(0, kMaxDescribedChars) + "...");
        }
        default:
            // Only null, booleans and numbers normally get here, and their text is short enough to
            // show whole.
            return j.dump();
    }
}

std::string JsonValue::Quote(std::string_view text) {
    // Cutting a long value may split a UTF-8 sequence; replacing keeps dump from throwing.
    return json(CutForMessage(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string JsonValue::Expected(const char* what, const json& got) {
    return std::string("expected ") + what + ", got " + Describe(got);
}

}  // namespace engine
