#pragma once
// The engine's log. Game logic writes its error lines here and carries on.
// Lines go to stderr unless a sink is installed (tests capture lines that way).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view line);
};

}  // namespace engine
