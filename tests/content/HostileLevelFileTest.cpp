// Level files that once crashed, hung or quietly misread the game, each the
// smallest file that showed it. Each is refused with a message that names the
// file and what was wrong, the way the game loads a level: the reader, the
// template loader, then the level validator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/LevelValidator.h"
#include "data/GameLayers.h"
#include "helpers/GameHarness.h"
#include "helpers/LoadErrorText.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateLoader.h"

namespace {

// A label only: the text comes from the test, and this name is what the messages have to start
// with.
constexpr const char* kFile = "Levels/Level_1.json";

// Sends `text` through parsing, template loading and validation, and returns the messages of the
// stage that refused it. The validator runs only on a tree that loaded, so a case sees either load
// errors or validation errors, never both; an empty result means the file was accepted.
std::vector<std::string> Problems(const std::string& text) {
    // Comes before loading because the level texts name layers such as "Item" and "Pickup", which
    // have to be known when they are resolved.
    kelvadi::GameLayers::Register();
    engine::ComponentRegistry registry;
    kelvadi::RegisterGameComponents(registry);
    auto root = engine::TemplateLoader::Load(engine::DataDocument::FromText(text, kFile), registry);
    // The first dereference opens the load result and the second the pointer inside it; both are
    // valid only in the branch where `root` is true.
    return testing_helpers::Messages(root ? kelvadi::LevelValidator::Validate(**root, kFile)
                                          : root.errors());
}

// The smallest playable level (a root and a slingshot rig), with `objects`
// (JSON objects, comma separated) beside the rig.
std::string Level(const std::string& objects, const std::string& controller = "") {
    // `controller` is spliced into the LevelController right after its type, so a non-empty value
    // has to begin with a comma, as in `, "numberBall": 0`. `objects` gets its comma here. The
    // slingshot is child 0, so the first object added is found at /children/1 in the messages.
    return R"({"version": 1, "root": {"name": "Level_1",
  "components": [{"type": "LevelController")" +
           controller + R"(}],
  "children": [
    {"name": "Slingshot", "position": [0, -5], "children": [
      {"id": "rest"}, {"id": "aim"}, {"id": "spring"},
      {"name": "Holder", "children": [{"name": "Pouch", "components": [{"type": "ProjectileDragging",
        "speed": 14, "parrentTrn": "rest", "catapultCenter": "aim", "m_spring": "spring"}]}]}]})" +
           (objects.empty() ? "" : ", " + objects) + "]}}";
}

// A block of `kind` with extra ItemController fields, its collider and its
// body; `shape` replaces the collider.
std::string Block(const std::string& kind, const std::string& fields = "",
                  const std::string& shape = R"({"type": "BoxCollider2D"})",
                  const std::string& object = R"("position": [0, 2])") {
    // Each part lands inside a fixed frame: `shape` must be a whole component, or several
    // separated by commas; `fields` holds bare members without a leading comma; `object` must
    // supply the position and may add members such as a scale. The name "B" is what validator
    // messages quote.
    return R"({"name": "B", "tag": "Item", "layer": "Item", )" + object +
           R"(, "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, )" + shape +
           R"(, {"type": "ItemController", "m_Type_Object": ")" + kind + "\"" +
           (fields.empty() ? "" : ", " + fields) + R"(}, {"type": "ItemBoxController"}]})";
}

