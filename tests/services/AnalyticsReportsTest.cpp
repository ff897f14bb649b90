// Every analytics report of the game, fired by the action a player takes,
// as it reaches the analytics service; and what happens when the service
// is unavailable.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/UserEmpty.h"
#include "frontend/HomeManager.h"
#include "gameplay/GameManager.h"
#include "helpers/GameHarness.h"
#include "services/HandleAnalytics.h"
#include "services/RecordingAnalytics.h"

using namespace testing_helpers;
using kelvadi::HandleAnalytics;
using kelvadi::HomeManager;
using kelvadi::RecordingAnalytics;
using kelvadi::UserEmpty;

namespace {

// "event NAME", "event NAME P=V" or "screen NAME/CLASS", in order.
std::vector<std::string> Reports(const RecordingAnalytics& service) {
    // Flattens the recorded calls to text so that a test can name a report in one line. Calls of
    // other kinds, such as the collection switch or the user id, are left out.
    std::vector<std::string> out;
    for (const RecordingAnalytics::Call& c : service.calls) {
        if (c.what == "screen") out.push_back("screen " + c.name + "/" + c.detail);
        if (c.what != "event") continue;
        std::string line = "event " + c.name;
        // std::get throws if a parameter holds something other than a long long, so this form
        // suits reports with whole-number values. A loss on level 7 becomes "event LEVEL_07
        // LOSE=0".
        for (const engine::AnalyticsParameter& p : c.parameters)
            line += " " + p.name + "=" + std::to_string(std::get<long long>(p.value));
        out.push_back(line);
    }
    return out;
}

// Compares whole lines, not parts of them: "event CONVETER_HINTSKIP" is not found in a list that
// holds just "event CONVETER_HINTSKIP HINT=0".
bool Contains(const std::vector<std::string>& reports, const std::string& report) {
    return std::find(reports.begin(), reports.end(), report) != reports.end();
}

// Used for failure messages, so that a missing report is printed beside those that did arrive.
std::string Joined(const std::vector<std::string>& reports) {
    std::string out;
    for (const std::string& r : reports) out += r + "; ";
    return out;
}

// Options for a run that stays on the home screen instead of entering a level, with one store
// entry set beforehand.
HarnessOptions AtHome() {
    return {.withoutPlay = true,
            .storeEntries = {{"ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game", 1}}};
}

}  // namespace

TEST(AnalyticsReports, EachActionReportsItsEntryOfTheList) {
    // One row is one run of the game: start with the options, prepare, clear the recording, act,
    // then look for the report.
    struct Case {
        const char* action;
        HarnessOptions options;
        // Before the recording starts over (nothing: the start is the action).
        std::function<void(GameHarness&)> before;
        // When this is empty the recording is not cleared, because the report comes from the start
        // itself.
        std::function<void(GameHarness&)> act;
        std::string report;
    };
    auto home = [](GameHarness& g) -> HomeManager& { return *g.home(); };
    const Case cases[] = {
        {"the loading scene starts",
         {.firstScene = "Loading"},
         {},
         {},
         "screen LOADING_MANAGER/main"},
        {"the main scene starts", AtHome(), {}, {}, "screen SCENE_HOME/main"},
        {"play starts from the home screen",
         AtHome(),
         {},
         [&](GameHarness& g) {
             home(g).PlayNowGame();
             g.RunSeconds(1);
         },
         "screen SCENE_PLAY/main"},
        {"play returns to the home screen", AtHome(),
         [&](GameHarness& g) {
             // Entering play belongs to the preparation. The home screen has already reported
             // itself once at the start, so clearing after this step leaves the tap on btn_home as
             // the sole source of the expected line.
             home(g).PlayNowGame();
             g.RunSeconds(1);
         },
         [&](GameHarness& g) {
             ASSERT_TRUE(g.Tap("btn_home"));
             g.RunSeconds(1);
         },
         "screen SCENE_HOME/main"},
        {"level 7 is won with 2 stars",
         {.playLevel = 7},
         {},
         [&](GameHarness& g) {
             // Set before Win_Scene because the stars become part of the event name: 2 gives
             // LEVEL_07_WINSTAR_02.
             g.gm()->numberStar_Current = 2;
             home(g).Win_Scene();
             g.RunSeconds(3);
         },
         "event LEVEL_07_WINSTAR_02"},
        {"level 123 is lost",
         {.playLevel = 123},
         {},
         [&](GameHarness& g) {
             // A three-digit level shows that padding to two digits neither cuts nor widens a
             // longer number.
             home(g).Lose_Scene();
             g.RunSeconds(1);
         },
         "event LEVEL_123_FAIL_"},
        {"the lose screen opens",
         {.playLevel = 7},
         {},
         [&](GameHarness& g) {
             // The same call as in the row before, checked for its other report: a loss sends the
             // FAIL_ event as well as one with a LOSE parameter.
             home(g).Lose_Scene();
             g.RunSeconds(1);
         },
         "event LEVEL_07 LOSE=0"},
        {"the level is restarted",
         {.playLevel = 7},
         {},
         [&](GameHarness& g) {
             home(g).ReloadLevel();
             g.RunSeconds(1);
         },
         "event LEVEL_07_REPLAY"},
        {"a hint is spent",
         {.playLevel = 7},
         [](GameHarness&) { UserEmpty::Hint = 1; },
         [&](GameHarness& g) { home(g).ActionHint(); },
         "event LEVEL_07_HINT"},
        {"a skip is spent",
         {.playLevel = 7},
         [](GameHarness&) { UserEmpty::Skip = 1; },
         [&](GameHarness& g) { home(g).ActionSkip(); },
         "event LEVEL_07_SKIP"},
        {"points for a hint, too few",
         {.playLevel = 7},
         [](GameHarness&) { UserEmpty::userPoint = 0; },
         [&](GameHarness& g) { home(g).ConvertStartoHint(nullptr); },
         "event CONVETER_HINTSKIP HINT=0"},
        {"points for a skip, too few",
         {.playLevel = 7},
         [](GameHarness&) { UserEmpty::userPoint = 0; },
         [&](GameHarness& g) { home(g).ConvertStartoSkip(nullptr); },
         "event CONVETER_HINTSKIP"},
        {"points for a skip, enough",
         {.playLevel = 7},
         [](GameHarness&) { UserEmpty::userPoint = 100000; },
         [&](GameHarness& g) { home(g).ConvertStartoSkip(nullptr); },
         "event CONVETER_HINTSKIP"},
    };
    // A new game and a new service for each row, so neither points nor reports leak from one
    // action into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto service = std::make_shared<RecordingAnalytics>();
        HarnessOptions options = c.options;
        // The service has to be in the options before the harness is built; otherwise the reports
        // sent during the start would miss the recorder.
        options.analytics = service;
        GameHarness game(std::move(options));
        game.RunSeconds(c.options.firstScene == "Loading" ? 0.1 : 0.5);
        // Checked first because a service that isn't ready loses reports, and the row would then
        // fail for a reason unrelated to its action.
        ASSERT_TRUE(HandleAnalytics::InstanceAnalytics &&
                    HandleAnalytics::InstanceAnalytics->isReady());
        if (c.before) c.before(game);
        if (c.act) {
            // Comes after the preparation and before the action, so a report left from the start
            // or from the preparation can't satisfy the check.
            service->calls.clear();
            c.act(game);
        }
        const std::vector<std::string> reports = Reports(*service);
        EXPECT_TRUE(Contains(reports, c.report)) << Joined(reports);
        // Contains proves presence alone. The conversion to a skip must also not send the hint's
        // HINT=0 form, which needs this second check.
        if (c.report == "event CONVETER_HINTSKIP") {
            EXPECT_FALSE(Contains(reports, "event CONVETER_HINTSKIP HINT=0")) << Joined(reports);
        }
    }
}

