#pragma once
// Runs the game binary as a player or a script would, for end-to-end tests.
#include <gtest/gtest.h>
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

// A data folder of the running test's own, for the game's default save: tests
// run side by side, and one save is used by one copy of the game at a time.
inline std::string TestDataHome() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return ::testing::TempDir() + "kelvadi-data-" + name;
}

// `environment` is put before the command, as in "XDG_DATA_HOME=/tmp/x ",
// and wins over the test's own data folder.
inline ProcessResult RunKelvadi(const std::string& arguments, const std::string& environment = {}) {
    return RunCommand("XDG_DATA_HOME='" + TestDataHome() + "' " + environment +
                      std::string(KELVADI_BINARY) + " " + arguments);
}

}  // namespace testing_helpers
