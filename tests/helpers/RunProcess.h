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

inline ProcessResult RunKelvadi(const std::string& arguments) {
    ProcessResult r;
    const std::string command = std::string(KELVADI_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_helpers
