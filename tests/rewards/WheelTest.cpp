// The lucky wheel in a running game: the draw table (fixed spins and a
// seeded count of 100,000 draws), a win that brings the wheel once, the 4 s
// turn and the prize a second after the stop, the final-spin rule online and
// offline, the fixed 1st, 4th and 8th spins across a restart, the sector
// faces under the pointer, and videos that answer late, twice or never.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "platform/core/Random.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardManager.h"
#include "rewards/WheelSlotsMachine.h"
#include "services/RecordingAdNetwork.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::HarnessOptions;
using Wheel = WheelSlotsMachine;

namespace {

// ------------------------------------------------------------ the draw

TEST(WheelDraw, TheFirstFourthAndEighthSpinsEverAreFixedWhateverTheDraw) {
    for (int r : {0, 699, 700, 750, 800, 801, 900, 950, 999}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Wheel::StopAngleFor(0, r), 30);
        EXPECT_EQ(Wheel::StopAngleFor(3, r), 330);
        EXPECT_EQ(Wheel::StopAngleFor(7, r), 270);
    }
}

TEST(WheelDraw, EachEdgeOfTheTableStopsAtItsSector) {
    const std::pair<int, int> cases[] = {{0, 30},    {699, 30},  {700, 270}, {701, 270}, {702, 150},
                                         {799, 150}, {800, 90},  {801, 30},  {802, 330}, {929, 330},
                                         {930, 210}, {980, 210}, {981, 30},  {999, 30}};
    for (int spinsBefore : {1, 2, 4, 6, 8, 500}) {
        for (const auto& [r, b] : cases)
            EXPECT_EQ(Wheel::StopAngleFor(spinsBefore, r), b)
                << "r " << r << " after " << spinsBefore << " spins";
    }
}

TEST(WheelDraw, SeededDrawsShareTheSectorsAsTheTableSays) {
    engine::Random::InitState(20261225);
    constexpr int kDraws = 100'000;
    std::map<int, int> stops;
    for (int i = 0; i < kDraws; ++i)
        ++stops[Wheel::StopAngleFor(1, engine::Random::Range(0, 1000))];
    const std::map<int, double> share = {{30, 0.72},   {90, 0.001},  {150, 0.098},
                                         {210, 0.051}, {270, 0.002}, {330, 0.128}};
    int total = 0;
    for (const auto& [b, p] : share) {
        const double mean = kDraws * p;
        // Four and a half standard deviations of the binomial count.
        const double bound = 4.5 * std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(stops[b], mean, bound) << "sector " << b;
        total += stops[b];
    }
    EXPECT_EQ(total, kDraws) << "no draw stops outside the six sectors";
}

// ------------------------------------------------------------ in the game

struct WheelTest : ::testing::Test {
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    std::unique_ptr<GameHarness> game;
    bool online = true;

    void SetUp() override { Start({}); }
    void TearDown() override { UtilsGame::SetReachabilityProbe(nullptr); }

    void Start(HarnessOptions options) {
        game.reset();
        if (options.playLevel == 1) options.playLevel = 5;
        options.adNetwork = network;
        game = std::make_unique<GameHarness>(options);
        UtilsGame::SetReachabilityProbe([this] { return online; });
        network->mediatedAvailable = true;
        ASSERT_TRUE(hub().slotsMachine) << "the scene has a wheel";
    }
    HomeManager& hub() { return *game->home(); }
    Wheel& wheel() { return *hub().slotsMachine; }
    RewardManager& popup() { return *hub().rewardMnagaer; }
    bool WheelShown() { return wheel().gameObject().activeInHierarchy(); }
    float DiscAngle() { return wheel().Circle->transform().localRotation(); }

