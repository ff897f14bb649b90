// The level validator's rules about level objects, on small levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "helpers/GameHarness.h"
#include "helpers/LoadErrorText.h"

namespace {

using namespace testing_helpers;
using nlohmann::json;

// Builds a level object as JSON. The order of the components matters to callers, which patch them
// by index: 0 is the body, 1 the box, 2 the ItemController and 3 the ItemBoxController.
json Item(const std::string& name, const std::string& kind, Vec2 pos, json fields,
          std::string tag = "Item") {
    json item = {{"type", "ItemController"}, {"m_Type_Object", kind}};
    // Copied after the defaults, so a field given by the caller wins over one set above.
    for (auto& [k, v] : fields.items()) item[k] = v;
    return {{"id", name},
            {"name", name},
            {"tag", tag},
            {"layer", "Item"},
            {"position", {pos.x, pos.y}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider2D"}},
              item,
              {{"type", "ItemBoxController"}}}}};
}

TEST(ContentValidation, RefusesLevelsTheRulesOfPlayCannotHold) {
    struct Case {
        const char* what;
        json object;
        const char* message;  // empty: accepted
    };
    // Starts as a solid block and becomes a pick-up by making its box a trigger and giving it an
    // arrow child, one unit to the right, that `sprite_arrow` refers to by id.
    json pickUp = Item("Dir", "DIRECTION_BALL", {0, 2}, {{"sprite_arrow", "tip"}});
    pickUp["components"][1]["isTrigger"] = true;
    pickUp["children"] = {{{"id", "tip"},
                           {"position", {1, 0}},
                           {"components", {{{"type", "SpriteRenderer"}, {"sprite", "box"}}}}}};
    // Differs from the pick-up above in the speed alone, so the pair shows that the missing speed
    // is the sole cause of the refusal.
    json pickUpWithSpeed = pickUp;
    pickUpWithSpeed["components"][2]["speedMove"] = 14;
    // The pivot id is the object's own id, which would make it its own carrier.
    json orbitSelf = Item("Orbit", "BLOCK_IMPASSABLE", {0, 2},
                          {{"m_TypePin", "PIN_ROTATE"}, {"pin_rotate_object", "Orbit"}});
    const Case cases[] = {
        {"plain block", Item("Wall", "BLOCK_IMPASSABLE", {0, 2}, json::object()), ""},
        {"push block in the exit", Item("Push", "BLOCK_PUSH", {0, -8.6f}, json::object()),
         "starts inside the exit"},
        {"moving push block",
         Item("Push", "BLOCK_PUSH", {0, 2}, {{"m_TypePin", "PIN_MOVE"}, {"posList", {"Push"}}}),
         "makes dynamic"},
        {"orbit around itself", orbitSelf, "inside the object it would carry"},
        {"pick-up without speed", pickUp, "speedMove is missing"},
        {"pick-up with speed", pickUpWithSpeed, ""},
        {"untagged solid", Item("Wall", "BLOCK_IMPASSABLE", {0, 2}, json::object(), "Untagged"),
         "not tagged"},
    };
    // Each case gets a new harness, so no loaded template or mapped level carries over to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSpec desc;
        desc.objects = {c.object};
        GameHarness game;
        // The number mapped here must match the path loaded below, or the case would test another
        // level.
        game.MapLevel(9, LevelJson(desc));
        // The game's resources hold a level to these rules as they load it.
        const auto level = game.resources().LoadTemplate("Levels/Level_9");
        const auto problems = level ? std::vector<std::string>{} : Messages(level.errors());
        if (std::string(c.message).empty()) {
            // gtest evaluates the streamed text only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Guards the problems[0] below, which needs at least one entry.
            ASSERT_FALSE(problems.empty());
            // The expected text may sit in any of the messages, since one fault can lead to
            // several and their order is not part of the rule.
            const bool named = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
                return p.find(c.message) != std::string::npos;
            });
            EXPECT_TRUE(named) << problems[0];
        }
    }
}

}  // namespace