TEST(AnalyticsReports, TheServiceStartsWithTheSettingsUserAndSaysNothingBeforeIt) {
    auto service = std::make_shared<RecordingAnalytics>();
    GameHarness game({.withoutPlay = true, .analytics = service});
    // An assertion, not an expectation, because the next lines index the first three calls.
    ASSERT_GE(service->calls.size(), 3u);
    // The order is part of the contract: collection is switched on, then the user is described,
    // and no report comes before these three calls.
    EXPECT_EQ(service->calls[0].what, "collection");
    EXPECT_EQ(service->calls[0].detail, "on");
    EXPECT_EQ(service->calls[1].what, "user_property");
    EXPECT_EQ(service->calls[1].name, "sign_up_method");
    EXPECT_EQ(service->calls[1].detail, "local");
    EXPECT_EQ(service->calls[2].what, "user_id");
    EXPECT_EQ(service->calls[2].detail, "kelvadi-player");
    EXPECT_EQ(service->repairsAsked, 0);
}

// An unavailable service: one repair is asked for; if it does not help,
// nothing reaches the service for the rest of the run and play is the same
// as with a working one. If it helps, reports from then on arrive.
TEST(AnalyticsReports, AnUnavailableServiceLosesReportsAndLeavesPlayAlone) {
    // A status of 2 after the repair leaves the service unavailable, 0 makes it usable; the status
    // before the repair is 2 in both rows.
    struct Case {
        const char* what;
        int statusAfterRepair;
        bool reportsArrive;
    };
    for (const Case& c : {Case{"the repair fails", 2, false}, Case{"the repair helps", 0, true}}) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<RecordingAnalytics>();
        service->status = 2;
        service->statusAfterRepair = c.statusAfterRepair;
        std::vector<std::string> asked;
        // The recorder sees what the game asks for whether or not the service takes it. Without
        // it, a dropped report would look the same as one never requested.
        HandleAnalytics::SetRecorder(
            [&](const kelvadi::AnalyticsReport& r) { asked.push_back(r.name); });
        GameHarness game({.playLevel = 7, .analytics = service});
        game.RunSeconds(0.5);
        EXPECT_EQ(service->repairsAsked, 1);
        EXPECT_TRUE(service->calls.empty()) << "nothing before the repair is over";
        // The repair stays pending until the test ends it here, which leaves room to check above
        // that nothing was sent in the meantime.
        ASSERT_TRUE(service->FinishRepair());
        EXPECT_EQ(HandleAnalytics::InstanceAnalytics->dependencyStatus, c.statusAfterRepair);

        game.home()->Lose_Scene();
        game.RunSeconds(1);
        EXPECT_TRUE(game.home()->loseScene->gameObject().activeSelf()) << "the lose screen opened";
        EXPECT_TRUE(Contains(asked, "LEVEL_07_FAIL_")) << "the game asked for the report";
        // One comparison serves both rows: the event has to arrive after a successful repair and
        // has to be absent after a failed one.
        EXPECT_EQ(Contains(service->EventNames(), "LEVEL_07_FAIL_"), c.reportsArrive);
        if (!c.reportsArrive) {
            EXPECT_TRUE(service->calls.empty());
        }
        EXPECT_EQ(service->repairsAsked, 1) << "no retry during the run";
        // The recorder holds a reference to asked, which ends with this pass, so it must be
        // removed before a later report could call it.
        HandleAnalytics::SetRecorder(nullptr);
    }
}