    void Show() {
        ASSERT_TRUE(hub().OpenLuckyWheel());
        game->RunSeconds(0.5);
    }
    // Plays a spin from its button to its prize; closes the popup after.
    void SpinToPrize(const char* button) {
        ASSERT_TRUE(game->Tap(button)) << button;
        game->RunFrames(1);
        if (std::string(button) == "btn_watchVideoAds") network->Reward();
        ASSERT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::RUN) << button << " starts a spin";
        game->RunSeconds(5.1);
        ASSERT_TRUE(popup().gameObject().activeSelf()) << "the prize is announced";
    }
    void ClosePopup() {
        ASSERT_TRUE(game->Tap("btn_close"));
        game->RunSeconds(0.6);
    }
    std::string PopupText() { return popup().txt_content->text; }
    // The way level 5's hint shoots, which wins it.
    engine::Vec2 HintWay() {
        const float degrees = game->root()->dataHint.hintEmpties.at(4).ZRotote.at(0);
        const float r = degrees * 3.14159265f / 180;
        return {-std::sin(r), std::cos(r)};
    }
};

TEST_F(WheelTest, AWinOnLevelFiveShowsTheWheelOnceAndItsFlagIsSetOnShowing) {
    ASSERT_FALSE(UtilsGame::IsCheckedBonusLevel(5));
    game->ShootToward(HintWay());
    ASSERT_TRUE(game->RunUntil([&] { return game->ScreenShown() == "wheel"; }, 600));
    game->RunSeconds(0.5);  // slid in
    EXPECT_TRUE(UtilsGame::IsCheckedBonusLevel(5)) << "set on showing, before any spin";
    EXPECT_EQ(wheel().CountSession, 0);
    EXPECT_TRUE(game->ShownNamed<engine::Button>("btn_free")->IsInteractable());
    EXPECT_EQ(game->ShownNamed<engine::Button>("btn_watchVideoAds"), nullptr);
    for (const char* hud : {"btn_pause", "btn_hint", "btn_skip", "btn_replay", "btn_home"}) {
        const auto* button = game->ShownNamed<engine::Button>(hud);
        EXPECT_TRUE(!button || !button->IsInteractable()) << hud << " is covered by the wheel";
    }

    // Left without a spin: the results follow, and the next win of the
    // level goes straight to them.
    ASSERT_TRUE(game->Tap("btn_leave"));
    ASSERT_TRUE(game->RunUntil([&] { return game->ScreenShown() == "results"; }, 120));
    EXPECT_FALSE(WheelShown());
    hub().ReloadLevel();
    game->RunSeconds(1);
    game->ShootToward(HintWay());
    ASSERT_TRUE(game->RunUntil([&] { return game->ScreenShown() == "results"; }, 600));
    EXPECT_FALSE(WheelShown());
}

TEST_F(WheelTest, ASpinTurnsForFourSecondsAndPaysOneSecondAfterTheStop) {
    UserEmpty::Hint = 2;
    UtilsGame::setHint();
    Show();
    ASSERT_TRUE(game->Tap("btn_free"));
    game->RunFrames(1);
    EXPECT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::RUN);
    EXPECT_FALSE(wheel().btn_free->interactable);
    EXPECT_EQ(UtilsGame::getWheelSpin(), 1) << "counted when the spin starts";

    // Halfway in time is halfway in angle on the smoother-step curve.
    game->RunSeconds(2);
    ASSERT_NEAR(wheel()._currentLerpRotationTime, 2, 0.1);
    EXPECT_NEAR(DiscAngle(), -10830.0f / 2, 300);
    int lit = 0;
    for (const auto& bulb : wheel().lightSpin) lit += bulb->sprite == "wheel_bulb_on" ? 1 : 0;
    EXPECT_EQ(lit, 1) << "one bulb chases round while it turns";
    // Leaving now would lose the spin: the wheel stays.
    ASSERT_TRUE(game->Tap("btn_leave"));
    game->RunFrames(30);
    EXPECT_TRUE(WheelShown());

    game->RunSeconds(1.6);  // 4.1 s in
    EXPECT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::END);
    EXPECT_FLOAT_EQ(DiscAngle(), -10830);
    EXPECT_FLOAT_EQ(wheel()._startAngle, -30);
    EXPECT_EQ(UserEmpty::Hint, 2) << "no prize before a second has passed";
    EXPECT_FALSE(popup().gameObject().activeSelf());

    game->RunSeconds(1);
    EXPECT_EQ(UserEmpty::Hint, 3) << "the first spin ever stops at +1 hint";
    EXPECT_EQ(UtilsGame::getHint(), 3);
    EXPECT_EQ(hub().txt_hint->text, "3");
    EXPECT_EQ(popup().txt_title->text, "CONGRATULATION");
    EXPECT_EQ(PopupText(), "You have received 1 HINT");
    EXPECT_FALSE(game->Named("btn_free")->activeSelf());
    EXPECT_TRUE(wheel().btn_watchVideoAds->gameObject().activeSelf());
    EXPECT_TRUE(wheel().btn_watchVideoAds->interactable);

    // Two seconds after the stop the wheel is idle again; the next spin
    // starts from the angle the disc shows.
    game->RunSeconds(1.2);
    EXPECT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::NODE);
    ClosePopup();
    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    network->Reward();
    game->RunFrames(1);
    EXPECT_NEAR(DiscAngle(), -30, 1);
    EXPECT_LT(wheel()._finalAngle, -10800 - 30 + 1);
}

