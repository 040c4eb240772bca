/*
 * Fills a component's fields from a JSON object by letting the component visit its own fields with
 * a reader. The same walk runs twice: without a resolver it writes plain values, sizes lists and
 * checks the shape of references; with one it only sets references. Nested readers for structs and
 * list elements share one error slot, and once it is filled the remaining visits do nothing. The
 * pass without a resolver must come first, since the second relies on its checks and list sizes.
 */
#include "engine/content/detail/FieldReader.h"

#include <algorithm>

#include "engine/content/detail/JsonValue.h"
#include "engine/core/Component.h"

namespace engine {

using nlohmann::json;

namespace {

// Null means "no target". Resolve reads the first key and its string without checking them again,
// so this test must stay at least as strict as that code.
bool IsReference(const json& j) {
    if (j.is_null())
        return true;
    if (!j.is_object() || j.size() != 1)
        return false;
    auto it = j.begin();
    return (it.key() == "ref" || it.key() == "template") && it.value().is_string();
}

}  // namespace

std::optional<FieldError> FieldReader::Read(Component& component, const json& fields,
                                            RefResolver* resolver) {
    if (!fields.is_object())
        return FieldError{"", JsonValue::Expected("an object", fields)};
    std::optional<FieldError> error;
    FieldReader reader(fields, false, "", resolver, error);
    component.Fields(reader);
    reader.CheckAllConsumed();
    return error;
}

FieldReader::FieldReader(const json& value, bool element, std::string path, RefResolver* resolver,
                         std::optional<FieldError>& error)
    : _json(value), _element(element), _path(std::move(path)), _resolver(resolver), _error(error) {}

// Builds the place named in messages. A list element stands for its own path, so a struct field
// "b" in element 2 of list "a" gives "a[2]" for the element and then "a[2].b".
std::string FieldReader::PathOf(const char* name) const {
    if (_element)
        return _path;
    return _path.empty() ? std::string(name) : _path + "." + name;
}

void FieldReader::Fail(const char* name, std::string reason) {
    if (!_error)
        _error = FieldError{PathOf(name), std::move(reason)};
}

// A missing field is no error: the visit ends and the member keeps the value it had, either its
// default or the one copied from a template.
const json* FieldReader::Take(const char* name) {
    if (_error)
        return nullptr;
    // A list element has no key of its own, so the name is ignored and the whole value is handed
    // over.
    if (_element)
        return &_json;
    auto it = _json.find(name);
    if (it == _json.end())
        return nullptr;
    _consumed.emplace_back(name);
    return &*it;
}

const json* FieldReader::TakeValue(const char* name) {
    const json* j = Take(name);
    return _resolver ? nullptr : j;
}

void FieldReader::CheckAllConsumed() {
    // After an error Take stops recording names, so fields not yet visited would look unknown.
    // With a resolver the names were already checked in the first pass.
    if (_error || _element || _resolver)
        return;
    for (auto it = _json.begin(); it != _json.end(); ++it) {
        if (std::find(_consumed.begin(), _consumed.end(), it.key()) == _consumed.end()) {
            Fail(it.key().c_str(), "no such field");
            return;
        }
    }
}

template <class T>
void FieldReader::ReadPlain(const char* name, T& value, PlainReader<T> read) {
    const json* j = TakeValue(name);
    if (!j)
        return;
    if (std::string fault = read(*j, value); !fault.empty())
        Fail(name, std::move(fault));
}

void FieldReader::Visit(const char* name, bool& value) {
    ReadPlain(name, value, &JsonValue::ReadBool);
}
void FieldReader::Visit(const char* name, int& value) {
    ReadPlain(name, value, &JsonValue::ReadInt);
}
void FieldReader::Visit(const char* name, float& value) {
    ReadPlain(name, value, &JsonValue::ReadFloat);
}
void FieldReader::Visit(const char* name, std::string& value) {
    ReadPlain(name, value, &JsonValue::ReadString);
}
void FieldReader::Visit(const char* name, Vec2& value) {
    ReadPlain(name, value, &JsonValue::ReadVec2);
}
void FieldReader::Visit(const char* name, Vec3& value) {
    ReadPlain(name, value, &JsonValue::ReadVec3);
}
void FieldReader::Visit(const char* name, Quat& value) {
    ReadPlain(name, value, &JsonValue::ReadRotation);
}
void FieldReader::Visit(const char* name, Color& value) {
    ReadPlain(name, value, &JsonValue::ReadColor);
}

void FieldReader::VisitRef(const char* name, RefBase& ref, const RefKind& kind) {
    const json* j = Take(name);
    if (!j)
        return;
    if (!_resolver) {
        if (!IsReference(*j)) {
            Fail(name, JsonValue::Expected("{\"ref\": path}, {\"template\": path} or null", *j));
        }
        return;
    }
    // Null must clear the id, not skip it: in an override it removes a target that came from the
    // template.
    if (j->is_null()) {
        ref.SetId({});
        return;
    }
    ObjectId target;
    std::string reason;
    if (_resolver->Resolve(*j, kind, target, reason)) {
        ref.SetId(target);
    } else {
        Fail(name, std::move(reason));
    }
}

void FieldReader::VisitList(const char* name, ListAccess& list) {
    const json* j = Take(name);
    if (!j)
        return;
    if (!j->is_array()) {
        Fail(name, JsonValue::Expected("an array", *j));
        return;
    }
    // Pass two finds the list pass one sized; it never resizes, so elements stay put.
    if (_resolver && list.Size() != j->size())
        return;
    // The list takes the file's length, so an override replaces a template's list instead of
    // appending to it.
    if (!_resolver)
        list.Resize(j->size());
    for (size_t i = 0; i < j->size() && !_error; ++i) {
        FieldReader element((*j)[i], true, PathOf(name) + "[" + std::to_string(i) + "]", _resolver,
                            _error);
        list.VisitElement(i, element);
    }
}

void FieldReader::VisitStruct(const char* name, StructAccess& fields) {
    const json* j = Take(name);
    if (!j)
        return;
    if (!j->is_object()) {
        Fail(name, JsonValue::Expected("an object", *j));
        return;
    }
    FieldReader inner(*j, false, PathOf(name), _resolver, _error);
    fields.VisitFields(inner);
    // Each struct checks its own keys, because the outer reader records only the struct's name as
    // consumed.
    inner.CheckAllConsumed();
}

}  // namespace engine
