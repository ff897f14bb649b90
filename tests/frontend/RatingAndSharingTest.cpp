// The rating dialog on the wins that bring it, its star row and buttons;
// the daily share for hints with every answer the share service can give,
// and the share day's year.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/RateManager.h"
#include "frontend/RootManager.h"
#include "helpers/GameHarness.h"
#include "platform/core/NameBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/RecordingAnalytics.h"
#include "services/RecordingSocialSharing.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Returns the first match below the root, or null. Callers that dereference the result have to
// check it.
engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    std::vector<engine::GameObject*> found;
    engine::name_binding::FindAllNamed({&root}, name, found);
    return found.empty() ? nullptr : found.front();
}

// Clicks the component itself, so no screen position is involved. It returns false when the object
// or its button is missing, or when the button refuses the click.
bool Press(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = Named(root, name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
}

// Wins `game`'s level on the push-block path: its last push block left.
void WinOnPushPath(GameHarness& game) {
    // The counters must be in place before the final check, which compares them: one object
    // wanted, one push block in total, one counted. With the last call the level is won, without a
    // shot being played.
    GameManager& gm = *game.gm();
    LevelInfor::SetNumberObject(1);
    gm.totalNumberPushOjbect = 1;
    gm.Increase_Number_Object();
    gm.CheckBlockPushWinLose();
}

// A dialog that is missing counts as not shown, so a negative check alone does not prove that it
// exists.
bool RatingShown(const GameHarness& game) {
    return game.home()->voteGame && game.home()->voteGame->activeSelf();
}
bool ResultsShown(const GameHarness& game) {
    return game.home()->wellPlayer && game.home()->wellPlayer->gameObject().activeSelf();
}

// The browser callback accepts every address without opening anything; tests that care about the
// address replace it.
HarnessOptions AtLevel(int level, engine::MemoryPreferenceStore::Entries entries = {}) {
    return {.playLevel = level,
            .levelJson = LevelJson({}),
            .storeEntries = std::move(entries),
            .openBrowser = [](const std::string&) { return true; }};
}

// The three fields decide the outcome together: an error or a cancel is a failure, raw text
// without either is a completed share, and nothing in any of them is no outcome.
engine::ShareResult Result(std::string error, bool cancelled, std::string raw) {
    engine::ShareResult r;
    r.error = std::move(error);
    r.cancelled = cancelled;
    r.rawResult = std::move(raw);
    return r;
}
engine::ShareResult Completed() {
    return Result("", false, "posted");
}

// Local time, since the share day follows the player's calendar. tm_yday counts from 0 and tm_year
// from 1900, so callers add to both.
std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// ------------------------------------------------------------ the dialog

TEST(RatingDialog, Level15BringsItAndAfterOpenRateLevel45GoesStraightOn) {
    std::vector<std::string> opened;
    // Taken from the running first game and carried over to the second, so the test does not spell
    // out how the key is put together.
    std::string rateKey;
    {
        HarnessOptions options = AtLevel(15);
        options.openBrowser = [&](const std::string& address) {
            opened.push_back(address);
            return true;
        };
        GameHarness game(options);
        UtilsGame::SetReachabilityProbe([] { return true; });
        WinOnPushPath(game);
        // Two frames let the win reach the hub, which then puts up the dialog or the results.
        game.RunFrames(2);
        ASSERT_TRUE(RatingShown(game));
        EXPECT_FALSE(ResultsShown(game)) << "the dialog comes before the results";

        ASSERT_TRUE(Press(*game.home()->voteGame, "btn_rate_now"));
        game.RunFrames(2);
        EXPECT_EQ(opened,
                  std::vector<std::string>{"https://kelvadi.example/store/" + game.appId()});
        // Recorded when the page is opened; the game does not learn whether the player really
        // rated.
        EXPECT_TRUE(UtilsGame::IsRate());
        EXPECT_TRUE(RatingShown(game)) << "rating leaves the dialog up";
        EXPECT_FALSE(ResultsShown(game));
        rateKey = UtilsGame::PlainKey("ZUNA_BONUCE_TRY_FREE_RATE");
    }
    // A new game with just the stored flag: level 45 would otherwise bring the dialog, as the next
    // test shows.
    GameHarness game(AtLevel(45, {{rateKey, 1}}));
    WinOnPushPath(game);
    game.RunFrames(2);
    EXPECT_FALSE(RatingShown(game));
    EXPECT_TRUE(ResultsShown(game));
}

TEST(RatingDialog, LaterGoesToTheResultsAndLevel45AsksAgain) {
    // Each level runs in its own game with an empty store, so a dialog at 45 does not depend on
    // what was answered at 15.
    for (const int level : {15, 45, 90}) {
        SCOPED_TRACE(level);
        GameHarness game(AtLevel(level));
        WinOnPushPath(game);
        game.RunFrames(2);
        ASSERT_TRUE(RatingShown(game));
        ASSERT_TRUE(Press(*game.home()->voteGame, "btn_rate_later"));
        game.RunSeconds(1);
        EXPECT_FALSE(UtilsGame::IsRate());
        EXPECT_FALSE(RatingShown(game));
        EXPECT_TRUE(ResultsShown(game));
    }
}

TEST(RatingDialog, WithoutTheInternetRatingOpensTheNoticeAndKeepsAsking) {
    std::vector<std::string> opened;
    HarnessOptions options = AtLevel(15);
    options.openBrowser = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    GameHarness game(options);
    UtilsGame::SetReachabilityProbe([] { return false; });
    WinOnPushPath(game);
    game.RunFrames(2);
    ASSERT_TRUE(Press(*game.home()->voteGame, "btn_rate_now"));
    game.RunFrames(2);
    EXPECT_TRUE(opened.empty());
    // An attempt that could not open the page must not count as a rating, or the player would not
    // be asked again.
    EXPECT_FALSE(UtilsGame::IsRate());
    EXPECT_TRUE(game.home()->networdConnect->gameObject().activeSelf());
    // The probe is set on the class and not on this game, so it is put back for whatever runs
    // next.
    UtilsGame::SetReachabilityProbe([] { return true; });
}

TEST(RatingDialog, TheStarsLightUpToTheOneTapped) {
    GameHarness game(AtLevel(15));
    WinOnPushPath(game);
    game.RunFrames(2);
    RateManager* row = game.home()->voteGame->GetComponent<RateManager>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->imageStar.size(), 5u);
    // A star is lit when it carries the second of the row's two sprites, so the count reads what
    // is drawn and not a stored rating.
    auto lit = [&] {
        int n = 0;
        for (const auto& star : row->imageStar) n += star->sprite == row->imgSprite[1];
        return n;
    };
    EXPECT_EQ(lit(), 0) << "all unlit when the dialog starts";
    // The order goes up and down on purpose: from 5 to 0 the stars must also go out, which a
    // rising series would not show.
    for (const int id : {3, 5, 0, 1}) {
        row->Clicked(id);
        EXPECT_EQ(lit(), id);
    }
    ASSERT_TRUE(Press(*game.home()->voteGame, "voteGame_star4"));
    EXPECT_EQ(lit(), 4);
    // The count alone could be right with the wrong stars lit. Here the first four must be lit and
    // the fifth not.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row->imageStar[i]->sprite, row->imgSprite[i < 4 ? 1 : 0]);
}

