// Sign-in and the leaderboard: the start-up sign-in, the home screen's
// leaderboard button, the score a win reports, the desktop's own boards
// and their panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GamePicture.h"
#include "data/UserEmpty.h"
#include "helpers/GameHarness.h"
#include "platform/gameservices/ScoreBoard.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiElementList.h"
#include "services/DesktopGameServices.h"
#include "services/GPSManager.h"
#include "services/RecordingGameServices.h"

using namespace kelvadi;
using engine::ScoreBoard;
using engine::ScoreBoardEntry;
using testing_helpers::GameHarness;
using testing_helpers::HarnessOptions;

namespace {

// Follows sign-in and scores from the game's calls down to the board. With RecordingGameServices
// the tests count requests, hold answers back and read the reports; with DesktopGameServices the
// same path ends in a ScoreBoard, kept in memory or in a file. Tests that use the home screen tap
// its buttons through GameHarness and then let game time run, since screens and panels need it to
// open and close. The ScoreBoard tests need no game and call the board directly.
const std::string kInstalled = "ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game";
const std::string kBoard = "kelvadi_total_stars";

// A returning player on the home screen (no terms panel in the way).
HarnessOptions OnHome(std::shared_ptr<engine::GameServices> services) {
    // The pointer is moved into the options; a test that wants to inspect the service afterwards
    // keeps its own copy.
    return {.withoutPlay = true,
            .storeEntries = {{kInstalled, 1}},
            .gameServices = std::move(services)};
}

// Gives a path inside a folder named after the process id, so test processes running side by side
// do not share a board. What an earlier test left there is removed, together with the -wal and
// -shm files SQLite may keep beside a database; otherwise old scores could come back. The path
// itself is not created.
std::filesystem::path TempFile(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kelvadi-boards-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

}  // namespace

// -------------------------------------------------------- start-up sign-in

TEST(GameServices, SignsInOnceFiveSecondsAfterStartAndOnlyWhenSignedOut) {
    for (const bool alreadySignedIn : {false, true}) {
        SCOPED_TRACE(alreadySignedIn ? "already signed in" : "signed out");
        auto services = std::make_shared<RecordingGameServices>();
        // Set before the harness is built, so the start-up already finds the player in this state.
        services->signedIn = alreadySignedIn;
        GameHarness game(OnHome(services));
        EXPECT_EQ(services->initialised, 1);
        // 4.8 seconds stop just short of the wait and the next 0.4 bring the total to 5.2, so the
        // request has to fall between the two checks.
        game.RunSeconds(4.8);
        EXPECT_EQ(services->signInRequests, 0);
        game.RunSeconds(0.4);
        EXPECT_EQ(services->signInRequests, alreadySignedIn ? 0 : 1);
        ASSERT_TRUE(GPSManager::Instance);
        // True in both cases, so it does not tell whether a sign-in was asked for.
        EXPECT_TRUE(GPSManager::Instance->isOpenApp);

        // A copy in a later scene goes at once and asks for nothing.
        engine::GameObject& copy = game.engine().CreateGameObject("Game services copy");
        copy.AddComponent<GPSManager>();
        // Longer than the five-second wait, so a copy that had begun its own countdown would show
        // up as another request.
        game.RunSeconds(6);
        EXPECT_EQ(services->signInRequests, alreadySignedIn ? 0 : 1);
        EXPECT_EQ(services->initialised, 1);
        EXPECT_EQ(game.Named("Game services copy"), nullptr);
    }
}

// ------------------------------------------------------ leaderboard button

TEST(GameServices, DeclinedSignInThenTheLeaderboardButtonAsksAgainAndShowsTheBoard) {
    auto services = std::make_shared<RecordingGameServices>();
    services->acceptsSignIn = false;
    GameHarness game(OnHome(services));
    // Past the five seconds, so the start-up request has been made and declined before the button
    // is tapped.
    game.RunSeconds(5.5);
    ASSERT_EQ(services->signInRequests, 1);
    EXPECT_FALSE(GPSManager::IsSignedIn());
    EXPECT_EQ(game.ScreenShown(), "home") << "a declined sign-in changes nothing for the player";

    // Declined again: nothing shows.
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunFrames(2);
    EXPECT_EQ(services->signInRequests, 2);
    EXPECT_TRUE(services->shown.empty());

    // Accepted: the board shows; once signed in the button asks no more.
    services->acceptsSignIn = true;
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunFrames(2);
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunFrames(2);
    // The start-up, the declined tap and the accepted tap make three requests. The last tap finds
    // the player signed in and goes straight to the board, hence two entries in shown.
    EXPECT_EQ(services->signInRequests, 3);
    EXPECT_EQ(services->shown, (std::vector<std::string>{kBoard, kBoard}));
}

// An answer that comes once the home screen has gone (the player went into
// a level meanwhile) shows nothing over play.
TEST(GameServices, ASignInThatAnswersAfterTheHomeScreenWentShowsNothing) {
    auto services = std::make_shared<RecordingGameServices>();
    // Holds the answer until DeliverAnswers(), which leaves time to change screens between the
    // question and the answer.
    services->answersAtOnce = false;
    GameHarness game(OnHome(services));
    game.RunSeconds(1);  // the home screen slides in
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunFrames(2);
    ASSERT_TRUE(game.Tap("btn_play"));
    game.RunSeconds(1);
    ASSERT_EQ(game.ScreenShown(), "play");
    services->DeliverAnswers();
    // The sign-in itself still counts; only the board that would have followed it is dropped.
    EXPECT_TRUE(GPSManager::IsSignedIn());
    EXPECT_TRUE(services->shown.empty());
}

// ------------------------------------------------------------- the report

TEST(GameServices, AWinReportsTheNewStarTotalOnlyWhenSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        auto services = std::make_shared<RecordingGameServices>();
        services->signedIn = signedIn;
        // 40 stars so far; level 7 is won for the first time with 2.
        GameHarness game({.playLevel = 7,
                          .storeEntries = {{kInstalled, 1},
                                           {"ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game", 7},
                                           {"ZUNA_BONUCE_USER_STARcom.kelvadi.game", 40}},
                          .gameServices = services});
        // Makes sure the stored stars were loaded; otherwise 42 below would not prove an addition.
        ASSERT_EQ(UserEmpty::UserStar, 40);
        // Set directly in place of playing the level. The win adds these 2 to the stored 40, and
        // the report must carry the total of 42, not the 2.
        game.gm()->numberStar_Current = 2;
        game.home()->Win_Scene();
        game.RunSeconds(3);
        ASSERT_EQ(UserEmpty::UserStar, 42);
        if (signedIn)
            EXPECT_EQ(services->reports,
                      (std::vector<RecordingGameServices::Report>{{kBoard, 42}}));
        else
            EXPECT_TRUE(services->reports.empty());
    }
}

