/*
 * Builds the object tree of a scene or template from JSON text and reports the first fault with
 * its place. Load parses the text, builds objects from the root down, and fills plain component
 * fields while queuing each field set in _pending. Only when the whole tree stands does
 * ResolvePending go through that queue and set references, so a reference may point to an object
 * written later in the file. The queue borrows from the parsed document and from the built
 * components, which must both outlive it. Failures return false or null up the call chain, and
 * _error keeps the first message.
 */
#include "engine/content/detail/FileLoader.h"

#include <algorithm>
#include <charconv>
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

// Where in a scene or template a spot of its JSON is, for messages.
struct Spot {
    std::string object;  // empty: the document itself
    std::string component;
    std::string field;
};

// Treats `index` as a decimal position in the array under `key`. A missing key, a non-array, text
// that is no number or a position past the end gives null; `node` itself must not be null.
const json* Element(const json* node, const char* key, const std::string& index) {
    if (!node->is_object())
        return nullptr;
    auto it = node->find(key);
    if (it == node->end() || !it->is_array())
        return nullptr;
    size_t at = 0;
    auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), at);
    return ec == std::errc{} && at < it->size() ? &(*it)[at] : nullptr;
}

std::string NameIn(const json& object, const std::string& index) {
    auto name = object.find("name");
    // An unnamed object is shown by its position, such as "#2" for the third in its list.
    return name != object.end() && name->is_string() ? name->get<std::string>() : "#" + index;
}

// Accepts a null node, so it can wrap Element directly without a check in between.
const json* Member(const json* node, const char* key) {
    if (!node || !node->is_object())
        return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

// Follows `where` (keys and indexes from the document down) to an object and its children; `i`
// ends at the first step below the object.
const json* LocateObject(const json& doc, const std::vector<std::string>& where, size_t& i,
                         Spot& spot) {
    const json* node = nullptr;
    if (where.size() >= 2 && where[0] == "objects") {
        node = Element(&doc, "objects", where[1]);
        i = 2;
    } else if (!where.empty() && where[0] == "object") {
        node = Member(&doc, "object");
        i = 1;
    }
    if (!node || !node->is_object())
        return nullptr;
    spot.object = NameIn(*node, i == 2 ? where[1] : "0");
    // Each round uses two steps, "children" and an index. With objects, 0, children, 2,
    // components, 1, `i` goes from 2 to 4 and stops at "components".
    for (; i + 1 < where.size() && where[i] == "children"; i += 2) {
        const json* child = Element(node, "children", where[i + 1]);
        // `i` still points at "children" here, so Locate reports that key as a field of the
        // parent.
        if (!child || !child->is_object())
            return node;
        spot.object = FileLoader::ChildPath(spot.object, NameIn(*child, where[i + 1]));
        node = child;
    }
    return node;
}

// Follows `where` through objects, their children, components, fields and overrides, as far as
// the document's shape allows.
Spot Locate(const json& doc, const std::vector<std::string>& where) {
    Spot spot;
    size_t i = 0;
    const json* object = LocateObject(doc, where, i, spot);
    if (!object || i >= where.size())
        return spot;
    const bool deeper = i + 1 < where.size();
    // For objects, 0, components, 1, fields, speed, `i` is 2: the type comes from component 1,
    // where[4] is "fields" and where[5], "speed", becomes the field.
    if (deeper && where[i] == "components") {
        const json* type = Member(Element(object, "components", where[i + 1]), "type");
        if (type && type->is_string())
            spot.component = type->get<std::string>();
        if (i + 3 < where.size() && where[i + 2] == "fields")
            spot.field = where[i + 3];
    } else if (deeper && where[i] == "overrides") {
        // Overrides are keyed by object path, then component type, then field. An empty object
        // path means the instance itself, so its name stays as it is.
        if (!where[i + 1].empty())
            spot.object = FileLoader::ChildPath(spot.object, where[i + 1]);
        if (i + 2 < where.size())
            spot.component = where[i + 2];
        if (i + 3 < where.size())
            spot.field = where[i + 3];
    } else {
        // What remains is a key of the object itself, such as "position", or a step the branches
        // above can't follow.
        spot.field = where[i];
    }
    return spot;
}

}  // namespace

