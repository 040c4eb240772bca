#include "engine/content/detail/FileLoader.h"

#include <algorithm>
#include <optional>

#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/JsonValue.h"
#include "engine/content/detail/TemplateCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper nesting is no real scene; the limit keeps recursion (here and in the object tree's own
// walks) far from the stack's end whatever a file holds.
constexpr int kMaxDepth = 64;

}  // namespace

std::string FileLoader::ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::optional<std::string> FileLoader::UnknownKey(const json& spec,
                                                  std::initializer_list<std::string_view> allowed) {
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            return it.key();
    }
    return std::nullopt;
}

FileLoader::FileLoader(std::string path, Kind kind)
    : _path(std::move(path)), _file(ContentFile::DisplayName(_path)), _kind(kind) {}

bool FileLoader::Load(std::string_view text, std::string& error) {
    bool ok = false;
    try {
        // The pending field lists point into `doc`: it lives until references are resolved.
        json doc;
        std::string reason;
        if (!ContentFile::Parse(text, doc, reason)) {
            FailFile(reason);
        } else {
            ok = LoadDocument(doc) && ResolvePending();
        }
    } catch (const json::exception& e) {
        // Values are type-checked before use; this only keeps a missed case inside the module.
        FailFile(e.what());
        ok = false;
    }
    _pending.clear();
    if (!ok) {
        _roots.clear();
        error = _error;
    }
    return ok;
}

bool FileLoader::LoadDocument(const json& doc) {
    const char* key = _kind == Kind::Scene ? "objects" : "object";
    if (!doc.is_object())
        return FailFile(JsonValue::Expected("an object", doc));
    if (auto unknown = UnknownKey(doc, {key})) {
        return FailFile("unknown key " + JsonValue::Quote(*unknown));
    }
    auto it = doc.find(key);
    if (it == doc.end())
        return FailFile(std::string("missing \"") + key + "\"");
    if (_kind == Kind::Template) {
        auto root = BuildObject(*it, "", 0, 0);
        if (!root)
            return false;
        _roots.push_back(std::move(root));
        return true;
    }
    if (!it->is_array())
        return FailFile(JsonValue::Expected("\"objects\" as an array", *it));
    for (size_t i = 0; i < it->size(); ++i) {
        auto object = BuildObject((*it)[i], "", i, 0);
        if (!object)
            return false;
        _roots.push_back(std::move(object));
    }
    return true;
}