// ------------------------------------------------------------ sharing

namespace {

// A game on the home screen with recording services in place of real ones. The services are shared
// with the game and stay readable to the test for what was sent.
struct ShareGame {
    std::shared_ptr<RecordingSocialSharing> sharing = std::make_shared<RecordingSocialSharing>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<GameHarness> game;

    explicit ShareGame(engine::MemoryPreferenceStore::Entries entries = {}) {
        // Past the first-run terms notice, which would sit over the button.
        entries.emplace("ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game", 1);
        HarnessOptions options{.withoutPlay = true,
                               .storeEntries = std::move(entries),
                               .analytics = analytics,
                               .sharing = sharing};
        game = std::make_unique<GameHarness>(options);
        // The button has to be in place before a test presses it.
        game->RunSeconds(1.5);  // the home screen slides in
    }
    HomeManager& home() { return *game->home(); }
    engine::GameObject& button() { return *home().shareEathint; }
    // Presses the button if the player could see it and runs a frame, so that the request has gone
    // out on return. The service does not answer by itself; the test does that with Answer.
    bool Share() {
        const bool pressed = button().activeInHierarchy() &&
                             button().GetComponent<engine::Button>() &&
                             button().GetComponent<engine::Button>()->Click();
        game->RunFrames(1);
        return pressed;
    }
    // An empty string stands for no message, whether the popup is missing, hidden or without a
    // text field.
    std::string Message() {
        RewardManager* popup = home().rewardMnagaer.Get();
        return popup && popup->gameObject().activeSelf() && popup->txt_content
                   ? popup->txt_content->text
                   : "";
    }
    int ShareEvents() {
        int n = 0;
        for (const std::string& name : analytics->EventNames())
            n += name == RootManager::kShareEvent;
        return n;
    }
};

}  // namespace