// A root has an empty parent and gets no leading slash, which matches the paths that FindOne
// walks.
std::string FileLoader::ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// `node` must be an object, since asking an array iterator for its key throws; the callers check
// this first. Refusing unknown keys turns a misspelled optional key into an error instead of a
// silently kept default.
std::optional<std::string> FileLoader::UnknownKey(const json& node,
                                                  std::initializer_list<std::string_view> allowed) {
    for (auto it = node.begin(); it != node.end(); ++it) {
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
        std::optional<DuplicateKey> duplicate;
        if (!ContentFile::Parse(text, doc, reason, &duplicate)) {
            // Duplicates are reported apart from syntax errors because the document is still
            // usable then, and FailDuplicate needs it to name the object concerned.
            FailFile(reason);
        } else if (duplicate) {
            FailDuplicate(doc, *duplicate);
        } else {
            // The order matters: references by path search _roots, which is complete only after
            // LoadDocument has succeeded.
            ok = LoadDocument(doc) && ResolvePending();
        }
    } catch (const json::exception& e) {
        // Values are type-checked before use; this only keeps a missed case inside the module.
        FailFile(e.what());
        ok = false;
    }
    // The queued pointers lead into `doc`, which ended with the try block, so the queue is emptied
    // on success and failure alike.
    _pending.clear();
    if (!ok) {
        // Drops a partly built tree, so a failed load leaves no roots behind.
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
    // A template has exactly one root, held directly under "object"; a scene has an array, which
    // may be empty.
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

std::unique_ptr<GameObject> FileLoader::BuildObject(const json& objectJson,
                                                    const std::string& parent, size_t index,
                                                    int depth) {
    // Until the object's name is known, messages give its place among its siblings.
    std::string path = ChildPath(parent, "#" + std::to_string(index));
    if (!objectJson.is_object()) {
        Fail(path, "", "", JsonValue::Expected("an object", objectJson));
        return nullptr;
    }
    // Depth counts steps below a root, which is at 0, so an object at depth 64 still loads and one
    // at 65 is refused. The check comes before the children are visited and so bounds the
    // recursion.
    if (depth > kMaxDepth) {
        Fail(path, "", "", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (auto name = objectJson.find("name"); name != objectJson.end() && name->is_string()) {
        path = ChildPath(parent, name->get<std::string>());
    }
    // The parent's path goes along as well, because an instance without a "name" gets its final
    // path only once the template's name is known.
    if (objectJson.contains("template"))
        return BuildInstance(objectJson, parent, path);
    return BuildPlain(objectJson, path, depth);
}

std::unique_ptr<GameObject> FileLoader::BuildPlain(const json& objectJson, const std::string& path,
                                                   int depth) {
    auto unknown = UnknownKey(objectJson, {"name", "active", "tag", "layer", "position", "rotation",
                                           "scale", "components", "children"});
    if (unknown) {
        Fail(path, "", "", "unknown key " + JsonValue::Quote(*unknown));
        return nullptr;
    }
    auto name = objectJson.find("name");
    // A plain object needs a name, while an instance may leave it out and keep its template's.
    if (name == objectJson.end() || !name->is_string()) {
        Fail(path, "", "name",
             name == objectJson.end() ? "missing" : JsonValue::Expected("a string", *name));
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(name->get<std::string>());
    if (!ReadHeader(*object, objectJson, path) || !ReadPose(*object, objectJson, path))
        return nullptr;
    if (auto it = objectJson.find("components"); it != objectJson.end()) {
        if (!it->is_array()) {
            Fail(path, "", "components", JsonValue::Expected("an array", *it));
            return nullptr;
        }
        for (const json& component : *it) {
            if (!AddComponent(*object, component, path))
                return nullptr;
        }
    }
    if (auto it = objectJson.find("children"); it != objectJson.end()) {
        if (!it->is_array()) {
            Fail(path, "", "children", JsonValue::Expected("an array", *it));
            return nullptr;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            auto child = BuildObject((*it)[i], path, i, depth + 1);
            if (!child)
                return nullptr;
            // Children are attached only once complete; if one fails, the unfinished parent is
            // released with those it already owns.
            object->AdoptChild(std::move(child));
        }
    }
    return object;
}

// Keys that are absent change nothing, so an instance keeps its template's state. BuildInstance
// refuses "tag" and "layer" as unknown keys beforehand, so for an instance only "active" can apply
// here.
bool FileLoader::ReadHeader(GameObject& object, const json& objectJson, const std::string& path) {
    if (auto it = objectJson.find("active"); it != objectJson.end()) {
        bool active = true;
        std::string fault = JsonValue::ReadBool(*it, active);
        if (!fault.empty())
            return Fail(path, "", "active", fault);
        object.SetActive(active);
    }
    if (auto it = objectJson.find("tag"); it != objectJson.end()) {
        std::string tag;
        std::string fault = JsonValue::ReadString(*it, tag);
        if (!fault.empty())
            return Fail(path, "", "tag", fault);
        object.SetTag(std::move(tag));
    }
    if (auto it = objectJson.find("layer"); it != objectJson.end()) {
        std::string name;
        std::string fault = JsonValue::ReadString(*it, name);
        if (!fault.empty())
            return Fail(path, "", "layer", fault);
        int layer = Layers::NameToLayer(name);
        // A negative number from NameToLayer means the name is unknown, and it must not reach
        // SetLayer.
        if (layer < 0)
            return Fail(path, "", "layer", "no layer named " + JsonValue::Quote(name));
        object.SetLayer(layer);
    }
    return true;
}

bool FileLoader::ReadPose(GameObject& object, const json& objectJson, const std::string& path) {
    Transform& transform = object.GetTransform();
    // Starting from the current pose lets an absent key keep its value: an instance that gives
    // only "position" keeps the template's rotation and scale. The setters run after all three
    // reads, so a fault leaves the transform unchanged.
    Vec3 position = transform.LocalPosition(), scale = transform.LocalScale();
    Quat rotation = transform.LocalRotation();
    std::string fault;
    if (auto it = objectJson.find("position"); it != objectJson.end())
        fault = JsonValue::ReadVec3(*it, position);
    if (!fault.empty())
        return Fail(path, "", "position", fault);
    if (auto it = objectJson.find("rotation"); it != objectJson.end()) {
        fault = JsonValue::ReadRotation(*it, rotation);
    }
    if (!fault.empty())
        return Fail(path, "", "rotation", fault);
    if (auto it = objectJson.find("scale"); it != objectJson.end())
        fault = JsonValue::ReadVec3(*it, scale);
    if (!fault.empty())
        return Fail(path, "", "scale", fault);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    return true;
}

bool FileLoader::AddComponent(GameObject& object, const json& componentJson,
                              const std::string& path) {
    if (!componentJson.is_object()) {
        return Fail(path, "", "components",
                    JsonValue::Expected("a component object", componentJson));
    }
    auto typeIt = componentJson.find("type");
    if (typeIt == componentJson.end() || !typeIt->is_string()) {
        return Fail(path, "", "components", "a component without a \"type\" string");
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    // The transform is reached through GetTransform and set by ReadPose, so it is refused as a
    // listed component with a hint about the right keys.
    if (type == Transform::kTypeName) {
        return Fail(path, type, "", "set the transform with \"position\", \"rotation\", \"scale\"");
    }
    auto component = ComponentRegistry::Create(type);
    if (!component)
        return Fail(path, "", "", "unknown component " + JsonValue::Quote(type));
    if (auto unknown = UnknownKey(componentJson, {"type", "enabled", "fields"})) {
        return Fail(path, type, "", "unknown key " + JsonValue::Quote(*unknown));
    }
    bool enabled = true;
    if (auto it = componentJson.find("enabled"); it != componentJson.end()) {
        std::string fault = JsonValue::ReadBool(*it, enabled);
        if (!fault.empty())
            return Fail(path, type, "enabled", fault);
    }
    // From here the object owns the component; the returned reference is what the field pass and
    // the queue use.
    Component& added = object.AddComponent(std::move(component));
    added.SetEnabled(enabled);
    auto fields = componentJson.find("fields");
    return fields == componentJson.end() || ReadFields(added, *fields, path);
}

// Runs the first field pass and queues the second. Plain objects and template overrides both come
// through here, so references in either are resolved against this file.
bool FileLoader::ReadFields(Component& component, const json& fields, const std::string& path) {
    if (auto fault = FieldReader::Read(component, fields, nullptr)) {
        return Fail(path, component.TypeName(), fault->field, fault->reason);
    }
    // Stores addresses, not copies: `fields` must be a node inside the document that Load holds,
    // never a temporary.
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

bool FileLoader::Resolve(const json& reference, const RefKind& kind, ObjectId& target,
                         std::string& reason) {
    // The first field pass has let through only null or a single "ref" or "template" key with a
    // string, and VisitRef handles null itself, so the key and string can be read directly.
    auto it = reference.begin();
    const bool byPath = it.key() == "ref";
    const std::string& where = it.value().get_ref<const std::string&>();
    GameObject* object = nullptr;
    if (byPath) {
        std::string ambiguous;
        object = FindInFile(where, ambiguous);
        if (!object) {
            // An empty `ambiguous` means that nothing matched; otherwise it holds the path at
            // which two siblings share a name.
            reason = ambiguous.empty() ? "no object " + JsonValue::Quote(where) + " in this file"
                                       : "path " + JsonValue::Quote(where) +
                                             " is ambiguous: more than one object " +
                                             JsonValue::Quote(ambiguous) + " in this file";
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
    // Turns the object found into the kind of target the field wants; null means that the object
    // has none of that kind.
    Object* resolved = kind.resolve(*object);
    if (!resolved) {
        reason = std::string(byPath ? "object " : "template ") + JsonValue::Quote(where) +
                 " has no " + kind.typeName;
        return false;
    }
    target = resolved->Id();
    return true;
}

GameObject* FileLoader::FindInFile(std::string_view path, std::string& ambiguous) const {
    std::vector<GameObject*> roots;
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return FindOne(std::move(roots), path, ambiguous);
}

// Walks one name per round. For "Base/Gate" it looks for "Base" in `level`, swaps in that object's
// children and then looks for "Gate". A name that itself contains a slash can't be matched. Null
// with `ambiguous` untouched means not found.
GameObject* FileLoader::FindOne(std::vector<GameObject*> level, std::string_view path,
                                std::string& ambiguous) {
    std::string walked;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        walked = ChildPath(walked, std::string(name));
        GameObject* match = nullptr;
        for (GameObject* object : level) {
            if (object->Name() != name)
                continue;
            // Two siblings with the same name stop the search at any step, even if only one of
            // them has the rest of the path below it. The loop therefore looks at the whole level
            // and doesn't stop at the first match.
            if (match) {
                ambiguous = walked;
                return nullptr;
            }
            match = object;
        }
        // With no slash left, the match is the target, or null if there was none.
        if (!match || slash == std::string_view::npos)
            return match;
        level.clear();
        for (size_t i = 0; i < match->ChildCount(); ++i)
            level.push_back(&match->Child(i));
        path.remove_prefix(slash + 1);
    }
}

bool FileLoader::FailDuplicate(const json& doc, const DuplicateKey& duplicate) {
    const std::string reason = "key " + JsonValue::Quote(duplicate.key) + " written twice";
    Spot spot = Locate(doc, duplicate.where);
    // No object was reached, so the key belongs to the document itself and the message names just
    // the file.
    if (spot.object.empty())
        return FailFile(reason);
    return Fail(spot.object, spot.component, spot.field, reason);
}

bool FileLoader::FailFile(const std::string& reason) {
    // The first message wins, as it comes from closest to the fault. Returning false lets callers
    // fail and report in one statement.
    if (_error.empty())
        _error = _file + ": " + reason;
    return false;
}

bool FileLoader::Fail(const std::string& object, std::string_view component, std::string_view field,
                      const std::string& reason) {
    if (!_error.empty())
        return false;
    // Empty parts are left out, so a full message reads like: file: object "Base/Gate", component
    // Mover, field "speed": expected a number, got true.
    _error = _file + ": object " + JsonValue::Quote(object);
    if (!component.empty())
        _error += ", component " + std::string(component);
    if (!field.empty())
        _error += ", field " + JsonValue::Quote(field);
    _error += ": " + reason;
    return false;
}

}  // namespace engine
