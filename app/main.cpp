/*
 * Passes the arguments to RunFromCommandLine, whose result becomes the process's exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return kelvadi::RunFromCommandLine(argc, argv);
}
