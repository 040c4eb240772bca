// The engine's module ladder, as engine/README.md writes it, checked against every #include line
// of the sources: no include goes up the ladder, private headers stay private, and library
// types stay out of what game code includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// SourcesUnder returns paths relative to this root, so that they begin with "engine/" as
// EngineModule expects.
const fs::path kRoot = ROTORGUARD_SOURCE_DIR;

// One table row. A module is not listed in its own mayInclude; includes within a module are let
// through separately.
struct Rung {
    std::string module;
    std::set<std::string> mayInclude;
};

// The ladder table of engine/README.md: "| `render` | `core`, `platform` | ... |", bottom rung
// first.
std::vector<Rung> ReadLadder() {
    // If the file cannot be opened the ladder comes back empty, which the first test rejects with
    // an ASSERT.
    std::ifstream in(kRoot / "engine/README.md");
    // Matches a row whose first cell is one backquoted word and captures the second cell whole, up
    // to the next bar. Lines of any other shape are skipped.
    const std::regex row(R"(^\| `(\w+)` \| ([^|]*)\|)");
    const std::regex name(R"(`(\w+)`)");
    std::vector<Rung> ladder;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row))
            continue;
        Rung rung{m[1], {}};
        // A named copy, because the regex iterators point into this string and it has to outlive
        // the loop. For the render row above, the loop collects core and platform.
        std::string allowed = m[2];
        for (std::sregex_iterator it(allowed.begin(), allowed.end(), name), end; it != end; ++it)
            rung.mayInclude.insert((*it)[1]);
        ladder.push_back(rung);
    }
    return ladder;
}

struct Include {
    std::string file;  // relative to the repository
    int line;
    std::string target;  // what is between the quotes or brackets
    // True for "...", false for <...>. The ladder and detail/ checks look at quoted includes, the
    // library check at bracketed ones.
    bool quoted;
};

bool IsSource(const fs::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}

std::vector<fs::path> SourcesUnder(const std::string& folder) {
    std::vector<fs::path> files;
    // A folder that does not exist counts as empty; the directory iterator would throw on it.
    if (!fs::exists(kRoot / folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(fs::relative(entry.path(), kRoot));
    }
    // Directory iteration has no fixed order, so sorting keeps failure messages in the same order
    // between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Include> IncludesOf(const fs::path& file) {
    std::ifstream in(kRoot / file);
    // Allows spaces around the #, as in "#  include <x.h>". A line that starts with // does not
    // match, so commented-out includes are ignored.
    const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<Include> found;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include))
            found.push_back({file.generic_string(), number, m[2], m[1] == "\""});
    }
    return found;
}

// "engine/render/Camera.h" -> "render"; "" for anything outside engine/.
std::string EngineModule(const std::string& path) {
    if (path.rfind("engine/", 0) != 0)
        return "";
    // 7 is the length of "engine/". A file directly under engine/ has no second slash and so
    // belongs to no module.
    size_t end = path.find('/', 7);
    return end == std::string::npos ? "" : path.substr(7, end - 7);
}

bool IsDetail(const std::string& path) {
    return path.find("/detail/") != std::string::npos;
}

// The size test keeps size() - 2 from wrapping around on strings shorter than the suffix.
bool IsHeader(const std::string& path) {
    return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
}

// Matches by the start of the include target, so "btBulletDynamicsCommon.h" is caught by bt[A-Z].
// The regex is static because building it for every include would be slow.
bool IsLibraryHeader(const std::string& target) {
    static const std::regex library(
        R"(^(bullet/|Bullet|bt[A-Z]|BulletCollision/|BulletDynamics/|LinearMath/|recastnavigation/|)"
        R"(Recast|Detour|DetourCrowd|DetourTileCache|SDL2?/|SDL|epoxy/|GL/|sqlite3|nlohmann/))");
    return std::regex_search(target, library);
}

std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

