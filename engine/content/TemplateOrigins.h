#pragma once
// TemplateOrigins: while one is alive, the content loader notes which components of the files it
// loads are copies of a template's, and which of their fields the file wrote over the template's
// values. The content check asks it so that a template's own value is blamed on the template
// file alone, not once more on every file that uses the template.
//
//   engine::TemplateOrigins origins;          // note what the next loads bring
//   SceneLoader::LoadFile("Scenes/level_01", scene, error);
//   origins.FromTemplate(enemy, "_hp");        // true unless the level set "_hp" itself
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class TemplateOrigins {
public:
    TemplateOrigins();
    ~TemplateOrigins();
    TemplateOrigins(const TemplateOrigins&) = delete;
    TemplateOrigins& operator=(const TemplateOrigins&) = delete;

    // True when `component` came with a template instance and its file left `field` as the
    // template had it.
    bool FromTemplate(const Component& component, std::string_view field) const;

    // For the loader; nothing happens while no TemplateOrigins lives. Every component of
    // `instance`'s tree is a template's copy.
    static void NoteInstance(const GameObject& instance);
    // The file wrote `field` of `component` (a copy) itself.
    static void NoteOverride(const Component& component, std::string_view field);

private:
    std::set<uint64_t> _copies;
    // Per copy, the fields its file wrote.
    std::map<uint64_t, std::set<std::string, std::less<>>> _overridden;
};

}  // namespace engine
