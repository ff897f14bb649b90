// The reward popup of the running game: the four show operations with their
// titles and views, the success effect replayed, a skin the catalogue lacks,
// and closing it with the lucky wheel open (isWinner) or not.
#include <gtest/gtest.h>

#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBurst.h"
#include "rewards/RewardManager.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::LoseScreens;

namespace {

// The lucky wheel as the popup sees it: it slides away when told, and says
// when it is gone.
class SlidingWheel final : public engine::Component, public SpinCloser {
    KV_COMPONENT(SlidingWheel)
  public:
    int closes = 0;
    std::function<void()> whenGone;
    // Keeps the callback instead of calling it, so the test decides when the wheel counts as gone
    // and can look at the screens before and after.
    void CloseSpin(std::function<void()> onCompleted) override {
        ++closes;
        whenGone = std::move(onCompleted);
    }
    template <typename V>
    void Reflect(V&) {}
};

// The members are initialised in the order they stand: hub is read from the running game and popup
// from hub, so game has to stay first.
struct RewardManagerTest : ::testing::Test {
    GameHarness game{{.playLevel = 5}};
    HomeManager& hub = *game.home();
    RewardManager& popup = *hub.rewardMnagaer;

    // Only for skins the catalogue holds, as the lookup's result is dereferenced unchecked.
    const SkillObject& Skin(UserEmpty::TYPE_INAPP type) {
        return *RootManager::InstanceRoot->skillData.FindOfType(type);
    }
    // Both views are checked, so a popup showing the message and the skin together fails as well.
    bool MessageShown() { return popup.messenger->activeSelf() && !popup.skill->activeSelf(); }
    bool SkinShown() { return popup.skill->activeSelf() && !popup.messenger->activeSelf(); }
    // Closes by the button and runs a second for the closing to finish. A failed press ends only
    // this helper; the test goes on to its own checks.
    void Close() {
        game.RunFrames(2);  // the popup is on top of the screens
        ASSERT_TRUE(LoseScreens::Press(popup.gameObject(), "btn_close"));
        game.RunSeconds(1);
    }
};

}  // namespace

TEST_F(RewardManagerTest, EachShowSwitchesThePopupOnWithItsTitleAndView) {
    using T = UserEmpty::TYPE_INAPP;
    popup.showMessenger("Come back tomorrow", false);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.txt_title->text, "MESSENGE");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(popup.txt_content->text, "Come back tomorrow");

    const SkillObject& five = Skin(T::BALL05);
    // Addresses are compared, so the popup has to return the catalogue's own entry and not a copy
    // of it.
    EXPECT_EQ(popup.showSkill(T::BALL05, true), &five);
    EXPECT_EQ(popup.txt_title->text, "CONGRATULATION");
    EXPECT_TRUE(popup.isWinner);
    EXPECT_TRUE(SkinShown());
    EXPECT_EQ(popup.imgIcon->sprite, five.img);
    EXPECT_EQ(popup.iconFeed->color, five.color);
    EXPECT_EQ(popup.txt_feed->text, std::to_string(five.feed) + "Feet");
    EXPECT_EQ(popup.txt_content_Icon->text, "You have received success");

    const SkillObject& one = Skin(T::BALL01);
    EXPECT_EQ(popup.showInfomation(T::BALL01, false), &one);
    EXPECT_EQ(popup.txt_title->text, "INFORMATION");
    // The show before this one left isWinner true, so this proves that a later show clears it.
    EXPECT_FALSE(popup.isWinner);
    EXPECT_EQ(popup.txt_content_Icon->text, one.name);
    EXPECT_EQ(popup.imgIcon->sprite, one.img);

    // The second argument asks for the success effect, the third marks a winner's popup.
    popup.showReward("You have received +1 HINT", false, false);
    EXPECT_EQ(popup.txt_title->text, "CONGRATULATION");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(popup.txt_content->text, "You have received +1 HINT");
}

TEST_F(RewardManagerTest, ASkinTheCatalogueLacksLeavesTheViewsAsTheyWere) {
    // Fills the skin view first, so there is a known picture and length for the failed show to
    // leave alone.
    popup.showSkill(UserEmpty::TYPE_INAPP::BALL03, false);
    const std::string icon = popup.imgIcon->sprite, feed = popup.txt_feed->text;
    // No catalogue entry has the number 40, so the lookup fails and the show returns null.
    EXPECT_EQ(popup.showSkill(static_cast<UserEmpty::TYPE_INAPP>(40), false), nullptr);
    EXPECT_EQ(popup.imgIcon->sprite, icon);
    EXPECT_EQ(popup.txt_feed->text, feed);
    EXPECT_TRUE(SkinShown());
}

TEST_F(RewardManagerTest, TheSuccessEffectReplaysEachTimeItIsAskedFor) {
    auto* burst = popup.EffectSucc->GetComponent<engine::UiBurst>();
    ASSERT_TRUE(burst);
    popup.showReward("one", false, false);
    game.RunFrames(1);
    EXPECT_FALSE(burst->isAlive()) << "no effect unless asked";
    // The second pass asks again 0.3 s after the first, on a popup that is already open, so the
    // effect must start without the popup being switched on anew.
    for (int i = 0; i < 2; ++i) {
        popup.showReward("again", true, false);
        EXPECT_TRUE(popup.EffectSucc->activeInHierarchy());
        EXPECT_TRUE(burst->isAlive()) << "replay " << i;
        game.RunSeconds(0.3);
    }
}

TEST_F(RewardManagerTest, ClosingAWinnersPopupSlidesTheWheelAwayAndThenShowsTheResults) {
    // A stand-in takes the scene's wheel's place, to see the close it gets.
    if (hub.slotsMachine) game.engine().DestroyImmediate(hub.slotsMachine->gameObject());
    auto& wheel = game.engine().CreateGameObject("wheel").AddComponent<SlidingWheel>();

    // Not a winner's popup: the wheel stays.
    popup.showInfomation(UserEmpty::TYPE_INAPP::BALL05, false);
    Close();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(wheel.closes, 0);
    EXPECT_FALSE(hub.wellPlayer->gameObject().activeSelf());

    popup.showSkill(UserEmpty::TYPE_INAPP::BALL05, true);
    Close();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // An ASSERT, because whenGone is filled only by CloseSpin and calling an empty std::function
    // throws.
    ASSERT_EQ(wheel.closes, 1);
    EXPECT_FALSE(popup.isWinner);
    EXPECT_FALSE(hub.wellPlayer->gameObject().activeSelf()) << "not before the wheel is gone";
    // Plays the end of the wheel's slide by hand; the popup's callback is what brings up the
    // results.
    wheel.whenGone();
    EXPECT_TRUE(hub.wellPlayer->gameObject().activeSelf()) << "the results follow";

    // The back key closes a winner's popup the same way.
    hub.wellPlayer->gameObject().SetActive(false);
    // The results were hidden again above and the closing cleared isWinner, so the third argument
    // has to mark this popup as a winner's once more.
    popup.showReward("+1 SPIN", true, true);
    game.RunFrames(2);
    game.engine().input().OnBackKey();
    game.RunSeconds(1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // The count runs over the whole test: one close from the button, one from the back key, none
    // from the popup that was not a winner's.
    EXPECT_EQ(wheel.closes, 2);
}
