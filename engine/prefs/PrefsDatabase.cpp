#include "engine/prefs/detail/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/Quote.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct Column {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr std::array<Column, 2> kColumns{{{"key", "TEXT", true}, {"value", "INTEGER", false}}};
constexpr const char* kExpectedShape = "key TEXT PRIMARY KEY, value INTEGER NOT NULL";
// Opening waits this long for another program's lock before it reports the store locked.
constexpr int kOpenLockWaitMilliseconds = 1000;

std::string Describe(const std::filesystem::path& file, std::string_view reason) {
    return "progress store " + Quote(file.string()) + ": " + std::string(reason);
}

// SQLite says only "unable to open database file"; the OS reason is what the player can act on.
std::string Reason(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string reason = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db);
    const int osError = sqlite3_system_errno(db);
    if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && osError != 0) {
        reason += " (" + std::string(std::strerror(osError)) + ")";
    }
    return reason;
}

// This SQLite reads names beginning with "file:" as URIs; anchoring a relative name keeps it a
// plain path whatever the command line passed.
std::filesystem::path PlainName(const std::filesystem::path& file) {
    return file.is_absolute() ? file : std::filesystem::path(".") / file;
}

bool MakeParentFolders(const std::filesystem::path& file, std::string& reason) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        reason = "cannot create folder " + Quote(file.parent_path().string()) + ": " + ec.message();
    }
    return !ec;
}

// SQLite's last try is a plain read of the missing file, so its own reason would be "No such
// file"; what stopped the creation is the folder.
std::string CreateFailure(const std::filesystem::path& file, sqlite3* db) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot create it in folder " + Quote(folder.string()) + ": " + std::strerror(errno);
    }
    return Reason(db);
}

// Runs a read and steps through its rows; Done() tells the end of the rows from a failure.
class Query {
public:
    Query(sqlite3* db, const char* sql) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    }
    ~Query() { sqlite3_finalize(_statement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool Next() {
        if (_rc != SQLITE_OK && _rc != SQLITE_ROW) {
            return false;
        }
        _rc = sqlite3_step(_statement);
        return _rc == SQLITE_ROW;
    }
    bool Done() const { return _rc == SQLITE_DONE; }
    sqlite3_stmt* Row() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _rc = SQLITE_OK;
};

std::string_view Text(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text == nullptr ? std::string_view()
                           : std::string_view(text, sqlite3_column_bytes(row, column));
}

// `row` is one line of pragma_table_info: name, declared type, place in the primary key.
bool ColumnMatches(sqlite3_stmt* row, const Column& expected) {
    return Text(row, 0) == expected.name &&
           sqlite3_stricmp(std::string(Text(row, 1)).c_str(), expected.type) == 0 &&
           (sqlite3_column_int(row, 2) != 0) == expected.primaryKey;
}

// Accepts a file that already holds the prefs table in its exact shape, or one with nothing in
// it yet (`needsTable`). Anything else is somebody else's data and stays untouched.
bool CheckSchema(sqlite3* db, bool& needsTable, std::string& reason) {
    Query objects(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects.Next()) {
        reason = Reason(db);
        return false;
    }
    const bool emptyFile = sqlite3_column_int(objects.Row(), 0) == 0;

    Query columns(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
    size_t count = 0;
    bool matches = true;
    while (columns.Next()) {
        matches =
            matches && count < kColumns.size() && ColumnMatches(columns.Row(), kColumns[count]);
        ++count;
    }
    if (!columns.Done()) {
        reason = Reason(db);
        return false;
    }
    if (count == 0) {
        if (!emptyFile) {
            reason = "holds other data but no prefs table, so it is not a progress store";
            return false;
        }
        needsTable = true;
        return true;
    }
    // NOT NULL on value is checked row by row on load rather than from the declaration.
    if (!matches || count != kColumns.size()) {
        reason = std::string("table prefs has the wrong columns (expected ") + kExpectedShape + ")";
        return false;
    }
    return true;
}

bool LoadValues(sqlite3* db, PrefsDatabase::Values& values, std::string& reason) {
    Query rows(db, "SELECT key, value FROM prefs");
    while (rows.Next()) {
        sqlite3_stmt* row = rows.Row();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            reason = "table prefs has a key that is not text";
            return false;
        }
        std::string key(Text(row, 0));
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            reason = "value of key " + Quote(key) + " is not an integer";
            return false;
        }
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            reason = "value of key " + Quote(key) + " is " + std::to_string(value) +
                     ", outside the 32-bit range";
            return false;
        }
        values.emplace(std::move(key), static_cast<int>(value));
    }
    if (!rows.Done()) {
        reason = Reason(db);
        return false;
    }
    return true;
}

// SQLite quietly falls back to reading when it may not write; progress would then be lost.
bool CheckWritable(sqlite3* db, std::string& reason) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "is read-only, so progress could not be saved";
        return false;
    }
    return true;
}