// Online the free spin is not final and the first video spin is; offline
// the free spin already is, and the video button only says so.
TEST_F(WheelTest, TheFinalSpinRuleOnlineAndOffline) {
    struct Case {
        bool online;
        const char* button;
        bool finalSpin;
    };
    for (const Case& c : {Case{true, "btn_free", false}, Case{true, "btn_watchVideoAds", true},
                          Case{false, "btn_free", true}}) {
        SCOPED_TRACE(std::string(c.online ? "online " : "offline ") + c.button);
        Start({});
        online = c.online;
        Show();
        if (std::string(c.button) == "btn_watchVideoAds") {
            SpinToPrize("btn_free");
            ClosePopup();
        }
        popup().EffectSucc->SetActive(false);
        SpinToPrize(c.button);
        EXPECT_EQ(popup().EffectSucc->activeSelf(), c.finalSpin) << "the success effect";
        EXPECT_FALSE(popup().isWinner) << "a hint or skip prize keeps the wheel open";
        ClosePopup();
        EXPECT_TRUE(WheelShown());
    }

    // Offline the video button shows the notice and spins nothing.
    online = false;
    const int spins = UtilsGame::getWheelSpin();
    const int videos = network->showCount();
    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    game->RunSeconds(1);
    EXPECT_EQ(network->showCount(), videos);
    EXPECT_TRUE(hub().networdConnect->gameObject().activeSelf());
    EXPECT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::NODE);
    EXPECT_EQ(UtilsGame::getWheelSpin(), spins);
}

// The results book the win only after the wheel; a game closed while the
// wheel is up keeps the level's stars and the next level all the same.
TEST_F(WheelTest, AWinKeepsItsStarsAndTheNextLevelWhenTheGameClosesOnTheWheel) {
    const auto save = testing_helpers::TempPath("wheel-win", ".db");
    Start({.sqliteFile = save});
    UtilsGame::SetLevelAllUnlocked(5);
    game->ShootToward(HintWay());
    ASSERT_TRUE(game->RunUntil([&] { return game->ScreenShown() == "wheel"; }, 600));
    const int stars = UtilsGame::GetStarForLevel(5);
    EXPECT_GT(stars, 0);

    Start({.playLevel = 6, .sqliteFile = save});
    EXPECT_EQ(UtilsGame::GetStarForLevel(5), stars);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 6);
    EXPECT_EQ(UtilsGame::getUserStar(), stars);
    EXPECT_EQ(UtilsGame::getUserPoint(), stars);
}

