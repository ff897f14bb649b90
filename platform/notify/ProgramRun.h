#pragma once
// Running a helper program of the desktop with fixed arguments: no shell,
// so nothing in an argument is ever interpreted. The program is looked up
// on PATH.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ProgramRun {
  public:
    // The program's absolute path on PATH, if there is one.
    static std::optional<std::string> Find(const std::string& program);
    // Runs `argv` (argv[0] is the program) with its output discarded and
    // waits for it; the exit status, or -1 when it could not be started.
    static int RunAndWait(const std::vector<std::string>& argv);
};

}  // namespace engine
