/*
 * Keeps the full set of values in one map, which answers reads, and the changes the file still
 * lacks in a second map plus a delete flag. Writers update both sides, and Commit hands the
 * pending side to the database and clears it once the write succeeds. The file with the pending
 * changes applied therefore equals the map in memory.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/detail/PrefsDatabase.h"

namespace engine {

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file,
                                             std::string& error) {
    Values values;
    auto database = PrefsDatabase::Open(file, values, error);
    if (!database) {
        return nullptr;
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(database), std::move(values)));
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, Values values)
    : _database(std::move(database)), _values(std::move(values)) {}

// Defined here because the header just forward-declares PrefsDatabase, and unique_ptr needs the
// full type to delete it.
PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(std::string_view key, int absent) const {
    auto it = _values.find(key);
    return it == _values.end() ? absent : it->second;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) {
        return;  // behaviours rewrite unchanged values every frame; keep those frames clean
    }
    if (it == _values.end()) {
        _values.emplace(key, value);
    } else {
        it->second = value;
    }
    auto pending = _pendingSets.find(key);
    if (pending == _pendingSets.end()) {
        _pendingSets.emplace(key, value);
    } else {
        pending->second = value;
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PrefsStore::DeleteAll() {
    // The file always ends up equal to _values once the pending changes are written, so an
    // empty map means the file will be empty too.
    if (_values.empty()) {
        return;
    }
    _values.clear();
    // The delete would wipe earlier sets anyway. After a=1, DeleteAll, b=2 the commit empties the
    // table and writes just b.
    _pendingSets.clear();
    _deleteAllPending = true;
}

bool PrefsStore::Dirty() const {
    return _deleteAllPending || !_pendingSets.empty();
}

bool PrefsStore::SharedWithAnotherGame() const {
    return _database && _database->SharedWithAnotherGame();
}

bool PrefsStore::Commit(std::string& error, int lockWaitMilliseconds) {
    if (!Dirty()) {
        return true;
    }
    if (_database &&
        !_database->Write(_deleteAllPending, _pendingSets, lockWaitMilliseconds, error)) {
        return false;
    }
    // Reached after a successful write, or at once without a database; a failed write keeps its
    // changes for the next try.
    _deleteAllPending = false;
    _pendingSets.clear();
    return true;
}

}  // namespace engine
