/*
 * Runs the game as a separate process and judges it by its exit code and output alone.
 */
#include <gtest/gtest.h>

#include "helpers/RunProcess.h"

using testing_helpers::RunKelvadi;

TEST(CommandLine, HeadlessRunsTheAskedFramesAndExitsCleanly) {
    const auto r = RunKelvadi("--headless --frames 5 --verbose");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The exit code alone would not show that the asked number of frames ran.
    EXPECT_NE(r.output.find("ran 5 frames"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpAndVersion) {
    const auto help = RunKelvadi("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--version", "--seed"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    const auto version = RunKelvadi("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find(KELVADI_VERSION), std::string::npos);
}

TEST(CommandLine, BadArgumentsAreRefusedWithStatusTwo) {
    // In turn: an unknown option, a missing value, a non-number, a negative count and a seed that
    // is no number.
    for (const char* args : {"--bogus", "--frames", "--frames x", "--frames -3", "--seed minus"}) {
        const auto r = RunKelvadi(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
        EXPECT_FALSE(r.output.empty()) << args;
    }
}
