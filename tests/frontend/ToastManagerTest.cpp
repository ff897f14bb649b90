/*
 * Follows a toast from showToast through typing to hiding, on a simulated clock of fixed 0.02 s
 * frames. ToastScene starts with the toast object inactive, so showToast has to activate it, and
 * Seconds then moves time forward. Expectations sit just before and just after each deadline,
 * leaving a frame or more of slack on either side.
 */
#include <gtest/gtest.h>

#include <limits>

#include "frontend/ToastManager.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiTestScene.h"

using namespace kelvadi;
using engine::testing::UiTestScene;

namespace {

constexpr double kFrame = 0.02;

struct ToastScene : UiTestScene {
    engine::GameObject* toastObject;
    ToastManager* toast;
    engine::Text* label;

    ToastScene() {
        toastObject = &engine::UiFactory::CreateChild(root(), "Toast");
        label = &engine::UiFactory::CreateText(toastObject->transform(), "Message", "old");
        toast = &toastObject->AddComponent<ToastManager>();
        toast->txt_messenge = label;
        toastObject->SetActive(false);
    }
    void Seconds(double s) {
        // Rounded, because a quotient landing just under a whole number would lose a frame if
        // truncated.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            engine.RunFrame(kFrame);
    }
};

}  // namespace

TEST(ToastManager, TypesTheMessageAndHidesAfterItsTime) {
    ToastScene scene;
    scene.toast->showToast("Not enough points", 3);
    EXPECT_TRUE(scene.toastObject->activeSelf());
    EXPECT_EQ(scene.label->text, "Not enough points");
    EXPECT_EQ(scene.label->maxVisibleCharacters, 0) << "typed from the start";
    scene.Seconds(kFrame);
    // At that speed 17 characters need 0.0017 s, far less than one frame; -1 lifts the limit so
    // the whole text shows.
    EXPECT_EQ(scene.label->maxVisibleCharacters, -1) << "0.0001 s a character";
    // 2.98 s have passed after this, one frame short of the deadline; the next two frames reach
    // 3.02 s.
    scene.Seconds(3 - 2 * kFrame);
    EXPECT_TRUE(scene.toastObject->activeSelf());
    scene.Seconds(2 * kFrame);
    EXPECT_FALSE(scene.toastObject->activeSelf());
    EXPECT_FALSE(scene.toast->isShowing());
}

TEST(ToastManager, ASecondToastRetypesAndCountsItsTimeFromTheSecondCall) {
    ToastScene scene;
    scene.toast->showToast("first", 3);
    scene.Seconds(2);
    scene.toast->showToast("second message", 2);
    EXPECT_EQ(scene.label->text, "second message");
    EXPECT_EQ(scene.label->maxVisibleCharacters, 0);
    // 3.5 s after the first call, yet only 1.5 s into the second toast's 2 s.
    scene.Seconds(1.5);
    EXPECT_TRUE(scene.toastObject->activeSelf()) << "the first timer no longer hides it at 3 s";
    scene.Seconds(0.6);
    EXPECT_FALSE(scene.toastObject->activeSelf());

    // Hidden by its screen in between: the next toast still shows for its time.
    scene.toast->showToast("third", 1);
    // Switched off directly, without the manager being told, while the third toast's second is
    // still running.
    scene.toastObject->SetActive(false);
    scene.toast->showToast("fourth", 1);
    scene.Seconds(0.9);
    EXPECT_TRUE(scene.toastObject->activeSelf());
    scene.Seconds(0.2);
    EXPECT_FALSE(scene.toastObject->activeSelf());
}

TEST(ToastManager, WithoutALabelOnlyShowsAndHides) {
    ToastScene scene;
    // With no label connected there is nothing to type into, but the timer must still run.
    scene.toast->txt_messenge = nullptr;
    scene.toast->showToast("nobody reads this", 0.5f);
    EXPECT_TRUE(scene.toastObject->activeSelf());
    EXPECT_EQ(scene.label->text, "old");
    scene.Seconds(0.6);
    EXPECT_FALSE(scene.toastObject->activeSelf());
}

TEST(ToastManager, ABadTimeOrAHiddenScreenNeverLeavesTheToastUpForGood) {
    // A NaN, negative or infinite time must not keep the toast up: five frames later it is hidden.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
        ToastScene scene;
        scene.toast->showToast("oops", bad);
        scene.Seconds(0.1);
        EXPECT_FALSE(scene.toastObject->activeSelf()) << bad;
    }
    ToastScene scene;
    // The toast's own active flag could be set under an inactive canvas and would then appear once
    // the canvas returns, so the flag is checked after reactivation.
    scene.canvas->gameObject().SetActive(false);
    scene.toast->showToast("unseen", 3);
    scene.canvas->gameObject().SetActive(true);
    scene.Seconds(0.1);
    EXPECT_FALSE(scene.toastObject->activeSelf()) << "no timer could hide it";
}