// The desktop's whole path: a signed-in win lands on the board as the total,
// with its date in the history.
TEST(GameServices, AWinOnTheDesktopPutsTheNewTotalOnTheBoard) {
    // SQLite keeps a database named :memory: only while it is open, so nothing is left on disk.
    auto services =
        std::make_shared<DesktopGameServices>(DesktopGameServices::Options{":memory:", "ada"});
    GameHarness game({.playLevel = 7,
                      .storeEntries = {{kInstalled, 1},
                                       {"ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game", 7},
                                       {"ZUNA_BONUCE_USER_STARcom.kelvadi.game", 40}},
                      .gameServices = services});
    // Signs in at once without waiting for the start-up request. No answer is needed, so the
    // callback is null.
    GPSManager::SignIn(nullptr);
    ASSERT_TRUE(GPSManager::IsSignedIn());
    game.gm()->numberStar_Current = 2;
    game.home()->Win_Scene();
    game.RunSeconds(3);
    ASSERT_TRUE(services->board());
    const std::vector<ScoreBoardEntry> best = services->board()->Best(kBoard);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].player, "ada");
    EXPECT_EQ(best[0].score, 42);
    // One win gives one history entry: the 40 stars from the store were not reported.
    EXPECT_EQ(services->board()->History(kBoard, "ada").size(), 1u);
}