// A pick-up of `kind` with its trigger and an arrow child at `arrow`.
std::string PickUp(const std::string& kind, const std::string& fields,
                   const std::string& arrow = "[0, 1]") {
    // `fields` follows a comma and is placed last in its component, so it must not be empty: the
    // comma would be left dangling and the parser would refuse the text before the rule under test
    // was reached. The case without a speed therefore still passes `freezePin`.
    return R"({"id": "p", "name": "P", "layer": "Pickup", "position": [0, 2], "components": [
      {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
      {"type": "ItemController", "m_Type_Object": ")" +
           kind + R"(", "sprite_arrow": "arrow", )" + fields + R"(}],
    "children": [{"id": "arrow", "position": )" +
           arrow + R"(, "components": [{"type": "SpriteRenderer"}]}]})";
}

std::string Repeat(const std::string& piece, int n, const std::string& separator = "") {
    std::string out;
    // The separator goes before every piece but the first, so three times "{}" with "," gives
    // "{},{},{}", with no trailing comma, which JSON forbids.
    for (int i = 0; i < n; ++i) out += (i ? separator : "") + piece;
    return out;
}

// Makes a root with `depth` objects nested below it, so depth + 1 levels in all. A depth of 63
// gives 64 levels and just fits the limit, while 64 gives 65 and is refused.
std::string NestedChildren(int depth) {
    std::string text = "{}";
    // Grows from the inside out: each pass wraps the text so far as the only child of a new
    // object.
    for (int i = 0; i < depth; ++i) text = R"({"children": [)" + text + "]}";
    return R"({"version": 1, "root": )" + text + "}";
}

// One case of the table. `what` also becomes the test's name, so two entries must not differ in
// punctuation alone.
struct Hostile {
    const char* what;
    // A std::string because most texts are put together by the helpers above; the other two
    // members are plain literals that live as long as the program.
    std::string file;
    const char* named;  // in one of the messages; empty: the file is accepted
};

// Built on the first call, whether that comes from listing the tests or from running one, so it
// doesn't depend on the order in which globals are initialised. The indices handed to the tests
// refer to this one vector.
const std::vector<Hostile>& Cases() {
    // The wrapping cases use numbers that look valid once cut short: 4294967297 is 2^32 + 1, whose
    // low 32 bits are 1, and 18446744073709551615 is 2^64 - 1, which reads as -1 when taken as
    // signed. Each must be refused by its full value. Limits are crossed narrowly where that is
    // cheap: 501 colliders against 500, and 500 blocks that the level's own objects push past 500.
    // The accepted entries are controls, showing that the frame around a fault is not itself at
    // fault.
    static const std::vector<Hostile> cases = {
        // What every loaded file must survive.
        {"a number beyond a double", R"({"version": 1, "root": {"rotation": 1e400}})",
         "number overflow"},
        {"a negative number beyond a double",
         Level(Block("BLOCK_DESTROY", R"("speedMove": -1e380)")), "number overflow"},
        {"a number beyond a float", R"({"version": 1, "root": {"rotation": 1e308}})",
         "/root/rotation: expected a number that fits a float"},
        {"a position beyond a float", R"({"version": 1, "root": {"position": [0, 1e308]}})",
         "/root/position: expected [x, y]"},
        {"a key given twice", R"({"version": 1, "root": {"name": "A", "tag": "B", "name": "C"}})",
         "/root/name: the key is given twice"},
        {"JSON nested too deep",
         R"({"version": 1, "root": {"name": )" + Repeat("[", 11000) + Repeat("]", 11000) + "}}",
         "nested deeper than 256 levels"},
        {"objects nested too deep", NestedChildren(64), "objects nested deeper than 64 levels"},
        {"objects nested as deep as allowed", NestedChildren(63), "needs a LevelController"},
        {"a version that wraps to 1", R"({"version": 4294967297, "root": {}})",
         "version 2147483647 is newer than this build reads"},
        {"a layer that wraps to 1", R"({"version": 1, "root": {"layer": 4294967297}})",
         "/root/layer: expected a layer name or 0..31"},
        {"an integer that wraps to -1", Level("", R"(, "numberBall": 18446744073709551615)"),
         "numberBall: the integer 18446744073709551615 is out of range"},
        {"too many objects for a file",
         R"({"version": 1, "root": {"children": [)" + Repeat("{}", 5000, ",") + "]}}",
         "more than 4096 objects in one file"},

        // Level objects: the control, then each fault.
        {"a plain block", Level(Block("BLOCK_IMPASSABLE")), ""},
        {"no kind", Level(R"({"name": "B", "tag": "Item", "layer": "Item", "components": [
             {"type": "BoxCollider2D"}, {"type": "ItemController", "speedMove": 2},
             {"type": "ItemBoxController"}]})"),
         R"(/children/1/components/1: missing field "m_Type_Object")"},
        {"a wall 3.4e38 high",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "BoxCollider2D", "size": [1, 3.4e38]})")),
         "BoxCollider2D size"},
        {"a zero-sized box",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "BoxCollider2D", "size": [0, 1]})")),
         "outside [0.01, 100]"},
        {"a negative box",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "BoxCollider2D", "size": [-1, 1]})")),
         "outside [0.01, 100]"},
        {"a box scaled to nothing",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "BoxCollider2D"})",
                     R"("position": [0, 2], "scale": [0.001, 1])")),
         "outside [0.01, 100]"},
        {"a tiny circle",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "CircleCollider2D", "radius": 0.001})")),
         "CircleCollider2D radius"},
        {"a negative circle",
         Level(Block("BLOCK_IMPASSABLE", "", R"({"type": "CircleCollider2D", "radius": -1})")),
         "CircleCollider2D radius"},
        {"a polygon on a line",
         Level(Block("BLOCK_IMPASSABLE", "",
                     R"({"type": "PolygonCollider2D", "points": [[0, 0], [2, 2], [1, 1]]})")),
         "degenerate"},
        {"a polygon of two points",
         Level(Block("BLOCK_IMPASSABLE", "",
                     R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})")),
         "expected 3 to 8"},
        {"no balls", Level("", R"(, "numberBall": 0)"), "numberBall 0 is outside [1, 99]"},
        {"minus one ball", Level("", R"(, "numberBall": -1)"), "numberBall -1 is outside [1, 99]"},
        {"a ball that is out at once", Level("", R"(, "ballOutTime": 0)"),
         "ballOutTime 0 is outside [0.1, 600] seconds"},
        {"a ball that is never out", Level("", R"(, "ballOutTime": 1e9)"),
         "ballOutTime 1000000000 is outside [0.1, 600] seconds"},
        {"a target at 1e30",
         Level(Block("BLOCK_DESTROY", "", R"({"type": "BoxCollider2D"})",
                     R"("position": [1e30, 0])")),
         "is beyond ±1000 units"},
        {"too many solids", Level(Repeat(Block("BLOCK_IMPASSABLE"), 500, ",")),
         "more than 500 objects in one level"},
        {"too many colliders on one object",
         Level(R"({"name": "W", "tag": "Item", "layer": "Item", "components": [)" +
               Repeat(R"({"type": "BoxCollider2D"})", 501, ",") + "]}"),
         "more than 500 colliders in one level"},
        {"negative drag", Level(R"({"name": "W", "tag": "Item", "layer": "Item", "components": [
             {"type": "Rigidbody2D", "bodyType": "Kinematic", "linearDrag": -1},
             {"type": "BoxCollider2D"}]})"),
         "linearDrag and angularDrag must not be negative"},
        {"a push block at 1000 units/s", Level(Block("BLOCK_PUSH", R"("speedMove": 1000)")),
         "speedMove 1000 is outside (0, 100]"},
        {"a moving block at 9e18 units/s",
         Level(Block("BLOCK_IMPASSABLE",
                     R"("m_TypePin": "PIN_MOVE", "posList": ["w"], "speedMove": 9e18)") +
               R"(, {"id": "w", "position": [2, 2]})"),
         "speedMove 9e+18 is outside (0, 100]"},
        {"a moving block at 1e6 units/s",
         Level(Block("BLOCK_IMPASSABLE",
                     R"("m_TypePin": "PIN_MOVE", "posList": ["w"], "speedMove": 1e6)") +
               R"(, {"id": "w", "position": [2, 2]})"),
         "speedMove 1000000 is outside (0, 100]"},
        {"a moving block too quick for its path",
         Level(Block("BLOCK_IMPASSABLE",
                     R"("m_TypePin": "PIN_MOVE", "posList": ["w"], "speedMove": 100)") +
               R"(, {"id": "w", "position": [0, 2.5]})"),
         "shorter than 0.01 s"},
        {"an orbit at 1e6 turns",
         Level(
             Block(
                 "BLOCK_IMPASSABLE",
                 R"("m_TypePin": "PIN_ROTATE", "pin_rotate_object": "pivot", "speedRotate": 1e6)") +
             R"(, {"id": "pivot", "position": [0, 1]})"),
         "speedRotate 1000000 is outside (0, 100]"},
        {"a star given the push-block kind",
         Level(R"({"name": "Star", "layer": "Pickup", "components": [
             {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": true},
             {"type": "ItemController", "m_Type_Object": "BLOCK_PUSH"}, {"type": "ItemBoxController"}]})"),
         "m_Type_Object BLOCK_PUSH needs a solid collider"},
        {"a pick-up with the reader's old unset marker",
         Level(PickUp("EXTRA_BALL", R"("speedMove": -1)")), "speedMove -1 is outside (0, 100]"},
        {"a pick-up with a negative speed", Level(PickUp("DIRECTION_BALL", R"("speedMove": -6)")),
         "speedMove -6 is outside (0, 100]"},
        {"a pick-up without a speed", Level(PickUp("EXTRA_BALL", R"("freezePin": false)")),
         "speedMove is missing"},
        {"a pick-up whose arrow sits at its centre",
         Level(PickUp("DIRECTION_BALL", R"("speedMove": 14)", "[0, 0]")),
         "sprite_arrow sits at the object's centre"},
        {"a pick-up with its arrow", Level(PickUp("DIRECTION_BALL", R"("speedMove": 14)")), ""},
    };
    // The speed of 100 is allowed by itself, but the path from y 2 to y 2.5 is 0.5 units long and
    // takes 0.005 s, below the 0.01 s limit. The polygon with three points has enough of them, yet
    // all lie on the line y = x and enclose no area.
    return cases;
}

