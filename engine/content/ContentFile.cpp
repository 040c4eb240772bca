#include "engine/content/detail/ContentFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/ContentRoot.h"
#include "engine/content/detail/JsonValue.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";

bool Inside(const fs::path& file, const fs::path& root) {
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

}  // namespace

std::string ContentFile::DisplayName(std::string_view path) {
    return "content/" + std::string(path) + std::string(kExtension);
}

std::string ContentFile::CheckPath(std::string_view path) {
    if (path.empty())
        return "empty path";
    if (path.front() == '/')
        return "path leaves content/";
    if (path.find('\\') != std::string_view::npos)
        return "path leaves content/ (backslash)";
    while (true) {
        size_t slash = path.find('/');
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
    fs::path root = fs::canonical(ContentRoot(), ec);
    fs::path file;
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
    if (!fs::is_regular_file(file, ec) || !in) {
        error = DisplayName(path) + ": cannot read the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}

bool ContentFile::Parse(std::string_view text, nlohmann::json& out, std::string& reason) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Keep the library's "at line L, column C: what" and drop its exception id.
        std::string what = e.what();
        size_t at = what.find("at line");
        reason = "bad JSON " + (at == std::string::npos ? what : what.substr(at));
        return false;
    }
}

}  // namespace engine
