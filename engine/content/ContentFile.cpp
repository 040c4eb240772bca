/*
 * Loads content files and parses JSON text, with a message for the user when either fails. Read
 * checks the path as text first, then resolves both it and the content root on disk and compares
 * the results, so that links are followed before the decision. Parse is independent of Read and
 * takes any text. It passes the parser's events through a DuplicateFinder, because the JSON
 * library accepts a repeated key without complaint.
 */
#include "engine/content/detail/ContentFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/content/ContentRoot.h"
#include "engine/content/detail/JsonValue.h"
#include "engine/core/Quote.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";

bool Inside(const fs::path& file, const fs::path& root) {
    // Compares whole path components, so /a/content2/x does not count as inside /a/content, though
    // the text begins alike.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

// Follows the parse through the nesting of objects and arrays, to tell where a key comes twice.
class DuplicateFinder {
public:
    bool operator()(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Counted before the push, because the new object or array is itself an element of
                // the enclosing array.
                CountElement();
                _levels.push_back({event == Event::object_start, {}, {}, 0});
                break;
            case Event::object_end:
            case Event::array_end:
                _levels.pop_back();
                break;
            case Event::key:
                Key(parsed.get<std::string>());
                break;
            case Event::value:
                CountElement();
                break;
        }
        // True tells the parser to keep the value; the finder only watches.
        return true;
    }

    std::optional<DuplicateKey> found;

private:
    struct Level {
        bool object;
        std::set<std::string, std::less<>> keys;
        std::string key;  // of the value being read
        size_t elements;  // of an array, so far
    };
    std::vector<Level> _levels;

    void CountElement() {
        if (!_levels.empty() && !_levels.back().object)
            ++_levels.back().elements;
    }

    void Key(std::string key) {
        Level& level = _levels.back();
        // Only the first repeated key of the document is kept.
        if (!level.keys.insert(key).second && !found) {
            DuplicateKey duplicate{{}, key};
            // Stops short of the innermost level, which is the object holding the key. In
            // {"parts": [{}, {"a": 1, "a": 2}]} the path is "parts", "1"; the count already
            // includes the current element, hence the minus one.
            for (size_t i = 0; i + 1 < _levels.size(); ++i) {
                const Level& outer = _levels[i];
                duplicate.where.push_back(outer.object ? outer.key
                                                       : std::to_string(outer.elements - 1));
            }
            found = std::move(duplicate);
        }
        level.key = std::move(key);
    }
};

}  // namespace

std::string ContentFile::DisplayName(std::string_view path) {
    return "content/" + CutForMessage(path) + std::string(kExtension);
}

// Returns the reason for refusal, or an empty string when the path is fine. It looks at the text
// alone, not the disk.
std::string ContentFile::CheckPath(std::string_view path) {
    if (path.empty())
        return "empty path";
    if (path.front() == '/')
        return "path leaves content/";
    if (path.find('\\') != std::string_view::npos)
        return "path leaves content/ (backslash)";
    while (true) {
        size_t slash = path.find('/');
        // Without a further slash the part is all that remains. "Sounds/" leaves an empty last
        // part and is refused.
        std::string_view part = path.substr(0, slash);
        if (part == "..")
            return "path leaves content/";
        if (part.empty() || part == ".")
            return "names must be joined by single '/'";
        if (slash == std::string_view::npos)
            return {};
        path.remove_prefix(slash + 1);
    }
}

bool ContentFile::Read(std::string_view path, std::string& text, std::string& error) {
    if (std::string reason = CheckPath(path); !reason.empty()) {
        error = "content path " + JsonValue::Quote(path) + ": " + reason;
        return false;
    }
    std::error_code ec;
    // The root is resolved too; if it were reached through a link, no resolved file would match
    // it.
    fs::path root = fs::canonical(ContentRoot(), ec);
    fs::path file;
    // canonical fails for a path that does not exist, so a missing file and a missing root both
    // end in the message below.
    if (!ec)
        file = fs::canonical(root / (std::string(path) + std::string(kExtension)), ec);
    if (ec) {
        error = DisplayName(path) + ": no such file";
        return false;
    }
    // A symbolic link inside content/ may not lead out of it.
    if (!Inside(file, root)) {
        error = "content path " + JsonValue::Quote(path) + ": path leaves content/";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // On Linux a directory can be opened as a stream, so opening alone does not prove there is a
    // file to read.
    if (!fs::is_regular_file(file, ec) || !in) {
        error = DisplayName(path) + ": cannot read the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

// A repeated key is a failure only when `duplicate` is null. Otherwise the finding, or an empty
// optional, goes to the caller and the result is true.
bool ContentFile::Parse(std::string_view text, nlohmann::json& out, std::string& reason,
                        std::optional<DuplicateKey>* duplicate) {
    try {
        DuplicateFinder finder;
        // Assigned before the duplicate check, so `out` may be filled even though Parse returns
        // false.
        out = nlohmann::json::parse(
            text.begin(), text.end(),
            [&finder](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return finder(event, parsed);
            });
        if (duplicate) {
            *duplicate = std::move(finder.found);
        } else if (finder.found) {
            std::string at;
            for (const std::string& step : finder.found->where)
                at += "/" + step;
            reason = "key " + JsonValue::Quote(finder.found->key) + " written twice in " +
                     (at.empty() ? "the document" : "the object at " + JsonValue::Quote(at));
            return false;
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Keep the library's "at line L, column C: what" and drop its exception id.
        std::string what = e.what();
        size_t at = what.find("at line");
        reason = "bad JSON " + CutForMessage(at == std::string::npos ? what : what.substr(at));
        return false;
    }
}

}  // namespace engine
