/*
 * Writes the new content to a temporary file next to the target and renames it into place,
 * deleting the temporary if writing or renaming fails.
 */
#include "engine/core/ReplaceFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::string ReplaceFile(const std::filesystem::path& path,
                        const std::function<void(std::ostream&)>& write) {
    // Named after the process, so two runs writing the same file never share a part.
    std::filesystem::path part = path;
    part += ".part" + std::to_string(getpid());
    std::error_code ignored;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out)
            return std::strerror(errno);
        write(out);
        // Closing flushes what is still buffered, so an error that only shows then (a full disk)
        // is caught before the rename replaces the old file.
        out.close();
        if (!out) {
            std::string cause = std::strerror(errno);
            std::filesystem::remove(part, ignored);
            return cause;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) {
        std::filesystem::remove(part, ignored);
        return error.message();
    }
    return {};
}

}  // namespace engine
