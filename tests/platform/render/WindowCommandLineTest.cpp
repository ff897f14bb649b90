/*
 * Runs the game with different command lines and judges it from outside: by its exit status, its
 * printed output and the size of the screenshot it writes. The fixture selects offscreen video
 * before each test, so the window tests need no real display. Tests that need other conditions
 * change environment variables before the run and put them back afterwards, because later runs
 * start from the same environment. The runs that are expected to start pass --frames, which makes
 * them end by themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "helpers/RunProcess.h"
#include "platform/render/RenderTestSupport.h"

using testing_helpers::RunKelvadi;
using namespace render_test;

namespace {

// Puts environment variables back as they were.
class ScopedEnvironment {
  public:
    // Saves the present values only; the test changes the variables itself afterwards, so the
    // object has to be created before the first setenv or unsetenv.
    explicit ScopedEnvironment(std::vector<std::string> names) {
        for (std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            // The value is copied into a string because the pointer from getenv may stop being
            // valid once the environment is changed. An unset variable is kept as nullopt, which
            // is different from one set to an empty string.
            m_saved.push_back(
                {std::move(name), value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    // Runs on leaving the scope, so the variables also come back when a fatal assertion returns
    // from the test early.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            // A variable that was not set is removed again; setting it to "" would leave it
            // present, and a program can tell the two apart.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

class WindowCommandLine : public ::testing::Test {
  protected:
    void SetUp() override { UseOffscreenVideo(); }
    // Gives a path in the test folder with no file at it. Deleting a leftover matters where a test
    // reads the file afterwards: an old one could hide that the run wrote nothing. Removing a file
    // that does not exist is no error.
    static std::string TempPath(const std::string& name) {
        const auto p = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove(p);
        return p.string();
    }
};

TEST_F(WindowCommandLine, FramesWithoutHeadlessOpenTheWindowAndCloseIt) {
    // --verbose is needed for the lines checked below, since a plain run prints nothing, as the
    // next test requires.
    const auto r = RunKelvadi("--frames 3 --verbose");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 3 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("window"), std::string::npos) << r.output;
}

TEST_F(WindowCommandLine, ADefaultRunPrintsNothingAPlayerWouldNotWantToRead) {
    int runs = 0;
    for (const char* arguments : {"--frames 3", "--headless --frames 5", "--frames 3 --play 4"}) {
        // A save of its own: other tests' games run at the same time.
        const std::string store =
            TempPath("quiet-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".db");
        // The counter gives each pass its own file, ending in -1.db, -2.db and -3.db, so no run
        // starts from the save of the one before.
        const auto r = RunKelvadi(std::string(arguments) + " --store " + store);
        EXPECT_EQ(r.exitCode, 0) << arguments << ": " << r.output;
        EXPECT_EQ(r.output, "") << arguments;
    }
}

TEST_F(WindowCommandLine, WithoutADisplayTheWindowIsRefusedUnlessOffscreenWasAskedFor) {
    // SDL would fall back to drawing nowhere, and the game would run unseen
    // for ever (--frames ends it here if it did).
    struct Case {
        const char* display;  // nullptr: not set
        const char* message;
    };
    // Declared ahead of the changes below, which reach as far as the last run in this test; the
    // destructor undoes them all.
    const ScopedEnvironment keep({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    // WAYLAND_DISPLAY stays unset in both cases, so DISPLAY alone decides: first absent, then
    // naming a display that is expected not to exist.
    for (const Case& c : {Case{nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                          Case{":97", "the display :97 could not be opened"}}) {
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        const auto r = RunKelvadi("--frames 30");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Whatever the cause, the message also has to point to the option that runs without a
        // window.
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
    // Asked for by name, the offscreen driver is used (this suite runs so).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // DISPLAY still holds :97 from the last pass of the loop, so this run succeeds because of the
    // named driver and not because a display was found.
    const auto offscreen = RunKelvadi("--frames 3");
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.output;
}

TEST_F(WindowCommandLine, ScreenshotsHaveTheGamesProportionsWithOrWithoutAWindow) {
    struct Case {
        const char* arguments;
        uint32_t width, height;
    };
    // The picture keeps the proportions 540:960, which is 9:16. In the last case the height of 960
    // allows a width of 960 * 9 / 16 = 540, so the other 460 of the 1000 columns are bars and must
    // not be in the picture.
    const Case cases[] = {
        {"--headless --frames 2", 540, 960},
        {"--headless --frames 1 --window-size 360x640", 360, 640},
        {"--frames 2 --window-size 1000x960", 540, 960},  // letterbox bars left out
    };
    for (const Case& c : cases) {
        // The name is the same in each pass, but TempPath deletes the previous picture, so the
        // size read below cannot come from an earlier case.
        const std::string path = TempPath("cli_shot.png");
        const auto r = RunKelvadi(std::string(c.arguments) + " --screenshot " + path);
        EXPECT_EQ(r.exitCode, 0) << c.arguments << ": " << r.output;
        const PngSize size = ReadPngSize(path);
        EXPECT_TRUE(size.valid) << c.arguments;
        EXPECT_EQ(size.width, c.width) << c.arguments;
        EXPECT_EQ(size.height, c.height) << c.arguments;
    }
}

TEST_F(WindowCommandLine, FailuresAreMessagesWithAnExitStatus) {
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    };
    // Status 2 stands for arguments that cannot be used, such as a missing height, a zero width or
    // trailing text after the size. Status 1 is for a run whose arguments were fine but which
    // failed at its work, here writing to a folder that does not exist.
    const Case cases[] = {
        {"--window-size 540", 2, "--window-size"},
        {"--window-size 0x960", 2, "--window-size"},
        {"--window-size 540x960x", 2, "--window-size"},
        {"--headless --frames 1 --screenshot /nonexistent-folder/x.png", 1,
         "/nonexistent-folder/x.png"},
    };
    for (const Case& c : cases) {
        const auto r = RunKelvadi(c.arguments);
        EXPECT_EQ(r.exitCode, c.status) << c.arguments << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << ": " << r.output;
    }

    // No usable video driver: the window cannot open.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied before the setenv below, which may overwrite the text that the saved pointer refers
    // to.
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const auto r = RunKelvadi("--frames 1");
    // Put back straight after the run, so the made-up driver name applies to that run alone.
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot open the game window"), std::string::npos) << r.output;

    // Headless without a screenshot needs no SDL at all.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const auto headless = RunKelvadi("--headless --frames 1");
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
}

}  // namespace
