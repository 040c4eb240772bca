#pragma once
// Runs the real rotorguard executable, as a player's script would, and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ExecutableRun {
    std::string output;  // standard output and error together
    int exitCode = -1;   // -1 when it did not exit normally
};

// The executable at `exe` (a cross build's through its emulator); `environment` is put before
// the command ("XDG_DATA_HOME='/tmp/x'"), `args` after it.
inline ExecutableRun RunExecutableAt(const std::string& exe, const std::string& args,
                                     const std::string& environment = "") {
    const std::string command =
        environment + " " + ROTORGUARD_EMULATOR + " " + exe + " " + args + " 2>&1";
    ExecutableRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ExecutableRun RunExecutable(const std::string& args, const std::string& environment = "") {
    return RunExecutableAt(ROTORGUARD_EXE, args, environment);
}