TEST(ModuleLadder, TheTableIsALadderOverEveryModule) {
    std::vector<Rung> ladder = ReadLadder();
    ASSERT_FALSE(ladder.empty()) << "no ladder table in engine/README.md";
    // Modules of the rows read so far. Each row is checked before it is inserted, so a row that
    // names itself or a later row fails.
    std::set<std::string> above;
    for (const Rung& rung : ladder) {
        for (const std::string& m : rung.mayInclude) {
            EXPECT_TRUE(above.count(m)) << "engine/README.md: " << rung.module << " may include "
                                        << m << ", which is not on a lower rung of the ladder";
        }
        above.insert(rung.module);
    }
    // The other direction: a new folder under engine/ fails here until it gets a row in the table.
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        if (entry.is_directory()) {
            std::string module = entry.path().filename().string();
            EXPECT_TRUE(above.count(module))
                << "engine/" << module << " has no line in the ladder of engine/README.md";
        }
    }
}

TEST(ModuleLadder, EngineIncludesOnlyGoDown) {
    std::map<std::string, std::set<std::string>> mayInclude;
    for (const Rung& rung : ReadLadder())
        mayInclude[rung.module] = rung.mayInclude;
    for (const fs::path& file : SourcesUnder("engine")) {
        std::string from = EngineModule(file.generic_string());
        for (const Include& inc : IncludesOf(file)) {
            std::string to = EngineModule(inc.target);
            // Skips bracketed includes, targets outside engine/ and the module's own headers. A
            // quoted target without the engine/ prefix has no module and is skipped as well.
            if (!inc.quoted || to.empty() || to == from)
                continue;
            // operator[] gives an empty set for a module without a row, so its includes of other
            // modules fail and the message says "nothing".
            EXPECT_TRUE(mayInclude[from].count(to))
                << inc.file << ":" << inc.line << " includes " << inc.target << ", but " << from
                << " may include only " << Join(mayInclude[from]) << " (engine/README.md)";
        }
    }
}

TEST(ModuleLadder, PrivateHeadersStayInTheEngine) {
    std::vector<fs::path> files = SourcesUnder("engine");
    for (const char* outside : {"game", "app", "bench", "fuzz"}) {
        std::vector<fs::path> more = SourcesUnder(outside);
        files.insert(files.end(), more.begin(), more.end());
    }
    for (const fs::path& file : files) {
        std::string path = file.generic_string();
        bool engine = !EngineModule(path).empty();
        // engine/render/Camera.h is public; a .cpp file or a header under engine/render/detail/ is
        // not. Files from the outside folders have engine false, so both checks below refuse them
        // too.
        bool publicHeader = engine && IsHeader(path) && !IsDetail(path);
        for (const Include& inc : IncludesOf(file)) {
            if (inc.quoted && IsDetail(inc.target)) {
                EXPECT_TRUE(engine && !publicHeader)
                    << inc.file << ":" << inc.line << " includes " << inc.target
                    << ": detail/ headers are for engine sources and other detail/ headers only";
            }
            if (!inc.quoted && IsLibraryHeader(inc.target)) {
                EXPECT_TRUE(engine && !publicHeader)
                    << inc.file << ":" << inc.line << " includes <" << inc.target
                    << ">: library headers belong in engine sources and detail/ headers only";
            }
        }
    }
}

// Forward declarations count too: a public header that names a library type still leaks it.
TEST(ModuleLadder, PublicEngineHeadersNameNoLibraryType) {
    // The word boundaries make SDL_Window or GLuint match as whole names, but not letters in the
    // middle of a longer identifier.
    const std::regex libraryType(
        R"(\b(bt[A-Z]\w*|dt[A-Z]\w*|rc[A-Z]\w*|SDL_\w+|sqlite3\w*|GL(uint|int|enum|sizei)|nlohmann)\b)");
    for (const fs::path& file : SourcesUnder("engine")) {
        std::string path = file.generic_string();
        if (!IsHeader(path) || IsDetail(path))
            continue;
        std::ifstream in(kRoot / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Comments may mention library types. Without a "//", find returns npos and substr
            // keeps the whole line. The result needs a name because m points into it when the
            // message prints m[0].
            std::string code = line.substr(0, line.find("//"));
            std::smatch m;
            EXPECT_FALSE(std::regex_search(code, m, libraryType))
                << path << ":" << number << " names " << m[0]
                << ": library types belong in engine sources and detail/ headers only";
        }
    }
}

}  // namespace
