#pragma once
// Engine-private: sets a component's fields from the JSON of a content file, through its field
// list. Reading runs in two passes over the same JSON: first every value but references (with
// type checks and unknown-field detection), then, once all objects of the file exist, only the
// references. No exception leaves it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

class Component;

// Turns a reference written in a file ({"ref": path} or {"template": path}) into its target.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // False with a short reason when the reference names nothing of the field's kind.
    virtual bool Resolve(const nlohmann::json& reference, const RefKind& kind, ObjectId& target,
                         std::string& reason) = 0;
};

struct FieldError {
    std::string field;  // "_moveSpeed", "_points[2].x"
    std::string reason;
};

class FieldReader final : public FieldVisitor {
public:
    // Pass one (`resolver` null): every value but references. Pass two: only references.
    // `fields` must be a JSON object. Returns the first fault, if any.
    static std::optional<FieldError> Read(Component& component, const nlohmann::json& fields,
                                          RefResolver* resolver);

    void Visit(const char* name, bool& value) override;
    void Visit(const char* name, int& value) override;
    void Visit(const char* name, float& value) override;
    void Visit(const char* name, std::string& value) override;
    void Visit(const char* name, Vec2& value) override;
    void Visit(const char* name, Vec3& value) override;
    void Visit(const char* name, Quat& value) override;
    void Visit(const char* name, Color& value) override;
    void VisitRef(const char* name, RefBase& ref, const RefKind& kind) override;
    void VisitList(const char* name, ListAccess& list) override;
    void VisitStruct(const char* name, StructAccess& fields) override;

private:
    // Reads the keys of a JSON object (`element` false) or one list element, which every visit
    // then reads whatever its name.
    FieldReader(const nlohmann::json& value, bool element, std::string path, RefResolver* resolver,
                std::optional<FieldError>& error);

    const nlohmann::json& _json;
    bool _element;
    std::string _path;
    RefResolver* _resolver;
    std::optional<FieldError>& _error;
    std::vector<std::string> _consumed;

    template <class T>
    using PlainReader = std::string (*)(const nlohmann::json&, T&);

    // The JSON of field `name`, or null when the file does not set it (or loading failed).
    const nlohmann::json* Take(const char* name);
    // The JSON of a plain value in pass one; null in pass two.
    const nlohmann::json* TakeValue(const char* name);
    // Pass one: reads a plain value and reports a mismatch.
    template <class T>
    void ReadPlain(const char* name, T& value, PlainReader<T> read);
    std::string PathOf(const char* name) const;
    void Fail(const char* name, std::string reason);
    void CheckAllConsumed();
};

}  // namespace engine
