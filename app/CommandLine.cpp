#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace kelvadi {

int RunFromCommandLine(int argc, char** argv) {
    CLI::App app{"Kelvadi, a physics puzzle game"};
    app.set_version_flag("--version", KELVADI_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return 0;
}

}  // namespace kelvadi