// --------------------------------------------------------- desktop boards

TEST(ScoreBoard, KeepsEachPlayersBestAndEveryReportAcrossReopening) {
    const auto file = TempFile("boards.db");
    {
        // This board closes at the end of the block, so the second Open has to get everything from
        // the file.
        auto board = ScoreBoard::Open(file);
        ASSERT_TRUE(board);
        // ada's 7 comes after a 10 and must not lower her best. The last name contains a quote and
        // SQL text and has to come back unchanged, as an ordinary name.
        for (auto [player, score] : std::vector<std::pair<std::string, long long>>{
                 {"ada", 10}, {"bo", 12}, {"ada", 7}, {"ada", 15}, {"cy'; DROP TABLE x;--", 1}})
            ASSERT_TRUE(board->Report(kBoard, player, score));
        // With 99, this would head the list if boards were not kept apart.
        ASSERT_TRUE(board->Report("other", "ada", 99));
    }
    auto board = ScoreBoard::Open(file);
    ASSERT_TRUE(board);
    const std::vector<ScoreBoardEntry> best = board->Best(kBoard);
    // Five reports give three rows: ada's 10, 7 and 15 become one row with 15, ahead of bo with 12
    // and the last player with 1.
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].player, "ada");
    EXPECT_EQ(best[0].score, 15);
    EXPECT_EQ(best[1].player, "bo");
    EXPECT_EQ(best[2].player, "cy'; DROP TABLE x;--");
    EXPECT_EQ(best[0].date.size(), 19u) << best[0].date;

    const std::vector<ScoreBoardEntry> history = board->History(kBoard, "ada");
    std::vector<long long> scores;
    for (const ScoreBoardEntry& e : history) scores.push_back(e.score);
    // The history keeps the order of the reports, including the 7 that did not count as a best.
    EXPECT_EQ(scores, (std::vector<long long>{10, 7, 15}));
}

TEST(ScoreBoard, AFileThatCannotBeOpenedIsRefusedWithItsName) {
    // TempFile clears the path and a folder is then put there, so opening it as a database has to
    // fail.
    const auto dir = TempFile("a-folder");
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(ScoreBoard::Open(dir, &error));
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
}

TEST(DesktopGameServices, SignsInAsTheLocalUserUnlessTheSettingRefusesIt) {
    struct Case {
        const char* what;
        std::string player;
        bool signInFails;
        bool signsIn;
    };
    for (const Case& c :
         {Case{"a named user", "ada", false, true}, Case{"the failure setting", "ada", true, false},
          Case{"a user without a name", "", false, false}}) {
        SCOPED_TRACE(c.what);
        DesktopGameServices services({":memory:", c.player, c.signInFails});
        services.Initialise();
        // The board is open even where the sign-in will fail, so an empty Best below means the
        // report was turned down, not that there was nowhere to store it.
        ASSERT_TRUE(services.board());
        // Counted, not just flagged, so a second answer to the same request would be noticed.
        int answers = 0;
        bool reported = false;
        services.SignIn([&](bool ok) {
            ++answers;
            EXPECT_EQ(ok, c.signsIn);
        });
        services.ReportScore(kBoard, 42, [&](bool ok) { reported = ok; });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(services.IsSignedIn(), c.signsIn);
        EXPECT_EQ(reported, c.signsIn);
        EXPECT_EQ(services.board()->Best(kBoard).size(), c.signsIn ? 1u : 0u);
    }
}

