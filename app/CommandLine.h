#pragma once

namespace kelvadi {

// Parses the command line and runs the game. Returns the process exit status:
// 0 on a clean end, 2 for an unknown option or a malformed value.
int RunFromCommandLine(int argc, char** argv);

}  // namespace kelvadi
