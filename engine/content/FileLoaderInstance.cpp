// Template instances in a file: a copy of the template, then the file's overrides.
#include <string>
#include <string_view>

#include "engine/content/TemplateOrigins.h"
#include "engine/content/detail/FileLoader.h"
#include "engine/content/detail/JsonValue.h"
#include "engine/content/detail/TemplateCache.h"
#include "engine/core/Instantiate.h"

namespace engine {

using nlohmann::json;

namespace {

// "" (the instance root) or names joined by single '/'.
bool IsOverridePath(std::string_view path) {
    // The empty path must be handled first, because front() and back() need at least one
    // character.
    if (path.empty())
        return true;
    return path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

// The instance itself for "", else the one object at the path below it.
GameObject* OverrideTarget(GameObject& instance, const std::string& path, std::string& ambiguous) {
    // A malformed path leaves `ambiguous` empty, so the caller reports it as "no such object".
    // Without this check "/Door" would make FindOne look for a child with an empty name.
    if (!IsOverridePath(path))
        return nullptr;
    if (path.empty())
        return &instance;
    std::vector<GameObject*> children;
    // The search starts at the children, so override paths don't include the instance's own name.
    for (size_t i = 0; i < instance.ChildCount(); ++i)
        children.push_back(&instance.Child(i));
    return FileLoader::FindOne(std::move(children), path, ambiguous);
}

// Returns the first component whose type name matches, so an override can't reach a second one of
// the same type on that object.
Component* FindComponent(const GameObject& object, std::string_view type) {
    for (const auto& c : object.Components()) {
        if (type == c->TypeName())
            return c.get();
    }
    return nullptr;
}

}  // namespace

// Copies the template's object, then lays the file's name, state, pose and overrides over the
// copy. The incoming `path` serves messages until the final name is known.
std::unique_ptr<GameObject> FileLoader::BuildInstance(const json& instanceJson,
                                                      const std::string& parent, std::string path) {
    auto unknown = UnknownKey(
        instanceJson, {"template", "name", "active", "position", "rotation", "scale", "overrides"});
    if (unknown) {
        Fail(path, "", "", "unknown key " + JsonValue::Quote(*unknown));
        return nullptr;
    }
    // Indexing a const object needs the key to exist; BuildObject calls this only after finding
    // "template".
    const json& templatePath = instanceJson["template"];
    if (!templatePath.is_string()) {
        Fail(path, "", "template", JsonValue::Expected("a template path", templatePath));
        return nullptr;
    }
    auto name = instanceJson.find("name");
    if (name != instanceJson.end() && !name->is_string()) {
        Fail(path, "", "name", JsonValue::Expected("a string", *name));
        return nullptr;
    }
    std::string reason;
    GameObject* source = TemplateCache::Current().Get(templatePath.get<std::string>(), reason);
    if (!source) {
        Fail(path, "", "", reason);
        return nullptr;
    }
    // The source is what the cache hands out for this template path, so changes go to a copy and
    // don't alter it for other users.
    auto instance = CloneDetached(*source);
    TemplateOrigins::NoteInstance(*instance);
    if (name != instanceJson.end())
        instance->SetName(name->get<std::string>());
    // Rebuilt because the name may have come from the template; until now the path could end in a
    // position such as "#3".
    path = ChildPath(parent, instance->Name());
    if (!ReadHeader(*instance, instanceJson, path) || !ReadPose(*instance, instanceJson, path))
        return nullptr;
    if (auto it = instanceJson.find("overrides"); it != instanceJson.end()) {
        if (!ApplyOverrides(*instance, *it, path))
            return nullptr;
    }
    return instance;
}

bool FileLoader::ApplyOverrides(GameObject& instance, const json& overrides,
                                const std::string& path) {
    if (!overrides.is_object()) {
        return Fail(path, "", "overrides", JsonValue::Expected("an object", overrides));
    }
    // The nesting is object path, component type, fields: {"Door": {"Mover": {"speed": 2}}} sets
    // one field on the child "Door", and the key "" addresses the instance itself.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& childPath = it.key();
        std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
        std::string ambiguous;
        GameObject* target = OverrideTarget(instance, childPath, ambiguous);
        // Ambiguity is tested first, since the target is null in both cases and only `ambiguous`
        // tells them apart.
        if (!target && !ambiguous.empty()) {
            return Fail(targetPath, "", "",
                        "the template has more than one object " + JsonValue::Quote(ambiguous));
        }
        if (!target)
            return Fail(targetPath, "", "", "the template has no such object");
        const json& components = it.value();
        if (!components.is_object()) {
            return Fail(targetPath, "", "overrides",
                        JsonValue::Expected("an object of components", components));
        }
        for (auto c = components.begin(); c != components.end(); ++c) {
            Component* component = FindComponent(*target, c.key());
            if (!component) {
                return Fail(targetPath, "", "",
                            "no component " + JsonValue::Quote(c.key()) + " to override");
            }
            // Fields not mentioned keep the template's values. References are only queued here,
            // and their paths are later searched from this file's roots, not from the instance.
            if (!ReadFields(*component, c.value(), targetPath))
                return false;
            // Runs only after ReadFields has accepted the value as an object. Only top-level names
            // are noted: an override of "b" inside struct "a" is noted as "a".
            for (auto field = c.value().begin(); field != c.value().end(); ++field)
                TemplateOrigins::NoteOverride(*component, field.key());
        }
    }
    return true;
}

}  // namespace engine