// Takes each answer through the full path: the press, what was sent, the reply, and then the
// message, hints, share day, button and event together. Only the completed share may change the
// last four.
TEST(DailyShare, EveryAnswerOfTheShareService) {
    struct Case {
        const char* what;
        // Empty means that the service called back without any result, which differs from a result
        // whose fields are all blank.
        std::optional<engine::ShareResult> result;
        bool rewarded;
        const char* message;
    };
    const Case cases[] = {
        {"no result", std::nullopt, false, ""},
        {"an error", Result("no account", false, ""), false,
         "You share the failure! Please check again"},
        {"cancelled", Result("", true, ""), false, "You share the failure! Please check again"},
        {"no raw text", Result("", false, ""), false, ""},
        {"completed", Completed(), true, "You receive Hint successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for every case, so neither hints nor a share day carry over.
        ShareGame s;
        ASSERT_TRUE(s.button().activeSelf()) << "a fresh player sees the share button";
        const int hints = UserEmpty::Hint;
        ASSERT_TRUE(s.Share());
        ASSERT_EQ(s.sharing->shares.size(), 1u);
        const engine::LinkShare& sent = s.sharing->shares.front();
        EXPECT_EQ(sent.link, "https://kelvadi.example/store/com.kelvadi.game");
        EXPECT_EQ(sent.title, "Kelvadi");
        EXPECT_EQ(sent.description, RootManager::kShareDescription);
        EXPECT_EQ(sent.pictureLink, "https://kelvadi.example/share.png");

        ASSERT_TRUE(s.sharing->Answer(c.result));
        s.game->RunSeconds(0.5);
        EXPECT_EQ(s.Message(), c.message);
        // A completed share adds 2 hints; with 3 in stock the player then has 5.
        EXPECT_EQ(UserEmpty::Hint, hints + (c.rewarded ? 2 : 0));
        EXPECT_EQ(UtilsGame::getHint(), UserEmpty::Hint) << "the hints are stored";
        // 0 stands for no share on record, so a failed attempt leaves the day untouched and the
        // button available.
        EXPECT_EQ(UtilsGame::getDateNow(), c.rewarded ? Today().tm_yday + 1 : 0);
        EXPECT_EQ(s.button().activeSelf(), !c.rewarded);
        EXPECT_EQ(s.ShareEvents(), c.rewarded ? 1 : 0);

        // A second answer to a share that had its outcome runs nothing.
        if (*c.message == '\0') continue;
        // Hints are put back and the popup is hidden, so that anything a late answer still does
        // becomes visible. The cases without a message have left the loop by now, as their share
        // had no outcome to repeat.
        UserEmpty::Hint = hints;
        s.home().rewardMnagaer->gameObject().SetActive(false);
        // Handed to the root directly, past the service, once as a success and once as a cancel,
        // since the two take different callbacks.
        s.game->root()->HandleResult(Result("", false, "again"));
        s.game->root()->HandleResult(Result("", true, ""));
        EXPECT_EQ(UserEmpty::Hint, hints);
        EXPECT_EQ(s.Message(), "");
    }
}

// The day number alone repeats every year, so the year is kept in a second entry. An older save
// without it is read as shared this year, which hides the button for that day.
TEST(DailyShare, TheButtonComesBackOnTheSameDayOfTheNextYear) {
    const std::tm today = Today();
    const int day = today.tm_yday + 1;
    const int year = today.tm_year + 1900;
    const std::string dayKey = "ZUNA_BONUCED_DATE_NOWcom.kelvadi.game";
    const std::string yearKey = "ZUNA_BONUCED_DATE_NOW_YEARcom.kelvadi.game";
    struct Case {
        const char* what;
        engine::MemoryPreferenceStore::Entries entries;
        bool shown;
    };
    const Case cases[] = {
        {"shared today", {{dayKey, day}, {yearKey, year}}, false},
        {"shared on this day a year ago", {{dayKey, day}, {yearKey, year - 1}}, true},
        {"a save from before the year was kept", {{dayKey, day}}, false},
        {"shared on another day", {{dayKey, day % 366 + 1}, {yearKey, year}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShareGame s(c.entries);
        EXPECT_EQ(s.button().activeSelf(), c.shown);
    }
    // Shares again from last year's state and checks that both entries are rewritten. Without the
    // new year the button would be back at the next start.
    ShareGame s({{dayKey, day}, {yearKey, year - 1}});
    ASSERT_TRUE(s.Share());
    s.sharing->Answer(Completed());
    EXPECT_EQ(UtilsGame::getDateNow(), day) << "the day keeps its meaning";
    EXPECT_EQ(UtilsGame::getDateNowYear(), year);
}

TEST(DailyShare, AnAnswerToAShareThatANewerOneReplacedRunsNothing) {
    ShareGame s;
    const int hints = UserEmpty::Hint;
    RootManager& root = *s.game->root();
    int completed = 0;
    int failed = 0;
    // Two requests without an answer in between. The second replaces the first, whose callbacks
    // must then stay silent.
    root.SocialShare([&] { ++completed; }, [&] { ++failed; });
    root.SocialShare([&] { ++completed; }, [&] { ++failed; });
    ASSERT_EQ(s.sharing->handlers.size(), 2u);
    s.sharing->handlers[0](Result("", true, ""));  // the first one's late cancel
    EXPECT_EQ(failed, 0);
    // Answers the latest request: its callback runs once, and the late cancel before it did not
    // use it up.
    ASSERT_TRUE(s.sharing->Answer(Completed()));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    // These callbacks only count, and the root grants no hints by itself.
    EXPECT_EQ(UserEmpty::Hint, hints);
}

TEST(DailyShare, AnAnswerAfterTheHubWentAwayRunsNothingOnIt) {
    ShareGame s;
    const int hints = UserEmpty::Hint;
    ASSERT_TRUE(s.Share());
    // The hub goes away between request and answer, so the callback must not touch it. The hints
    // still have to be granted and stored.
    s.game->engine().DestroyImmediate(s.home().gameObject());
    ASSERT_EQ(HomeManager::InstanceHome.Get(), nullptr);
    ASSERT_TRUE(s.sharing->Answer(Completed()));
    s.game->RunFrames(2);
    EXPECT_EQ(UserEmpty::Hint, hints + 2) << "the player keeps what the share earned";
    EXPECT_EQ(UtilsGame::getHint(), hints + 2);
}

TEST(DailyShare, StartUpActivatesTheAppOnlyForALoggedInUser) {
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn);
        auto sharing = std::make_shared<RecordingSocialSharing>();
        sharing->loggedIn = loggedIn;
        GameHarness game({.withoutPlay = true, .sharing = sharing});
        EXPECT_EQ(sharing->initCalls, 1);
        // Initialisation ends only when the test says so, so the activation can be tied to its
        // completion and not to the start.
        sharing->CompleteInit();
        EXPECT_EQ(sharing->activations, loggedIn ? 1 : 0);
        game.engine().LoadScene("Main");  // a second root meets the first: no second start-up
        game.RunFrames(2);
        // Still 1 after the scene was loaded again: the second root must not initialise the
        // service a second time.
        EXPECT_EQ(sharing->initCalls, 1);
    }
}

TEST(DailyShare, WithoutAShareServiceTheShareFailsWithItsMessage) {
    // No sharing service is passed to the harness. The failure has to come back through the same
    // callbacks, or the player would wait without a word.
    GameHarness game({.withoutPlay = true});
    game.RunSeconds(1.5);
    HomeManager& home = *game.home();
    home.Share(home.shareEathint.Get());
    game.RunSeconds(0.5);
    ASSERT_TRUE(home.rewardMnagaer->gameObject().activeSelf());
    EXPECT_EQ(home.rewardMnagaer->txt_content->text, "You share the failure! Please check again");
    // A failed share leaves the button in place for another try.
    EXPECT_TRUE(home.shareEathint->activeSelf());
}
