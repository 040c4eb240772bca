#pragma once
// Engine-private: what the last window learnt of the renderer, kept in the user's cache folder.
// Knowing the renderer draws on the CPU before the first window is made lets the default window
// skip multisampling at once, instead of making its window and context twice. Only a hint: the
// window checks the renderer it gets and mends the file.
#include <filesystem>
#include <optional>

namespace engine::renderer_hint {

// True: the last renderer drew on the CPU; false: it did not; none: no folder, no file, or a
// file that is not one of the two.
std::optional<bool> Software(const std::filesystem::path& folder);
// Keeps `software` for the next window, making the folder if needed; a failure to write costs
// the next start a window made twice, nothing else.
void Remember(const std::filesystem::path& folder, bool software);

}  // namespace engine::renderer_hint
