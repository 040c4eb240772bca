#pragma once
// Engine-private: builds the objects of one scene or template file. Objects are made detached
// and not live: the caller places them (a scene's roots, the template scene) once the whole file
// has loaded, so a file that fails adds nothing anywhere.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/FieldReader.h"
#include "engine/core/GameObject.h"

namespace engine {

class FileLoader final : public RefResolver {
public:
    enum class Kind { Scene, Template };

    // `path` is the file's content path ("Scenes/level_01").
    FileLoader(std::string path, Kind kind);

    // Parses and builds the file; false with one message naming the file, object and field.
    bool Load(std::string_view text, std::string& error);
    // The built roots, in file order (one for a template).
    std::vector<std::unique_ptr<GameObject>>& Roots() { return _roots; }

    bool Resolve(const nlohmann::json& reference, const RefKind& kind, ObjectId& target,
                 std::string& reason) override;

    // "parent/name", or "name" at the root.
    static std::string ChildPath(const std::string& parent, const std::string& name);
    // The one object at `path` (names joined by '/') starting from the objects of `level`; see
    // FindInFile.
    static GameObject* FindOne(std::vector<GameObject*> level, std::string_view path,
                               std::string& ambiguous);
    // The first key of `node` not in `allowed`.
    static std::optional<std::string> UnknownKey(const nlohmann::json& node,
                                                 std::initializer_list<std::string_view> allowed);

private:
    // Fields of one component to read again once all objects exist, for their references.
    struct Pending {
        Component* component;
        const nlohmann::json* fields;
        std::string object;
    };

    std::string _path;
    std::string _file;
    Kind _kind;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Pending> _pending;
    std::string _error;

    bool LoadDocument(const nlohmann::json& doc);
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& objectJson,
                                            const std::string& parent, size_t index, int depth);
    std::unique_ptr<GameObject> BuildPlain(const nlohmann::json& objectJson,
                                           const std::string& path, int depth);
    std::unique_ptr<GameObject> BuildInstance(const nlohmann::json& instanceJson,
                                              const std::string& parent, std::string path);
    bool ReadHeader(GameObject& object, const nlohmann::json& objectJson, const std::string& path);
    bool ReadPose(GameObject& object, const nlohmann::json& objectJson, const std::string& path);
    bool AddComponent(GameObject& object, const nlohmann::json& componentJson,
                      const std::string& path);
    bool ApplyOverrides(GameObject& instance, const nlohmann::json& overrides,
                        const std::string& path);
    bool ReadFields(Component& component, const nlohmann::json& fields, const std::string& path);
    bool ResolvePending();
    // The one object at `path` among the file's roots. Null when there is none, or when the
    // path goes through two objects of one name (then `ambiguous` is the path up to them):
    // a reference must never pick one of them by chance.
    GameObject* FindInFile(std::string_view path, std::string& ambiguous) const;

    // Record the first fault: "<file>: reason" or
    // "<file>: object "<path>", component <type>, field "<f>": reason". Return false.
    bool FailFile(const std::string& reason);
    // A key written twice, named by the object (component, field) it is in.
    bool FailDuplicate(const nlohmann::json& doc, const DuplicateKey& duplicate);
    bool Fail(const std::string& object, std::string_view component, std::string_view field,
              const std::string& reason);
};

}  // namespace engine