// Parameterised by index instead of by the case itself, so gtest has only a number to copy and
// print.
struct HostileLevelFile : ::testing::TestWithParam<size_t> {};

TEST_P(HostileLevelFile, IsRefusedWithAMessageNamingTheFileAndTheFault) {
    const Hostile& c = Cases()[GetParam()];
    // Adds the readable description to any failure below, next to the index that gtest reports.
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = Problems(c.file);
    // Empty text marks a control, which must produce no message at all; there is nothing further
    // to check for it.
    if (std::string(c.named).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // A refusal without any message would leave the player with no reason, and front() below needs
    // an entry.
    ASSERT_FALSE(problems.empty());
    // One matching message is enough, because a single fault may cause others to be reported
    // beside it.
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(c.named) != std::string::npos;
    });
    EXPECT_TRUE(named) << problems.front();
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // It covers every message, not just the one that matched above.
    for (const std::string& p : problems) EXPECT_EQ(p.rfind(kFile, 0), 0u) << p;
}

// The range is half-open, from 0 up to but not including the size, so a new entry in the table
// becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Files, HostileLevelFile, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             // gtest accepts only letters, digits and underscores in a name and
                             // needs each to be unique. "a wall 3.4e38 high" becomes
                             // "a_wall_3_4e38_high".
                             std::string name = Cases()[param.param].what;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) {
                                     // The cast is needed because isalnum is undefined for
                                     // negative values, which a plain char can hold for text
                                     // outside ASCII.
                                     return !std::isalnum(static_cast<unsigned char>(ch));
                                 },
                                 '_');
                             return name;
                         });

