/*
 * Checks the exact sequence of texts a label shows while TextRunManager counts up to a value.
 * CountScene builds one object with a plain label, a rich label and the manager, but leaves the
 * manager's label fields empty so each test chooses which to connect. A test calls showText, then
 * Shown advances frames and collects the texts for comparison with a written list or one from
 * Numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frontend/TextRunManager.h"
#include "platform/ui/UiTestScene.h"

using namespace kelvadi;
using engine::testing::UiTestScene;

namespace {

struct CountScene : UiTestScene {
    TextRunManager* run;
    engine::Text* plain;
    engine::Text* rich;

    CountScene() {
        auto& o = engine::UiFactory::CreateChild(root(), "Points");
        plain = &engine::UiFactory::CreateText(o.transform(), "Plain", "old");
        rich = &engine::UiFactory::CreateText(o.transform(), "Rich", "old");
        run = &o.AddComponent<TextRunManager>();
    }
    // The label's text right after the call and after each frame, until it
    // stops changing.
    std::vector<std::string> Shown(engine::Text& label) {
        // The first step is written by showText itself, before a frame runs, so it has to be
        // captured here.
        std::vector<std::string> shown{label.text};
        for (int frame = 0; frame < 100; ++frame) {
            engine.RunFrame(1.0 / 60);
            // One unchanged frame counts as the end, so this suits only counts whose text changes
            // at every step; the limit of 100 frames stops a count that never settles.
            if (label.text == shown.back()) break;
            shown.push_back(label.text);
        }
        return shown;
    }
};

std::vector<std::string> Numbers(int from, int to, int step, const char* sign = "") {
    std::vector<std::string> out;
    for (int n = from; n <= to; n += step) out.push_back(sign + std::to_string(n));
    return out;
}

}  // namespace

TEST(TextRunManager, CountsUpOneStepAFrameByTheLabelsRules) {
    struct Case {
        const char* what;
        bool richLabel;
        float value;
        bool iscong;
        std::vector<std::string> shown;
    };
    // The step is 1 in plus-sign mode, a fifteenth of the value above the label's threshold (10
    // plain, 100 rich), and 3 otherwise. For 16 on the plain label it is about 1.067: step 14
    // gives 14.93, shown as 14, and step 15 gives 16, so 15 never appears.
    const Case cases[] = {
        {"small value steps by 3, the last step clamped", false, 7, false, {"3", "6", "7"}},
        {"above 10 on the plain label: 15 steps", false, 30, false, Numbers(2, 30, 2)},
        {"not above 100 on the rich label", true, 30, false, Numbers(3, 30, 3)},
        {"above 100 on the rich label", true, 150, false, Numbers(10, 150, 10)},
        {"exactly the threshold is not above it", false, 10, false, {"3", "6", "9", "10"}},
        {"plus-sign mode steps by one", false, 4, true, Numbers(1, 4, 1, "+")},
        {"plus-sign mode wins over the threshold", false, 30, true, Numbers(1, 30, 1, "+")},
        {"fractions are dropped from the text",
         false,
         16,
         false,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountScene scene;
        engine::Text& label = c.richLabel ? *scene.rich : *scene.plain;
        (c.richLabel ? scene.run->txt_mesh : scene.run->txt_Text) = &label;
        scene.run->showText(c.value, c.iscong);
        EXPECT_EQ(scene.Shown(label), c.shown);
    }
}

TEST(TextRunManager, NothingToCountLeavesTheLabelAndANewCountReplacesTheRunningOne) {
    CountScene scene;
    scene.run->txt_Text = scene.plain;
    for (float nothing : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
        // Shown is called only to run frames, in case a count was started; its result is not
        // needed.
        scene.run->showText(nothing, false);
        scene.Shown(*scene.plain);
        EXPECT_EQ(scene.plain->text, "old") << nothing;
    }

    // 300 moves by 20, so the label has reached 40 when the new count begins; a surviving old
    // count would mix its numbers into the list.
    scene.run->showText(300, false);
    scene.engine.RunFrame(1.0 / 60);
    scene.run->showText(4, true);
    EXPECT_EQ(scene.Shown(*scene.plain), Numbers(1, 4, 1, "+")) << "the count to 300 stopped";
}

TEST(TextRunManager, WithBothLabelsOnlyTheRichOneCounts) {
    CountScene scene;
    scene.run->txt_Text = scene.plain;
    scene.run->txt_mesh = scene.rich;
    scene.run->showText(9, false);
    EXPECT_EQ(scene.Shown(*scene.rich), (std::vector<std::string>{"3", "6", "9"}));
    // The plain label gets the first step at once but no later one, as only one count keeps
    // running.
    EXPECT_EQ(scene.plain->text, "3") << "stopped after its first step";
}
