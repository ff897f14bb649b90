/*
 * Plays whole scripts on a running game and checks the exit status, the printed output and the
 * messages. Most tests go through Play, which puts a new ScriptRunner on the harness's game and
 * advances that game one frame each time the runner asks for another. The game outlives the run,
 * so a second script in the same test goes on where the first one stopped. One test starts the
 * game binary instead, to cover the command line, files, standard input and the save. Throughout,
 * status 0 means the script went through, 1 that a step failed in play, and 2 that a script or its
 * options could not be accepted.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "helpers/GameHarness.h"
#include "helpers/RunProcess.h"
#include "platform/ui/EventSystem.h"

using kelvadi::ScriptRunner;
using testing_helpers::GameHarness;
using testing_helpers::HarnessOptions;

namespace {

// What one run leaves behind: `frames` counts the game frames played, `out` holds the JSON printed
// by `ui` and `state`, and `err` the failure messages.
struct ScriptRun {
    int status = -1;
    int64_t frames = 0;
    std::string out, err;
};

// Plays `script` on the harness's game, frame by frame, as the window
// driver plays it.
ScriptRun Play(GameHarness& game, const std::string& script, bool readAhead = true) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRunner runner(game.engine(), in, out, err);
    ScriptRun run;
    // When reading ahead fails, the loop is skipped: no frame is played, and the status and
    // message still come from the runner. Without reading ahead, a bad line shows up only when the
    // script gets to it.
    if (!readAhead || runner.ReadAhead()) {
        // The runner acts before the frame, so that the input it gives is there when the frame
        // runs. The cap of 100,000 frames ends a script that would otherwise keep the test going
        // forever.
        while (runner.BeforeFrame() && run.frames < 100'000) {
            game.RunFrames(1);
            ++run.frames;
        }
    }
    run.status = runner.status();
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace

TEST(ScriptRunner, AShotWinsTheLevelAndTheStarsAreStored) {
    // Level 2 is won only at the angle on the left (45, off the left wall),
    // not at its mirror: the shot aims as the shot driver does.
    for (const auto& [level, angle] : {std::pair{1, "0"}, std::pair{2, "45"}}) {
        // Each level gets a game of its own. The total is 3 stars after level 2 as well, not 6, so
        // the win on level 1 must not carry over.
        GameHarness game({.playLevel = level});
        // The drag lesson of the first levels holds the touches for 0.4 s:
        // the shot waits for its overlay to go.
        const ScriptRun run = Play(game, std::string("expect verdict none\n"
                                                     "shoot ") +
                                             angle +
                                             "\n"
                                             "wait 5\n"
                                             "expect verdict win\n"
                                             "expect level_stars 3\n"
                                             "expect stars_total 3\n"
                                             "state\n");
        EXPECT_EQ(run.status, 0) << level << ": " << run.err;
        EXPECT_EQ(kelvadi::UtilsGame::GetStarForLevel(level), 3) << "the store holds the stars";
        EXPECT_EQ(kelvadi::UtilsGame::GetLevelAllUnlocked(), level + 1);
        // The output parses as one JSON value only because `state` is the single command in this
        // script that prints.
        const auto state = nlohmann::json::parse(run.out);
        EXPECT_EQ(state["screen"], "results");
        EXPECT_EQ(state["levelSelect"], level);
    }
}

TEST(ScriptRunner, PressingNextOnTheResultsStartsTheNextLevel) {
    GameHarness game({.playLevel = 1});
    ScriptRun run = Play(game, "wait 0.5\nshoot 0\nwait 5\nexpect screen results\nwait 3\nui\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The element list speaks the canvas from its top-left corner: the
    // next-level button sits below the middle.
    bool sawNext = false;
    std::istringstream lines(run.out);
    // `ui` prints one JSON object per line, so each line is parsed by itself.
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["name"] != "btn_next") continue;
        sawNext = true;
        EXPECT_EQ(e["type"], "button");
        EXPECT_EQ(e["text"], "NEXT LEVEL");
        EXPECT_EQ(e["interactable"], true);
        EXPECT_GT(e["y"].get<double>(), 1300) << line;
    }
    EXPECT_TRUE(sawNext) << run.out;

    // Goes on with the same game, which still shows the results from the first script.
    run = Play(game, "press btn_next\nframes 3\nexpect levelSelect 2\nexpect verdict none\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(game.HudLevel(), "02");
}

// The results screen is a screen of its own for the keyboard: Tab walks its
// buttons, never the HUD's behind it, and Enter on Next plays level 2.
TEST(ScriptRunner, TheKeyboardStaysOnTheResultsWhileTheyShow) {
    GameHarness game({.playLevel = 1});
    ScriptRun run = Play(game, "wait 0.5\nshoot 0\nwait 5\nexpect screen results\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto* events = engine::EventSystem::Find(game.engine());
    ASSERT_NE(events, nullptr);
    bool onNext = false;
    // No order of the buttons is assumed: Tab is pressed up to 8 times until btn_next has the
    // focus, and every stop on the way must lie under wellPlayer. Each key is a script of its own,
    // so the focus can be read between presses.
    for (int i = 0; i < 8 && !onNext; ++i) {
        run = Play(game, "key tab\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const engine::GameObject* focused = events->focusedObject();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->transform().IsChildOf(game.home()->wellPlayer->transform()))
            << focused->name() << " is not on the results";
        onNext = focused->name() == "btn_next";
    }
    ASSERT_TRUE(onNext);
    run = Play(game, "key enter\nframes 3\nexpect levelSelect 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScriptRunner, FailuresNameTheLineAndBothValues) {
    GameHarness game({.playLevel = 1});
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nexpect verdict win\nframes 1\n", 1,
         "line 2 (expect verdict win): verdict is \"none\", expected \"win\""},
        {"expect unlocked 5\n", 1, "unlocked is 1, expected 5"},
        {"expect colour blue\n", 2, "the state has no \"colour\""},
        {"frames 1\n\n# fine so far\nfrmes 3\n", 2, "line 4 (frmes 3): unknown command"},
        {"press Next\n", 1, "no visible control that takes input is named or shows \"Next\""},
        {"screenshot /tmp/x.png\n", 1, "draws no picture"},
    };
    for (const Case& c : cases) {
        const ScriptRun run = Play(game, c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << run.err;
    }
    // A malformed line is found before anything runs; read line by line,
    // the lines before it have run.
    EXPECT_EQ(Play(game, "frames 30\nfrmes 3\n").frames, 0);
    EXPECT_EQ(Play(game, "frames 30\nfrmes 3\n", false).frames, 30);
}

TEST(ScriptRunner, APressLandsOnlyWhereAFingerWouldTouchTheControl) {
    GameHarness game({.playLevel = 1});
    // The skip overlay covers the whole play screen while a skip plays.
    game.gm()->objOverLayCanvas->SetActive(true);
    // The press is refused instead of being handed to the covered button, and the message names
    // both the button and what lies over it.
    const ScriptRun run = Play(game, "press btn_replay\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"btn_replay\" is covered by \"objOverLayCanvas\""), std::string::npos)
        << run.err;
    // A shot waits a while for what covers the slingshot to go, then says
    // what is still in the way.
    const ScriptRun shot = Play(game, "shoot 0\n");
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.err.find("the slingshot lies under \"objOverLayCanvas\""), std::string::npos)
        << shot.err;
}

TEST(ScriptRunner, TheBinaryRunsAScriptFromAFileOrStandardInput) {
    using testing_helpers::RunKelvadi;
    const auto script = testing_helpers::TempPath("script", ".txt");
    std::ofstream(script)
        << "wait 0.5\nshoot 0\nwait 8\nexpect verdict win\npress btn_next\nframes 2\n"
           "screenshot "
        << script.string() << ".png\nexpect levelSelect 2\n";
    // Even with --headless the binary can write a picture, whereas the harness's game refuses the
    // screenshot command.
    auto r = RunKelvadi("--headless --no-log --play 1 --script " + script.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(script.string() + ".png"));

    // "-" reads the script from standard input. `state` prints before the failing `expect`, so the
    // output holds both the JSON and the message.
    r = testing_helpers::RunCommand("printf 'frames 2\\nstate\\nexpect screen home\\n' | " +
                                    std::string(KELVADI_BINARY) +
                                    " --headless --no-log --play 1 --script -");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("\"screen\":"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("screen is \"play\", expected \"home\""), std::string::npos)
        << r.output;

    // Progress goes to the save of --store, and a later game sees it.
    const auto save = testing_helpers::TempPath("script-save", ".db");
    // The script file is written over for each run while the save stays the same, so only the save
    // carries the win from one process to the next.
    std::ofstream(script, std::ios::trunc) << "wait 0.5\nshoot 0\nwait 8\nexpect verdict win\n";
    r = RunKelvadi("--headless --no-log --play 1 --store " + save.string() + " --script " +
                   script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Winning level 1 in the earlier process gave 3 stars and unlocked level 2, which are the
    // values expected here.
    std::ofstream(script, std::ios::trunc) << "frames 2\nexpect level_stars 3\nexpect unlocked 2\n"
                                              "screenshot /no/such/folder/shot.png\n";
    r = RunKelvadi("--headless --no-log --play 1 --store " + save.string() + " --script " +
                   script.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("line 4 (screenshot /no/such/folder/shot.png)"), std::string::npos)
        << "the stored stars were read back; the picture that cannot be written fails: "
        << r.output;

    // A script file that does not exist, and --script together with --frames or --shot, are
    // refused with status 2. Input comes from /dev/null, so "--script -" meets the end of input at
    // once and cannot wait for a terminal.
    for (const char* args :
         {"--script /no/such/script", "--script - --frames 3", "--script - --shot 10 --headless"}) {
        r = RunKelvadi("--headless " + std::string(args) + " < /dev/null");
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    }
}

TEST(ScriptRunner, AKeyReachesTheGameAsItsNavigationActionForOneFrame) {
    GameHarness game({.playLevel = 1});
    using A = engine::NavigationAction;
    for (const auto& [name, action] : {std::pair{"escape", A::Back}, std::pair{"enter", A::Submit},
                                       std::pair{"shift+tab", A::Previous}}) {
        // The script ends after the key's single frame, so the engine still holds that frame's
        // events when Play returns. Comparing the whole list also shows that nothing remains from
        // the key before.
        const ScriptRun run = Play(game, std::string("key ") + name + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.frames, 1) << name;
        EXPECT_EQ(game.engine().input().navigationEvents(), std::vector<A>{action}) << name;
    }
}

TEST(ScriptRunner, AWaitOnStoppedGameTimeGivesUpInsteadOfHanging) {
    GameHarness game({.playLevel = 1});
    // Frames still run at time scale 0 but game time stands still, and `wait` counts game time.
    // The runner has to notice this itself and end with status 1.
    game.engine().time().timeScale = 0;
    const ScriptRun run = Play(game, "wait 0.1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 1 (wait 0.1): game time stopped moving"), std::string::npos)
        << run.err;
}
