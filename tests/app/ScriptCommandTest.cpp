/*
 * Checks how one line of a script becomes a command, with no game running. ParseScriptLine takes
 * the text, the line's number and an error string, and gives back a command or nothing. The error
 * string then tells the two kinds of nothing apart: it is empty for a line with nothing to do and
 * holds a message for a malformed one. A caller must therefore look at both.
 */
#include <gtest/gtest.h>

#include "app/ScriptCommand.h"

using kelvadi::ParseScriptLine;
using kelvadi::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptCommand, GoodLinesAreRead) {
    std::string error;
    // A refused line is reported here and then replaced by a default command, so the checks after
    // it still run instead of reading an empty optional.
    auto read = [&](const char* text) {
        auto c = ParseScriptLine(text, 7, error);
        EXPECT_TRUE(c) << text << ": " << error;
        return c.value_or(ScriptCommand{});
    };
    EXPECT_EQ(read("frames 0").frames, 0);
    EXPECT_EQ(read("  frames 120  # two seconds").frames, 120);
    EXPECT_DOUBLE_EQ(read("wait 1.5").seconds, 1.5);
    // The edges belong to the canvas: x 1080 is accepted here, while 1081 and -1 are refused in
    // the table of malformed lines.
    const ScriptCommand tap = read("tap 1080 0");
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.from, engine::Vec2(1080, 0));
    EXPECT_EQ(tap.line, 7);
    EXPECT_EQ(tap.source, "tap 1080 0");
    const ScriptCommand press = read("press Play again");
    EXPECT_EQ(press.kind, Kind::Press);
    EXPECT_EQ(press.name, "Play again") << "a name runs to the end of the line";
    using A = engine::NavigationAction;
    // Key names are read in either case, unlike command words: "Frames 3" is refused as unknown.
    EXPECT_EQ(read("key Escape").action, A::Back);
    EXPECT_EQ(read("key return").action, A::Submit);
    EXPECT_EQ(read("key shift+tab").action, A::Previous);
    EXPECT_EQ(read("key p").action, A::Pause);
    const ScriptCommand drag = read("drag 10 20 30 40");
    EXPECT_EQ(drag.to, engine::Vec2(30, 40));
    EXPECT_EQ(drag.frames, ScriptCommand::kDefaultDragFrames);
    EXPECT_EQ(read("drag 10 20 30 40 3").frames, 3);
    const ScriptCommand shoot = read("shoot -65");
    EXPECT_FLOAT_EQ(shoot.angle, -65);
    EXPECT_FLOAT_EQ(shoot.pull, 1);
    EXPECT_FLOAT_EQ(read("shoot 12.5 0.4").pull, 0.4f);
    EXPECT_EQ(read("screenshot out dir/a b.png").name, "out dir/a b.png");
    EXPECT_EQ(read("ui").kind, Kind::Ui);
    EXPECT_EQ(read("state\r").kind, Kind::State) << "a script written on Windows";
    const ScriptCommand expect = read("expect dialogs [\"loseScene\", \"toHardHint\"]");
    EXPECT_EQ(expect.name, "dialogs");
    EXPECT_EQ(expect.value, "[\"loseScene\", \"toHardHint\"]");
}

TEST(ScriptCommand, BlankAndCommentLinesAreNoCommands) {
    for (const char* text : {"", "   ", "# a comment", "\t# indented"}) {
        // Starts with old text, so the check below proves that the parser clears the string even
        // when it has nothing to report.
        std::string error = "stale";
        EXPECT_FALSE(ParseScriptLine(text, 1, error)) << text;
        EXPECT_EQ(error, "") << text;
    }
}

TEST(ScriptCommand, MalformedLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each problem is only a fragment of the message. In "drag 1 2 3 4 0" the points are fine and
    // the frame count 0 is refused; in "drag 1 2 3 4000" the end point (3, 4000) is off the
    // canvas.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Frames 3", "unknown command"},
        {"frames", "usage: frames N"},
        {"frames -1", "not a count of frames"},
        {"frames 2.5", "not a count of frames"},
        {"frames 3 4", "usage: frames N"},
        {"wait", "usage: wait SECONDS"},
        {"wait -1", "not a time"},
        {"wait nan", "not a time"},
        {"tap 10", "usage: tap X Y"},
        {"tap ten 20", "not a point"},
        {"tap 1081 20", "outside the canvas"},
        {"tap 10 -1", "outside the canvas"},
        {"press", "usage: press NAME"},
        {"press # only a comment", "usage: press NAME"},
        {"key", "usage: key NAME"},
        {"key f13", "no key is named \"f13\""},
        {"drag 1 2 3", "usage: drag"},
        {"drag 1 2 3 4 0", "1 or more"},
        {"drag 1 2 3 4000", "outside the canvas"},
        {"shoot", "usage: shoot"},
        {"shoot up", "not an angle"},
        {"shoot 400", "not an angle"},
        {"shoot 10 0", "not a pull"},
        {"shoot 10 1.5", "not a pull"},
        {"screenshot", "usage: screenshot FILE"},
        {"ui now", "takes nothing"},
        {"state all", "takes nothing"},
        {"expect verdict", "usage: expect KEY VALUE"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptLine(c.text, 12, error)) << c.text;
        // The line is quoted as it was written, with its comment: "press # only a comment" comes
        // back whole.
        EXPECT_NE(error.find("line 12 (" + std::string(c.text) + ")"), std::string::npos)
            << c.text << " -> " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
    }
}
