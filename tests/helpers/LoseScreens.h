#pragma once
// The lose screen and the two too-hard dialogs in a running game, as the hub
// holds them, and the analytics events reported while they are up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/HomeManager.h"
#include "frontend/LoseSceneManager.h"
#include "frontend/ToastManager.h"
#include "helpers/GameHarness.h"
#include "platform/core/NameBinding.h"
#include "platform/ui/Button.h"
#include "services/HandleAnalytics.h"

namespace testing_helpers {

class LoseScreens {
  public:
    explicit LoseScreens(GameHarness& game) : m_game(game) {
        kelvadi::HomeManager& hub = home();
        EXPECT_TRUE(hub.loseScene && hub.toHardHint && hub.toHardSkip && hub.toastManager)
            << "the main scene bound the lose screens and the toast";
        kelvadi::HandleAnalytics::SetRecorder(
            [this](const kelvadi::AnalyticsReport& report) { m_reports.push_back(report); });
    }
    ~LoseScreens() { kelvadi::HandleAnalytics::SetRecorder(nullptr); }
    LoseScreens(const LoseScreens&) = delete;
    LoseScreens& operator=(const LoseScreens&) = delete;

    kelvadi::HomeManager& home() const { return *m_game.home(); }
    engine::GameObject& lose() const { return home().loseScene->gameObject(); }
    engine::GameObject& hardHint() const { return home().toHardHint->gameObject(); }
    engine::GameObject& hardSkip() const { return home().toHardSkip->gameObject(); }
    kelvadi::LoseSceneManager& manager() const {
        return *lose().GetComponent<kelvadi::LoseSceneManager>();
    }

    // The object named `name` under `root`, or a failed test.
    static engine::GameObject& Named(engine::GameObject& root, const std::string& name) {
        std::vector<engine::GameObject*> found;
        engine::name_binding::FindAllNamed({&root}, name, found);
        if (found.empty()) throw std::runtime_error(root.name() + " has no " + name);
        return *found.front();
    }
    // Clicks the named button of a screen, as a finger would (false when it
    // did not take the click).
    static bool Press(engine::GameObject& root, const std::string& name) {
        auto* button = Named(root, name).GetComponent<engine::Button>();
        return button && button->Click();
    }

    // A finger on the centre of the named control of a screen, hidden or
    // not: it lands on whatever is drawn there.
    void Tap(engine::GameObject& root, const std::string& name) {
        const engine::Vec2 at =
            GameHarness::ScreenOf(*Named(root, name).GetComponent<engine::RectTransform>());
        m_game.PressScreen(at);
        m_game.ReleaseScreen(at);
    }

    // Every analytics event reported since the screens were set up, as
    // "NAME" or "NAME PARAMETER=VALUE".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const kelvadi::AnalyticsReport& r : m_reports) {
            if (r.kind != kelvadi::AnalyticsReport::Kind::Event) continue;
            out.push_back(r.parameter.empty()
                              ? r.name
                              : r.name + " " + r.parameter + "=" + std::to_string(r.value));
        }
        return out;
    }
    void ClearEvents() { m_reports.clear(); }

    std::string ToastText() const {
        kelvadi::ToastManager* toast = home().toastManager.Get();
        return toast && toast->txt_messenge ? toast->txt_messenge->text : "<none>";
    }
    bool ToastShowing() const {
        kelvadi::ToastManager* toast = home().toastManager.Get();
        return toast && toast->gameObject().activeInHierarchy();
    }

  private:
    GameHarness& m_game;
    std::vector<kelvadi::AnalyticsReport> m_reports;
};

}  // namespace testing_helpers
