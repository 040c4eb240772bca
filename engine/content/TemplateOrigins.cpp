/*
 * Keeps the current tracker in a file-level pointer; the static Note calls record into it by
 * object id, and FromTemplate reads a tracker's own records back.
 */
#include "engine/content/TemplateOrigins.h"

namespace engine {

namespace {

TemplateOrigins* gCurrent = nullptr;

// Ids carry their generation, so an object made later in a freed slot is never taken for one
// noted before.
uint64_t Key(const Object& object) {
    const ObjectId id = object.Id();
    // Widened before the shift so the generation keeps its bits: generation 2 with index 5 gives
    // 0x200000005.
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void NoteTree(const GameObject& object, std::set<uint64_t>& copies) {
    for (const auto& component : object.Components())
        copies.insert(Key(*component));
    for (size_t i = 0; i < object.ChildCount(); ++i)
        NoteTree(object.Child(i), copies);
}

}  // namespace

TemplateOrigins::TemplateOrigins() {
    gCurrent = this;
}

TemplateOrigins::~TemplateOrigins() {
    // A tracker already replaced by a newer one must not clear the newer one's registration.
    if (gCurrent == this)
        gCurrent = nullptr;
}

bool TemplateOrigins::FromTemplate(const Component& component, std::string_view field) const {
    const uint64_t key = Key(component);
    if (!_copies.contains(key))
        return false;
    // A copy without an entry here had no override noted, so any field asked about counts as the
    // template's.
    const auto written = _overridden.find(key);
    return written == _overridden.end() || !written->second.contains(field);
}

void TemplateOrigins::NoteInstance(const GameObject& instance) {
    if (gCurrent)
        NoteTree(instance, gCurrent->_copies);
}

void TemplateOrigins::NoteOverride(const Component& component, std::string_view field) {
    if (gCurrent)
        gCurrent->_overridden[Key(component)].emplace(field);
}

}  // namespace engine
