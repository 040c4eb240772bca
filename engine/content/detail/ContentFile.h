#pragma once
// Engine-private: content files on disk and their JSON text. Never included by game code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A key written twice in one JSON object, which JSON readers disagree on (first or last wins).
struct DuplicateKey {
    std::vector<std::string> where;  // the keys and array indexes that lead to the object
    std::string key;
};

class ContentFile {
public:
    // How messages name the file of a content path: "content/Prefabs/Gear.json".
    static std::string DisplayName(std::string_view path);
    // Empty when `path` is a content path ("Prefabs/Gear": relative, names joined by '/'),
    // otherwise why it is not.
    static std::string CheckPath(std::string_view path);
    // Reads <content root>/<path>.json. False with one message when the path is bad, leaves the
    // content root (symbolic links included) or names no readable file.
    static bool Read(std::string_view path, std::string& text, std::string& error);
    // False with "bad JSON at line L, column C: ..." when `text` is not JSON. The first key
    // written twice in one object goes to `duplicate`; without one it fails the parse too.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& reason,
                      std::optional<DuplicateKey>* duplicate = nullptr);
};

}  // namespace engine