std::unique_ptr<GameObject> FileLoader::BuildObject(const json& spec, const std::string& parent,
                                                    size_t index, int depth) {
    // Until the object's name is known, messages give its place among its siblings.
    std::string path = ChildPath(parent, "#" + std::to_string(index));
    if (!spec.is_object()) {
        Fail(path, "", "", JsonValue::Expected("an object", spec));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Fail(path, "", "", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (auto name = spec.find("name"); name != spec.end() && name->is_string()) {
        path = ChildPath(parent, name->get<std::string>());
    }
    if (spec.contains("template"))
        return BuildInstance(spec, parent, path);
    return BuildPlain(spec, path, depth);
}

std::unique_ptr<GameObject> FileLoader::BuildPlain(const json& spec, const std::string& path,
                                                   int depth) {
    auto unknown = UnknownKey(spec, {"name", "active", "tag", "layer", "position", "rotation",
                                     "scale", "components", "children"});
    if (unknown) {
        Fail(path, "", "", "unknown key " + JsonValue::Quote(*unknown));
        return nullptr;
    }
    auto name = spec.find("name");
    if (name == spec.end() || !name->is_string()) {
        Fail(path, "", "name",
             name == spec.end() ? "missing" : JsonValue::Expected("a string", *name));
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(name->get<std::string>());
    if (!ReadHeader(*object, spec, path) || !ReadPose(*object, spec, path))
        return nullptr;
    if (auto it = spec.find("components"); it != spec.end()) {
        if (!it->is_array()) {
            Fail(path, "", "components", JsonValue::Expected("an array", *it));
            return nullptr;
        }
        for (const json& component : *it) {
            if (!AddComponent(*object, component, path))
                return nullptr;
        }
    }
    if (auto it = spec.find("children"); it != spec.end()) {
        if (!it->is_array()) {
            Fail(path, "", "children", JsonValue::Expected("an array", *it));
            return nullptr;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            auto child = BuildObject((*it)[i], path, i, depth + 1);
            if (!child)
                return nullptr;
            object->AdoptChild(std::move(child));
        }
    }
    return object;
}

bool FileLoader::ReadHeader(GameObject& object, const json& spec, const std::string& path) {
    if (auto it = spec.find("active"); it != spec.end()) {
        bool active = true;
        std::string fault = JsonValue::ReadBool(*it, active);
        if (!fault.empty())
            return Fail(path, "", "active", fault);
        object.SetActive(active);
    }
    if (auto it = spec.find("tag"); it != spec.end()) {
        std::string tag;
        std::string fault = JsonValue::ReadString(*it, tag);
        if (!fault.empty())
            return Fail(path, "", "tag", fault);
        object.SetTag(std::move(tag));
    }
    if (auto it = spec.find("layer"); it != spec.end()) {
        std::string name;
        std::string fault = JsonValue::ReadString(*it, name);
        if (!fault.empty())
            return Fail(path, "", "layer", fault);
        int layer = Layers::NameToLayer(name);
        if (layer < 0)
            return Fail(path, "", "layer", "no layer named " + JsonValue::Quote(name));
        object.SetLayer(layer);
    }
    return true;
}

bool FileLoader::ReadPose(GameObject& object, const json& spec, const std::string& path) {
    Transform& transform = object.GetTransform();
    Vec3 position = transform.LocalPosition(), scale = transform.LocalScale();
    Quat rotation = transform.LocalRotation();
    std::string fault;
    if (auto it = spec.find("position"); it != spec.end())
        fault = JsonValue::ReadVec3(*it, position);
    if (!fault.empty())
        return Fail(path, "", "position", fault);
    if (auto it = spec.find("rotation"); it != spec.end()) {
        fault = JsonValue::ReadRotation(*it, rotation);
    }
    if (!fault.empty())
        return Fail(path, "", "rotation", fault);
    if (auto it = spec.find("scale"); it != spec.end())
        fault = JsonValue::ReadVec3(*it, scale);
    if (!fault.empty())
        return Fail(path, "", "scale", fault);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    return true;
}

bool FileLoader::AddComponent(GameObject& object, const json& spec, const std::string& path) {
    if (!spec.is_object()) {
        return Fail(path, "", "components", JsonValue::Expected("a component object", spec));
    }
    auto typeIt = spec.find("type");
    if (typeIt == spec.end() || !typeIt->is_string()) {
        return Fail(path, "", "components", "a component without a \"type\" string");
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    if (type == Transform::kTypeName) {
        return Fail(path, type, "", "set the transform with \"position\", \"rotation\", \"scale\"");
    }
    auto component = ComponentRegistry::Create(type);
    if (!component)
        return Fail(path, "", "", "unknown component " + JsonValue::Quote(type));
    if (auto unknown = UnknownKey(spec, {"type", "enabled", "fields"})) {
        return Fail(path, type, "", "unknown key " + JsonValue::Quote(*unknown));
    }
    bool enabled = true;
    if (auto it = spec.find("enabled"); it != spec.end()) {
        std::string fault = JsonValue::ReadBool(*it, enabled);
        if (!fault.empty())
            return Fail(path, type, "enabled", fault);
    }
    Component& added = object.AddComponent(std::move(component));
    added.SetEnabled(enabled);
    auto fields = spec.find("fields");
    return fields == spec.end() || ReadFields(added, *fields, path);
}

bool FileLoader::ReadFields(Component& component, const json& fields, const std::string& path) {
    if (auto fault = FieldReader::Read(component, fields, nullptr)) {
        return Fail(path, component.TypeName(), fault->field, fault->reason);
    }
    _pending.push_back({&component, &fields, path});
    return true;
}

bool FileLoader::ResolvePending() {
    for (const Pending& p : _pending) {
        if (auto fault = FieldReader::Read(*p.component, *p.fields, this)) {
            return Fail(p.object, p.component->TypeName(), fault->field, fault->reason);
        }
    }
    return true;
}

bool FileLoader::Resolve(const json& spec, const RefKind& kind, ObjectId& target,
                         std::string& reason) {
    auto it = spec.begin();
    const bool byPath = it.key() == "ref";
    const std::string& where = it.value().get_ref<const std::string&>();
    GameObject* object = nullptr;
    if (byPath) {
        object = FindInFile(where);
        if (!object) {
            reason = "no object " + JsonValue::Quote(where) + " in this file";
            return false;
        }
    } else if (_kind == Kind::Template && where == _path) {
        // A template naming itself: each instance then refers to its own root.
        object = _roots.front().get();
    } else {
        object = TemplateCache::Current().Get(where, reason);
        if (!object)
            return false;
    }
    Object* resolved = kind.resolve(*object);
    if (!resolved) {
        reason = std::string(byPath ? "object " : "template ") + JsonValue::Quote(where) +
                 " has no " + kind.typeName;
        return false;
    }
    target = resolved->Id();
    return true;
}

GameObject* FileLoader::FindInFile(std::string_view path) const {
    return GameObject::FindInRoots(_roots, path);
}

bool FileLoader::FailFile(const std::string& reason) {
    if (_error.empty())
        _error = _file + ": " + reason;
    return false;
}

bool FileLoader::Fail(const std::string& object, std::string_view component, std::string_view field,
                      const std::string& reason) {
    if (!_error.empty())
        return false;
    _error = _file + ": object " + JsonValue::Quote(object);
    if (!component.empty())
        _error += ", component " + std::string(component);
    if (!field.empty())
        _error += ", field " + JsonValue::Quote(field);
    _error += ": " + reason;
    return false;
}

}  // namespace engine
