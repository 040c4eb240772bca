#pragma once
// Outside input (names and values from content files, the command line, the progress store)
// quoted in messages. Input can be any length; a message stays one readable line.
//
//   Log::Error("unknown mesh shape " + Quote(_shape));  // the shape, cut with "..." when long
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest piece of input a message shows, in bytes.
inline constexpr size_t kMaxQuotedBytes = 100;

// `text` itself when it fits in kMaxQuotedBytes; otherwise its start and its end (where an
// object path names the object itself) joined by "...", cut between UTF-8 sequences rather than
// inside one.
std::string CutForMessage(std::string_view text);
// CutForMessage(text) in double quotes.
std::string Quote(std::string_view text);

}  // namespace engine