// A board that cannot be kept costs the player nothing: signed in, play
// goes on, reports fail, the panel opens on an empty board.
TEST(DesktopGameServices, ABoardThatCannotBeOpenedStillLetsThePlayerPlay) {
    const auto dir = TempFile("not-a-file");
    std::filesystem::create_directories(dir);
    auto services =
        std::make_shared<DesktopGameServices>(DesktopGameServices::Options{dir, "ada", false});
    GameHarness game(OnHome(services));
    // Starts as true, so the false below can only come from the callback.
    bool reported = true;
    GPSManager::SignIn(nullptr);
    GPSManager::ReportScore(kBoard, 5, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
    game.RunSeconds(1);  // the home screen slides in
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunSeconds(1);
    EXPECT_TRUE(game.Named("leaderboardPanel")->activeSelf());
    EXPECT_TRUE(game.Named("leaderboard_empty")->activeSelf());
}

// ------------------------------------------------------------- the panel

// The panel over the home screen, drawn offscreen: the board best first,
// the local player's row picked out. Set KELVADI_SCREEN_SHOTS to a folder
// to keep the picture.
TEST(LeaderboardPanel, ShowsTheBoardBestFirstWithTheLocalPlayersRowPickedOut) {
    auto services =
        std::make_shared<DesktopGameServices>(DesktopGameServices::Options{":memory:", "ada"});
    GameHarness game(OnHome(services));
    ASSERT_TRUE(services->board());
    services->board()->Report(kBoard, "bo", 120);
    services->board()->Report(kBoard, "ada", 40);
    // This replaces ada's 40 as her best, so the rows must read 120, 87, 12 and the 40 must not
    // appear.
    services->board()->Report(kBoard, "ada", 87);
    services->board()->Report(kBoard, "cy", 12);

    std::string error;
    auto device = engine::SdlRenderDevice::CreateOffscreen(540, 960, error);
    ASSERT_TRUE(device) << error;
    GamePicture picture(game.engine(), *device);
    ASSERT_TRUE(picture.Attach(error)) << error;

    game.RunSeconds(1);  // the home screen slides in
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunSeconds(1.5);
    render_test::Frame frame(*device);
    if (const char* dir = std::getenv("KELVADI_SCREEN_SHOTS")) {
        const std::string file = (std::filesystem::path(dir) / "leaderboard.png").string();
        EXPECT_TRUE(engine::Screenshot::Capture(*device, {0, 0, 540, 960}, file, error)) << error;
    }

    std::vector<std::string> shown;
    // Keeps the texts in the order of the list; the row checks below compare positions in it.
    for (const engine::UiElement& e : engine::UiElementList::VisibleElements(game.engine()))
        if (e.type == "text") shown.push_back(e.text);
    // Gives the position of the first equal text. A text that is not shown gives shown.size(),
    // which the checks below read as absent.
    auto at = [&](const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) - shown.begin();
    };
    for (const char* text : {"Leaderboard", "bo", "ada", "cy", "120", "87", "12"})
        EXPECT_LT(at(text), static_cast<long>(shown.size())) << text;
    EXPECT_LT(at("bo"), at("ada"));
    EXPECT_LT(at("ada"), at("cy"));
    EXPECT_EQ(at("40"), static_cast<long>(shown.size())) << "a lower report is not a row";

    // Rows count from 0, best first: bo with 120 is row 0 and ada, the local player, with 87 is
    // row 1.
    auto* mine = game.Named("leaderboard_row1");
    auto* other = game.Named("leaderboard_row0");
    ASSERT_TRUE(mine && other);
    // Only a difference is asked for, so the colours themselves can change without breaking the
    // test.
    EXPECT_NE(mine->GetComponent<engine::UiImage>()->color,
              other->GetComponent<engine::UiImage>()->color);

    // Closed by its button, and by the back key, as the other dialogs.
    ASSERT_TRUE(game.Tap("btn_leaderboard_close"));
    game.RunSeconds(1);
    EXPECT_FALSE(game.Named("leaderboardPanel")->activeSelf());
    // Opened a second time, which also shows that closing it by the button does not keep it from
    // coming back.
    ASSERT_TRUE(game.Tap("btn_leaderboard"));
    game.RunSeconds(1);
    ASSERT_TRUE(game.Named("leaderboardPanel")->activeSelf());
    game.engine().input().OnBackKey();
    game.RunSeconds(1);
    EXPECT_FALSE(game.Named("leaderboardPanel")->activeSelf());
    EXPECT_EQ(game.ScreenShown(), "home");
}
