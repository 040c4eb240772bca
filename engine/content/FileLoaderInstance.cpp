// Template instances in a file: a copy of the template, then the file's overrides.
#include <string>
#include <string_view>

#include "engine/content/detail/FileLoader.h"
#include "engine/content/detail/JsonValue.h"
#include "engine/content/detail/TemplateCache.h"
#include "engine/core/Instantiate.h"

namespace engine {

using nlohmann::json;

namespace {

// "" (the instance root) or names joined by single '/'.
bool IsOverridePath(std::string_view path) {
    if (path.empty())
        return true;
    return path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

Component* FindComponent(const GameObject& object, std::string_view type) {
    for (const auto& c : object.Components()) {
        if (type == c->TypeName())
            return c.get();
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<GameObject> FileLoader::BuildInstance(const json& spec, const std::string& parent,
                                                      std::string path) {
    auto unknown = UnknownKey(
        spec, {"template", "name", "active", "position", "rotation", "scale", "overrides"});
    if (unknown) {
        Fail(path, "", "", "unknown key " + JsonValue::Quote(*unknown));
        return nullptr;
    }
    const json& templatePath = spec["template"];
    if (!templatePath.is_string()) {
        Fail(path, "", "template", JsonValue::Expected("a template path", templatePath));
        return nullptr;
    }
    auto name = spec.find("name");
    if (name != spec.end() && !name->is_string()) {
        Fail(path, "", "name", JsonValue::Expected("a string", *name));
        return nullptr;
    }
    std::string reason;
    GameObject* source = TemplateCache::Current().Get(templatePath.get<std::string>(), reason);
    if (!source) {
        Fail(path, "", "", reason);
        return nullptr;
    }
    auto instance = CloneDetached(*source);
    if (name != spec.end())
        instance->SetName(name->get<std::string>());
    path = ChildPath(parent, instance->Name());
    if (!ReadHeader(*instance, spec, path) || !ReadPose(*instance, spec, path))
        return nullptr;
    if (auto it = spec.find("overrides"); it != spec.end()) {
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
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& childPath = it.key();
        std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
        GameObject* target = IsOverridePath(childPath) ? instance.FindChild(childPath) : nullptr;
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
            if (!ReadFields(*component, c.value(), targetPath))
                return false;
        }
    }
    return true;
}

}  // namespace engine
