#pragma once
// The lose screen and the two too-hard dialogs in a running game, as the hub
// holds them. When the main scene has not put them up itself, they are
// loaded from their files under the play screen's canvas and bound to the
// hub by name, as the main scene binds every screen file; a toast and the
// hint and skip counters are made for the hub when it has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/HomeManager.h"
#include "frontend/LoseSceneManager.h"
#include "frontend/ToastManager.h"
#include "helpers/GameHarness.h"
#include "platform/core/NameBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "services/HandleAnalytics.h"

namespace testing_helpers {

class LoseScreens {
  public:
    explicit LoseScreens(GameHarness& game) : m_game(game) {
        kelvadi::HomeManager& hub = home();
        if (!hub.loseScene) {
            engine::Transform& canvas = *hub.gamePlayCanvas->transform().parent();
            std::vector<engine::GameObject*> roots;
            for (const char* path :
                 {"Screens/LoseScreen", "Screens/ToHardHint", "Screens/ToHardSkip"}) {
                auto loaded = game.resources().LoadTemplate(path);
                if (!loaded) {
                    ADD_FAILURE() << loaded.errors().front().ToString();
                    continue;
                }
                engine::GameObject& copy = game.engine().Instantiate(**loaded, {&canvas});
                copy.SetName((*loaded)->name());
                roots.push_back(&copy);
            }
            engine::BindByName(hub, roots);
        }
        if (!hub.toastManager) {
            engine::Transform& canvas = *hub.gamePlayCanvas->transform().parent();
            engine::GameObject& toast = engine::UiFactory::CreateChild(canvas, "Toast");
            auto& manager = toast.AddComponent<kelvadi::ToastManager>();
            manager.txt_messenge =
                &engine::UiFactory::CreateText(toast.transform(), "Message", "", 44);
            toast.SetActive(false);
            hub.toastManager = &manager;
        }
        // The play screen's two counters, where it has none yet.
        for (engine::Ref<engine::Text>* counter : {&hub.txt_hint, &hub.txt_skip})
            if (!*counter)
                *counter = &engine::UiFactory::CreateText(hub.gamePlayCanvas->transform(),
                                                          "Help counter", "", 30);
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
