/*
 * Damages a level in memory and checks that the validator names the fault. Each case parses
 * Level_1.json afresh, edits the JSON through a small function, loads the result as a template and
 * searches the returned messages for a phrase. Validate registers the layers and components before
 * it loads, because the loader is handed that registry. A load error fails the test by itself, so
 * an edit has to leave a level that still loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameComponents.h"
#include "content/LevelValidator.h"
#include "data/GameLayers.h"
#include "helpers/LoadErrorText.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/TemplateLoader.h"

using namespace kelvadi;
using nlohmann::json;

namespace {

// A missing file gives empty text, on which parse throws, so the test fails instead of checking
// nothing.
json ShippedLevel() {
    std::ifstream in(std::string(KELVADI_ASSET_DIR) + "/Levels/Level_1.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The object of the level with this id (the test fails when there is none).
json* FindId(json& node, const std::string& id) {
    if (node.is_object() && node.value("id", "") == id) return &node;
    if (node.is_object() && node.contains("children"))
        for (json& child : node["children"])
            if (json* found = FindId(child, id)) return found;
    return nullptr;
}

json& Find(json& root, const std::string& id) {
    json* found = FindId(root, id);
    if (!found) {
        ADD_FAILURE() << "no object " << id;
        // ADD_FAILURE does not stop the test, so the caller's edit still needs a target; static
        // keeps the returned reference valid.
        static json scratch = json::object();
        return scratch;
    }
    return *found;
}

std::vector<std::string> Validate(const json& level) {
    GameLayers::Register();
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    auto root = engine::TemplateLoader::Load(
        engine::DataDocument::FromText(level.dump(), "Levels/Level_1.json"), registry);
    EXPECT_TRUE(root) << (root ? "" : root.errors()[0].ToString());
    return testing_helpers::Messages(root ? LevelValidator::Validate(**root, "Levels/Level_1.json")
                                          : root.errors());
}

}  // namespace

TEST(LevelValidator, ShippedGeometryPassesAndEachBrokenRigIsNamed) {
    EXPECT_TRUE(Validate(ShippedLevel()).empty());
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // Components are picked by their position in the file, so reordering those of pouch or tutDrag
    // changes what a case breaks.
    const Case cases[] = {
        {"aim moved",
         [](json& l) {
             Find(l["root"], "aim")["position"] = {0, 1};
         },
         "at one point"},
        {"rest rotated", [](json& l) { Find(l["root"], "rest")["rotation"] = 15; },
         "not be rotated"},
        {"holder's parent scaled",
         [](json& l) {
             // Found by name among the root's direct children; without a match the level stays
             // intact and the case fails for having no problems.
             for (json& c : l["root"]["children"])
                 if (c["name"] == "Slingshot") c["scale"] = {2, 2};
         },
         "holder's parent"},
        {"speed too high",
         [](json& l) { Find(l["root"], "pouch")["components"][0]["speed"] = 150; },
         "outside (0, 100]"},
        {"no aim",
         [](json& l) { Find(l["root"], "pouch")["components"][0]["catapultCenter"] = nullptr; },
         "catapultCenter"},
        // A lesson hides itself when it is over: never with the level in it.
        {"drag lesson's overlay holds the slingshot",
         [](json& l) { Find(l["root"], "tutDrag")["components"][1]["objOverLay"] = "holder"; },
         "TutorialDragAndrop objOverLay hides"},
        {"tip on the level's root",
         [](json& l) {
             l["root"]["components"].push_back({{"type", "TutorailManager"}});
         },
         "TutorailManager hides"},
    };
    for (const Case& c : cases) {
        json level = ShippedLevel();
        c.breakIt(level);
        const auto problems = Validate(level);
        // Stops here on an empty list, because problems[0] is read below.
        ASSERT_FALSE(problems.empty()) << c.what;
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.expected) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.what << ": " << problems[0];
        EXPECT_NE(problems[0].find("Levels/Level_1.json"), std::string::npos);
    }
}
