#pragma once
// Named float and vector values, the storage of materials and property blocks. Colours are
// kept as vectors (r, g, b, a), so a colour and a vector of the same name are one property.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PropertyTable {
public:
    void SetFloat(std::string_view name, float value) { Set(_floats, name, value); }
    void SetVector(std::string_view name, const Vec4& value) { Set(_vectors, name, value); }
    std::optional<float> FindFloat(std::string_view name) const { return Find(_floats, name); }
    std::optional<Vec4> FindVector(std::string_view name) const { return Find(_vectors, name); }
    bool Empty() const { return _floats.empty() && _vectors.empty(); }
    void Clear() {
        _floats.clear();
        _vectors.clear();
        _version = NextVersion();
    }
    // Changes with every write and is never reused, and copies keep it, so two tables of one
    // version hold the same values: readers cache what they derive from a table by it.
    uint64_t Version() const { return _version; }

    static Vec4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color ToColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

private:
    // A handful of names per material: a flat list beats a map.
    template <class T>
    using List = std::vector<std::pair<std::string, T>>;
    List<float> _floats;
    List<Vec4> _vectors;
    uint64_t _version = 0;  // 0: empty since construction

    static uint64_t NextVersion() {
        static uint64_t last = 0;
        return ++last;
    }

    template <class T>
    void Set(List<T>& list, std::string_view name, const T& value) {
        _version = NextVersion();
        for (auto& [n, v] : list) {
            if (n == name) {
                v = value;
                return;
            }
        }
        list.emplace_back(std::string(name), value);
    }
    template <class T>
    static std::optional<T> Find(const List<T>& list, std::string_view name) {
        for (const auto& [n, v] : list) {
            if (n == name)
                return v;
        }
        return std::nullopt;
    }
};

}  // namespace engine