TEST_F(WheelTest, TheFirstFourthAndEighthSpinsCountAcrossShowingsAndARestart) {
    const auto save = testing_helpers::TempPath("wheel", ".db");
    Start({.sqliteFile = save});
    Show();
    SpinToPrize("btn_free");
    EXPECT_EQ(PopupText(), "You have received 1 HINT");
    EXPECT_FLOAT_EQ(wheel()._startAngle, -30);
    ClosePopup();
    ASSERT_TRUE(game->Tap("btn_leave"));
    game->RunSeconds(0.5);

    // The game closes and starts again on the same save.
    Start({.playLevel = 10, .sqliteFile = save});
    UserEmpty::levelSelect = 10;
    Show();
    EXPECT_EQ(wheel().countspin, 1);
    const int hints = UserEmpty::Hint;
    const int skips = UserEmpty::Skip;
    SpinToPrize("btn_free");  // 2nd
    ClosePopup();
    SpinToPrize("btn_watchVideoAds");  // 3rd
    ClosePopup();
    const int hintsBefore4 = UserEmpty::Hint;
    const int skipsBefore4 = UserEmpty::Skip;
    SpinToPrize("btn_watchVideoAds");  // 4th
    EXPECT_EQ(PopupText(), "You have received 1 SKIP");
    EXPECT_EQ(UserEmpty::Skip, skipsBefore4 + 1);
    EXPECT_EQ(UserEmpty::Hint, hintsBefore4);
    EXPECT_NEAR(std::fmod(DiscAngle(), 360.0f), -330, 0.01);
    ClosePopup();
    for (int spin = 5; spin <= 7; ++spin) {
        SpinToPrize("btn_watchVideoAds");
        ClosePopup();
    }
    const int hintsBefore8 = UserEmpty::Hint;
    SpinToPrize("btn_watchVideoAds");  // 8th
    EXPECT_EQ(PopupText(), "You have received 3 HINT");
    EXPECT_EQ(UserEmpty::Hint, hintsBefore8 + 3);
    EXPECT_EQ(UtilsGame::getWheelSpin(), 8);
    EXPECT_EQ(UtilsGame::getHint(), UserEmpty::Hint) << "every prize is stored at once";
    EXPECT_EQ(UtilsGame::getSkip(), UserEmpty::Skip);
    EXPECT_GE(UserEmpty::Hint, hints + 3);
    EXPECT_GE(UserEmpty::Skip, skips + 1);
}

// Each sector's face, turned to a rest angle of -b, sits right under the
// pointer and shows the prize the wheel pays there.
TEST_F(WheelTest, ARestAngleOfMinusBShowsSectorBUnderThePointer) {
    struct Case {
        int b;
        const char* face;
        const char* icon;
        const char* label;
        Wheel::Prize::Kind kind;
        int amount;
    };
    using Kind = Wheel::Prize::Kind;
    const Case cases[] = {
        {30, "Sector 30", "icon_hint", "+1", Kind::Hint, 1},
        {90, "Sector 90", "ball_05", "SKIN", Kind::SkinShowcase, 0},
        {150, "Sector 150", "icon_hint", "+2", Kind::Hint, 2},
        {210, "Sector 210", "icon_skip", "+2", Kind::Skip, 2},
        {270, "x3Hint", "icon_hint", "x3", Kind::Hint, 3},
        {330, "Sector 330", "icon_skip", "+1", Kind::Skip, 1},
    };
    Show();
    EXPECT_FALSE(wheel().ball01->activeSelf());
    const engine::Vec3 centre = wheel().Circle->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        wheel().Circle->transform().SetLocalRotation(static_cast<float>(-c.b - 10800));
        game->RunFrames(1);
        engine::GameObject* face = game->Named(c.face);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->activeInHierarchy());
        const engine::Vec3 at = face->transform().position();
        EXPECT_NEAR(at.x, centre.x, 1) << "straight above the centre";
        EXPECT_GT(at.y, centre.y + 200);
        EXPECT_EQ(
            game->Named(std::string(c.face) + " icon")->GetComponent<engine::UiImage>()->sprite,
            c.icon);
        EXPECT_EQ(game->Named(std::string(c.face) + " label")->GetComponent<engine::Text>()->text,
                  c.label);
        const Wheel::Prize prize = Wheel::PrizeOf(c.b);
        EXPECT_EQ(prize.kind, c.kind);
        EXPECT_EQ(prize.amount, c.amount);
    }
}

