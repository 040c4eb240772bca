#pragma once
// Engine-private: the SQLite file behind a PrefsStore. Only engine/prefs sources include this.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    using Values = std::map<std::string, int, std::less<>>;

    // Opens the store at `file` (creating it and its parent folders only when the file does not
    // exist) and reads every row into `values`. Everything is checked before the first write, so
    // a file that is not a readable, writable store is left exactly as it was. On failure
    // returns nullptr with `error` naming the file and the reason.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, Values& values,
                                               std::string& error);

    // One transaction: every row is deleted first when `deleteAll`, then each of `sets` is
    // written. All or nothing; waits up to `lockWaitMilliseconds` for a lock another program
    // holds. On failure returns false with `error` naming the file.
    bool Write(bool deleteAll, const Values& sets, int lockWaitMilliseconds, std::string& error);

    // Another running game had the store open when this one opened it.
    bool SharedWithAnotherGame() const { return _mark.shared; }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    // A descriptor of the store file that marks it as in use by a game (flock), closed last.
    struct GameMark {
        int fd = -1;
        bool shared = false;
        GameMark() = default;
        GameMark(GameMark&& other) noexcept;
        GameMark& operator=(GameMark&&) = delete;
        ~GameMark();
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    PrefsDatabase(std::filesystem::path file, GameMark mark, Connection db);

    static GameMark MarkInUse(const std::filesystem::path& file);

    static Connection OpenConnection(const std::filesystem::path& file, std::string& reason);

    bool Prepare();
    bool WriteRows(bool deleteAll, const Values& sets);
    std::string Failure(std::string_view what) const;

    std::filesystem::path _file;
    // Closing any descriptor of the file drops every SQLite lock this process holds on it, so
    // the mark closes only after the connection (declared first, destroyed last).
    GameMark _mark;
    Connection _db;  // declared before the statements so it closes after them
    Statement _deleteAll;
    Statement _upsert;
};

}  // namespace engine
