#pragma once
// Scratch folders and raw-file helpers shared by the saved-progress tests.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace prefs_test {

// A fresh folder under the system temp folder, removed with everything in it. Others may enter
// it, so a test can drop privileges and still reach its files.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotorguard-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
            chmod(_path.c_str(), 0755);
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const char* name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every entry under `folder` with its mode, size, time and bytes: equal snapshots mean nothing
// was created, removed or written.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        stat(entry.path().c_str(), &info);
        std::ostringstream line;
        line << info.st_mode << ' ' << info.st_size << ' ' << info.st_mtim.tv_sec << '.'
             << info.st_mtim.tv_nsec;
        if (entry.is_regular_file()) {
            line << ' ' << ReadBytes(entry.path());
        }
        entries[std::filesystem::relative(entry.path(), folder).string()] = line.str();
    }
    return entries;
}

// Runs `sql` on `file` through SQLite directly, to build files the store itself never writes
// or to hold locks against it. Returns SQLite's message, empty on success.
inline std::string RunSql(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return {};
    }
    std::string text = message != nullptr ? message : "error";
    sqlite3_free(message);
    return text;
}

inline std::string MakeDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string message = RunSql(db, sql);
    sqlite3_close(db);
    return message;
}

}  // namespace prefs_test