TEST_F(WheelTest, TheSkinShowcaseChangesNothingAndOnTheFinalSpinClosesTheWheel) {
    Show();
    UserEmpty::Hint = 1;
    const UserEmpty::TYPE_INAPP equipped = UtilsGame::GetSelectedSKILL();
    online = false;                       // the free spin is final
    ASSERT_TRUE(game->Tap("Sector 90"));  // the skin face's information button
    game->RunSeconds(1.5);
    EXPECT_EQ(popup().txt_title->text, "INFORMATION");
    EXPECT_EQ(popup().imgIcon->sprite, "ball_05");
    EXPECT_FALSE(popup().isWinner);
    ClosePopup();
    EXPECT_TRUE(WheelShown()) << "information keeps the wheel";

    // A spin steered to 90: the showcase asks the popup to close the wheel.
    ASSERT_TRUE(game->Tap("btn_free"));
    game->RunFrames(1);
    ASSERT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::RUN);
    wheel()._finalAngle = -(90 + 10800);
    game->RunSeconds(5.1);
    EXPECT_EQ(popup().txt_content_Icon->text, "You have received success");
    EXPECT_TRUE(popup().isWinner);
    EXPECT_EQ(UserEmpty::Hint, 1);
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), equipped);
    ClosePopup();
    EXPECT_FALSE(WheelShown()) << "the wheel slid away";
    EXPECT_EQ(game->ScreenShown(), "results");
}

// A prize on a full disk, to a counter at its cap or stored below zero: the
// counter neither wraps nor goes negative, and what the store reads back is
// what the game holds.
TEST_F(WheelTest, APrizeNeverWrapsACounterAndAFailedWriteKeepsMemoryAndStoreEqual) {
    const std::string id = "com.kelvadi.game";
    for (const auto& [stored, after] :
         {std::pair{UtilsGame::kCounterCap, UtilsGame::kCounterCap}, std::pair{-5, 1}}) {
        SCOPED_TRACE(stored);
        engine::MemoryPreferenceStore* disk = nullptr;
        Start({.openStore = [&disk, stored = stored,
                             id]() -> std::unique_ptr<engine::PreferenceStore> {
            auto store = std::make_unique<engine::MemoryPreferenceStore>();
            store->SetInt("ZUNA_BONUCE_HINT" + id, stored);
            store->SetFlushFails(true);
            disk = store.get();
            return store;
        }});
        Show();
        SpinToPrize("btn_free");  // the first spin ever: +1 hint
        EXPECT_EQ(UserEmpty::Hint, after);
        EXPECT_EQ(UtilsGame::getHint(), UserEmpty::Hint);
        EXPECT_EQ(UtilsGame::getWheelSpin(), 1);
        EXPECT_EQ(disk->GetFlushCount(), 0) << "the disk kept nothing";
    }
}

// A request outlives nothing: a video that pays after the wheel closed, a
// second reward event, a video closed early and one that cannot be shown
// spin nothing and count nothing.
TEST_F(WheelTest, VideosThatAnswerLateTwiceOrNeverSpinNothingMore) {
    Show();
    SpinToPrize("btn_free");
    ClosePopup();
    const int spins = UtilsGame::getWheelSpin();

    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    game->RunFrames(1);
    network->CloseEarly();
    game->RunSeconds(1);
    EXPECT_EQ(wheel().type_Wheel, Wheel::TYPE_WHEEL::NODE) << "closed early";
    EXPECT_EQ(UtilsGame::getWheelSpin(), spins);

    network->mediatedAvailable = false;
    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    game->RunFrames(1);
    EXPECT_TRUE(hub().networdConnect->gameObject().activeSelf()) << "no video: the notice";
    EXPECT_EQ(UtilsGame::getWheelSpin(), spins);
    hub().networdConnect->CloseDialog();
    game->RunSeconds(1);

    network->mediatedAvailable = true;
    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    game->RunFrames(1);
    network->Reward();
    network->Reward();
    game->RunFrames(1);
    EXPECT_EQ(UtilsGame::getWheelSpin(), spins + 1) << "one video, one spin";
    game->RunSeconds(5.1);
    ClosePopup();

    ASSERT_TRUE(game->Tap("btn_watchVideoAds"));
    game->RunFrames(1);
    ASSERT_TRUE(game->Tap("btn_leave"));
    ASSERT_TRUE(game->RunUntil([&] { return !WheelShown(); }, 60));
    const int hints = UserEmpty::Hint;
    network->Reward();
    game->RunSeconds(6);
    EXPECT_EQ(UtilsGame::getWheelSpin(), spins + 1) << "the wheel had gone";
    EXPECT_EQ(UserEmpty::Hint, hints);
}

}  // namespace