// The check's errors keep their parts apart: the file, the object, the fault.
TEST(HostileLevelFileErrors, NameTheObjectApartFromTheFault) {
    // Repeats the steps of Problems() without flattening the errors to text, since the separate
    // members are what is checked here.
    kelvadi::GameLayers::Register();
    engine::ComponentRegistry registry;
    kelvadi::RegisterGameComponents(registry);
    const auto root = engine::TemplateLoader::Load(
        engine::DataDocument::FromText(Level(Block("BLOCK_PUSH", R"("speedMove": 1000)")), kFile),
        registry);
    // The text must load: a speed of 1000 is a valid number for the loader, and only the validator
    // knows the limit of 100.
    ASSERT_TRUE(root);
    const engine::LoadErrors errors = kelvadi::LevelValidator::Validate(**root, kFile);
    // One fault gives one error, so the entry read below can't be a side effect of something else.
    ASSERT_EQ(errors.size(), 1u) << errors[0];
    EXPECT_EQ(errors[0].file, kFile);
    // The object's name comes with its quotation marks, which is why they are escaped in the
    // expected value.
    EXPECT_EQ(errors[0].field, "\"B\"");
    EXPECT_EQ(errors[0].message, "speedMove 1000 is outside (0, 100]");
}

// The game names a level file given from anywhere (--level-file) by the path
// it was given, and stays up to say so.
TEST(HostileLevelFileInPlay, TheRefusalNamesTheFileAsGiven) {
    // Starts the whole game on a level that the validator refuses, so the message has to travel
    // from the loader to the game manager.
    testing_helpers::GameHarness game(
        {.playLevel = 1, .levelJson = Level(Block("BLOCK_PUSH", R"("speedMove": 1000)"))});
    kelvadi::GameManager* gm = game.gm();
    // The manager has to survive the refusal, since it is what holds the message to show.
    ASSERT_NE(gm, nullptr);
    // No play has begun: the refused level must not leave the game in the Start state.
    EXPECT_EQ(gm->myStateGame, kelvadi::StateGame::None);
    // The standard path must be absent, because the level did not come from there and the name
    // would send the reader to the wrong file.
    EXPECT_EQ(gm->loadProblem.find("Levels/Level_1.json"), std::string::npos) << gm->loadProblem;
    // LabelOf gives the name under which the resources really found the level, so the test does
    // not need to know that path.
    EXPECT_NE(gm->loadProblem.find(game.resources().LabelOf("Levels/Level_1")), std::string::npos)
        << gm->loadProblem;
    EXPECT_NE(gm->loadProblem.find("speedMove 1000"), std::string::npos) << gm->loadProblem;
}

}  // namespace
