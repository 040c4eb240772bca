#pragma once
// Engine-private: typed reads of single JSON values as content files write them. Each returns an
// empty string on success, otherwise the reason ("expected a number, got \"fast\"") and leaves
// `out` untouched.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class JsonValue {
public:
    static std::string ReadBool(const nlohmann::json& j, bool& out);
    // Whole numbers only (3 or 3.0), within the range of int.
    static std::string ReadInt(const nlohmann::json& j, int& out);
    // Any number within the range of float.
    static std::string ReadFloat(const nlohmann::json& j, float& out);
    static std::string ReadString(const nlohmann::json& j, std::string& out);
    static std::string ReadVec2(const nlohmann::json& j, Vec2& out);
    static std::string ReadVec3(const nlohmann::json& j, Vec3& out);
    // Euler degrees [x, y, z].
    static std::string ReadRotation(const nlohmann::json& j, Quat& out);
    // [r, g, b], [r, g, b, a] (0..1), "#RRGGBB" or "#RRGGBBAA".
    static std::string ReadColor(const nlohmann::json& j, Color& out);

    // A short description of a value for messages: strings quoted and cut, containers by kind.
    static std::string Describe(const nlohmann::json& j);
    // `text` in double quotes, escaped as JSON writes it, so a message stays one line.
    static std::string Quote(std::string_view text);
    // "expected <what>, got <value>".
    static std::string Expected(const char* what, const nlohmann::json& got);
};

}  // namespace engine
