// The tutorials the shipped levels carry: the drag lesson of the first two
// levels, a level's popup and a timed tip, played through the real game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/TutorailManager.h"
#include "content/TutorialController.h"
#include "content/TutorialDragAndrop.h"
#include "helpers/GameHarness.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using namespace testing_helpers;
using kelvadi::TutorailManager;
using kelvadi::TutorialController;
using kelvadi::TutorialDragAndrop;

constexpr double kFrame = engine::HeadlessDriver::kFrameTime;

HarnessOptions AtUnlocked(int level, int unlocked) {
    return {.playLevel = level,
            .storeEntries = {{"ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game", unlocked}},
            .warmUpFrames = 0};
}

template <typename T>
T* Find(GameHarness& game) {
    T* found = nullptr;
    game.engine().ForEachObject([&](engine::GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

bool HintShown(const GameHarness& game) {
    return game.gm() && game.gm()->objHint && game.gm()->objHint->activeSelf();
}

// What a player sees of the drag lesson from the level's start: when the
// overlay went up and when it went, and when the hint marker came.
struct DragRun {
    double overlayOn = -1, overlayOff = -1, hintOn = -1;
};

DragRun WatchDrag(GameHarness& game, double seconds) {
    DragRun run;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        game.RunFrames(1);
        const auto* tut = Find<TutorialDragAndrop>(game);
        if (!tut || !tut->objOverLay) continue;
        const double now = game.engine().time().time;
        const bool overlay = tut->objOverLay->activeSelf();
        if (overlay && run.overlayOn < 0) run.overlayOn = now;
        if (!overlay && run.overlayOn >= 0 && run.overlayOff < 0) run.overlayOff = now;
        if (HintShown(game) && run.hintOn < 0) run.hintOn = now;
    }
    return run;
}

TEST(Tutorial, DragLessonRunsWhileTheHighestUnlockedLevelIsOneOrTwo) {
    struct Case {
        int level, unlocked;
        bool shown;
    };
    for (const Case c : {Case{1, 1, true}, Case{1, 2, true}, Case{2, 2, true}, Case{1, 3, false},
                         Case{2, 3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " +
                     std::to_string(c.unlocked));
        GameHarness game(AtUnlocked(c.level, c.unlocked));
        const DragRun run = WatchDrag(game, 1.0);
        ASSERT_NE(Find<TutorialDragAndrop>(game), nullptr);
        if (!c.shown) {
            EXPECT_LT(run.overlayOn, 0) << "the overlay blocked input";
            EXPECT_FALSE(HintShown(game));
            continue;
        }
        ASSERT_GE(run.overlayOn, 0);
        // The overlay is up for the 0.4 s slide (one frame either way for the
        // frame the level loads in) and goes in the frame the marker shows.
        EXPECT_NEAR(run.overlayOff - run.overlayOn, TutorialDragAndrop::kSlideSeconds,
                    kFrame + 1e-6);
        EXPECT_EQ(run.hintOn, run.overlayOff);
        const engine::Vec3 at = game.gm()->objHint->transform().position();
        EXPECT_NEAR(at.x, 0, 1e-4);
        EXPECT_NEAR(at.y, -2, 1e-4);
    }
}

TEST(Tutorial, LettingGoEndsTheDragLesson) {
    GameHarness game(AtUnlocked(1, 1));
    WatchDrag(game, 0.6);
    ASSERT_TRUE(HintShown(game));
    TutorialDragAndrop* tut = Find<TutorialDragAndrop>(game);
    ASSERT_TRUE(tut->gameObject().activeSelf());

    game.DragAndRelease(game.Rest(), game.Rest() + Vec2{0, -1});
    EXPECT_FALSE(tut->gameObject().activeSelf());
    EXPECT_FALSE(HintShown(game));
    EXPECT_EQ(game.HudZuna(), "01/01") << "the release still shoots";
}

TEST(Tutorial, PopupShowsOnlyAtExactlyItsLevel) {
    // Level 10 introduces the extra ball with a popup for level 10.
    for (const int unlocked : {9, 10, 11}) {
        SCOPED_TRACE("unlocked " + std::to_string(unlocked));
        GameHarness game(AtUnlocked(10, unlocked));
        game.RunSeconds(0.5);
        const TutorialController* popup = Find<TutorialController>(game);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->levelUnlock, 10);
        const bool shown = unlocked == 10;
        EXPECT_EQ(popup->cgThis->alpha, shown ? 1.0f : 0.0f);
        EXPECT_EQ(popup->cgThis->blocksRaycasts(), shown);
        EXPECT_NEAR(popup->trnTutorial->localScale().x, shown ? 1.0f : 0.0f, 1e-4);
    }
}

TEST(Tutorial, PopupTakesTheTouchesUntilItsButtonClosesIt) {
    GameHarness game(AtUnlocked(10, 10));
    game.RunSeconds(0.5);
    const TutorialController* popup = Find<TutorialController>(game);
    ASSERT_NE(popup, nullptr);

    game.DragAndRelease(game.Rest(), game.Rest() + Vec2{0, -1});
    EXPECT_EQ(game.HudZuna(), "00/01") << "a drag on the popup shot a ball";

    ASSERT_TRUE(game.Tap("btn_tutorial_ok"));
    game.RunSeconds(TutorialController::kScaleSeconds + 0.05);
    EXPECT_EQ(popup->cgThis->alpha, 0.0f);
    EXPECT_FALSE(popup->cgThis->blocksRaycasts());
    EXPECT_NEAR(popup->trnTutorial->localScale().x, 0.0f, 1e-4);

    game.DragAndRelease(game.Rest(), game.Rest() + Vec2{0, -1});
    EXPECT_EQ(game.HudZuna(), "01/01");

    // A replay builds the level again: its popup shows again and its button
    // still answers (the name now belongs to the new popup).
    game.RunSeconds(1);
    ASSERT_TRUE(game.Tap("btn_replay"));
    game.RunSeconds(0.8);
    const TutorialController* again = Find<TutorialController>(game);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->cgThis->alpha, 1.0f);
    ASSERT_TRUE(game.Tap("btn_tutorial_ok"));
    game.RunSeconds(TutorialController::kScaleSeconds + 0.05);
    EXPECT_FALSE(again->cgThis->blocksRaycasts());
}

TEST(Tutorial, TipIsShownFromOneToSixSecondsAfterItsStart) {
    // Level 8's tip, with the default timing.
    GameHarness game(AtUnlocked(8, 8));
    TutorailManager* tip = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            tip = Find<TutorailManager>(game);
            return tip && tip->hasStarted();
        },
        10));
    EXPECT_EQ(tip->tutorailEmpty.timeStartShow, 1.0f);
    EXPECT_EQ(tip->tutorailEmpty.timeHide, 5.0f);
    const double start = game.engine().time().time;
    auto runTo = [&](double t) {
        while (game.engine().time().time < start + t - 1e-9) game.RunFrames(1);
    };
    auto shown = [&] {
        return tip->gameObject().activeSelf() && tip->root_bg->gameObject().activeSelf() &&
               tip->txt_tutorialSingle->gameObject().activeSelf() &&
               tip->arrow->gameObject().activeSelf();
    };

    runTo(0.95);
    EXPECT_FALSE(tip->root_bg->gameObject().activeSelf());
    EXPECT_FALSE(tip->arrow->gameObject().activeSelf());
    runTo(1.05);
    EXPECT_TRUE(shown());
    // The arrow blinks: over one 0.9 s round its alpha goes down and up again.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {
        game.RunFrames(1);
        lowest = std::min(lowest, tip->arrow->alpha);
        highest = std::max(highest, tip->arrow->alpha);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    runTo(5.95);
    EXPECT_TRUE(shown());
    runTo(6.05);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_FALSE(tip->gameObject().activeInHierarchy());
}

}  // namespace
