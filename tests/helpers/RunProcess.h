#pragma once
// Runs the game binary as a player or a script would, for end-to-end tests.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_helpers {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line; its standard error joins its output.
inline ProcessResult RunCommand(const std::string& commandLine) {
    ProcessResult r;
    const std::string command = commandLine + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline ProcessResult RunKelvadi(const std::string& arguments) {
    return RunCommand(std::string(KELVADI_BINARY) + " " + arguments);
}

}  // namespace testing_helpers