// The store itself opened, so a file that cannot be opened now is one SQLite keeps beside it (its
// journal): the folder takes no new files, as a kernel's /proc does. SQLite's own words would
// blame the store.
std::string WriteFailure(sqlite3* db, const std::filesystem::path& file) {
    const int osError = sqlite3_system_errno(db);
    if (sqlite3_errcode(db) != SQLITE_CANTOPEN || osError == 0) {
        return Reason(db);
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return "cannot create its journal beside it in folder " + Quote(folder.string()) + ": " +
           std::strerror(osError);
}

// The first writes to the file: only reached once it is known to be ours.
bool Configure(sqlite3* db, const std::filesystem::path& file, bool needsTable,
               std::string& reason) {
    const bool ok =
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        (!needsTable || sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK);
    if (!ok) {
        reason = WriteFailure(db, file);
    }
    return ok;
}

}  // namespace

void PrefsDatabase::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PrefsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::GameMark::GameMark(GameMark&& other) noexcept : fd(other.fd), shared(other.shared) {
    other.fd = -1;
}

PrefsDatabase::GameMark::~GameMark() {
    if (fd >= 0)
        close(fd);
}

// Each game holds an exclusive flock on the store file while it runs. SQLite's own locks are
// fcntl locks, which flock does not touch, so the mark never gets in the way of a write.
PrefsDatabase::GameMark PrefsDatabase::MarkInUse(const std::filesystem::path& file) {
    GameMark mark;
    mark.fd = open(PlainName(file).c_str(), O_RDONLY | O_CLOEXEC);
    mark.shared = mark.fd >= 0 && flock(mark.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return mark;
}

PrefsDatabase::PrefsDatabase(std::filesystem::path file, GameMark mark, Connection db)
    : _file(std::move(file)), _mark(std::move(mark)), _db(std::move(db)) {}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   Values& values, std::string& error) {
    std::string reason;
    Connection db = OpenConnection(file, reason);
    // Marked after the connection made the file, and kept open until after it closes.
    GameMark mark = db ? MarkInUse(file) : GameMark{};
    if (db)
        sqlite3_busy_timeout(db.get(), kOpenLockWaitMilliseconds);
    Values loaded;
    bool needsTable = false;
    const bool usable = db && CheckWritable(db.get(), reason) &&
                        CheckSchema(db.get(), needsTable, reason) &&
                        (needsTable || LoadValues(db.get(), loaded, reason)) &&
                        Configure(db.get(), file, needsTable, reason);
    if (!usable) {
        error = Describe(file, reason);
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> database(
        new PrefsDatabase(file, std::move(mark), std::move(db)));
    if (!database->Prepare()) {
        error = database->Failure("cannot prepare its statements");
        return nullptr;
    }
    values = std::move(loaded);
    return database;
}

PrefsDatabase::Connection PrefsDatabase::OpenConnection(const std::filesystem::path& file,
                                                        std::string& reason) {
    if (file.empty()) {
        reason = "no file name given";
        return nullptr;
    }
    const std::filesystem::path name = PlainName(file);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    // Only a file that is not there may be created; anything else that fails to open is reported.
    if (rc == SQLITE_CANTOPEN && sqlite3_system_errno(raw) == ENOENT) {
        db.reset();
        if (!MakeParentFolders(file, reason)) {
            return nullptr;
        }
        raw = nullptr;
        rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) {
            reason = CreateFailure(file, raw);
            return nullptr;
        }
    }
    if (rc != SQLITE_OK) {
        reason = Reason(raw);
        return nullptr;
    }
    return db;
}

bool PrefsDatabase::Prepare() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_db.get(), kDeleteAll, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    _deleteAll.reset(raw);
    raw = nullptr;
    if (sqlite3_prepare_v2(_db.get(), kUpsert, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    _upsert.reset(raw);
    return true;
}

bool PrefsDatabase::Write(bool deleteAll, const Values& sets, int lockWaitMilliseconds,
                          std::string& error) {
    sqlite3_busy_timeout(_db.get(), lockWaitMilliseconds);
    if (WriteRows(deleteAll, sets)) {
        return true;
    }
    error = Failure("cannot save");
    // A failed COMMIT (busy, disk full) leaves the transaction open; nothing of it may land later.
    if (sqlite3_get_autocommit(_db.get()) == 0) {
        sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

bool PrefsDatabase::WriteRows(bool deleteAll, const Values& sets) {
    sqlite3* db = _db.get();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    if (deleteAll) {
        const int rc = sqlite3_step(_deleteAll.get());
        sqlite3_reset(_deleteAll.get());
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    sqlite3_stmt* upsert = _upsert.get();
    for (const auto& [key, value] : sets) {
        // The key outlives the step, so SQLite need not copy it.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefsDatabase::Failure(std::string_view what) const {
    return Describe(_file, std::string(what) + ": " + Reason(_db.get()));
}

}  // namespace engine
