/*
 * Builds a results screen for one test and puts the game's global state back afterwards. The
 * constructor points the static services at this fixture's store, recorder and audio backend
 * before it registers the components and loads the screen. A test then calls Win, which starts a
 * showing and runs frames until it is over, and looks at StarsShown or the recorded events. The
 * destructor unhooks the statics while the members they point to still exist.
 */
#pragma once
// The shipped results screen (assets/Screens/Results.json) loaded through the
// game's registry into a small UI engine, over an in-memory save, with the
// analytics reports and the sounds recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "art/ClipSynth.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataDocument.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/UiTestScene.h"
#include "rewards/WinnerManager.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"

namespace results_test {

struct ResultsScreen : engine::testing::UiTestScene {
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::NullAudioBackend* audio = nullptr;
    // Names of the reports of kind Event, in the order they came. It hides the base scene's
    // pointer of the same name.
    std::vector<std::string> events;
    std::unique_ptr<engine::GameObject> file;
    engine::GameObject* screen = nullptr;
    kelvadi::WinnerManager* winner = nullptr;

    ResultsScreen() {
        kelvadi::UtilsGame::Configure(&store, "com.kelvadi.test");
        kelvadi::UserEmpty::ResetToInitialValues();
        kelvadi::HandleAnalytics::SetRecorder([this](const kelvadi::AnalyticsReport& report) {
            if (report.kind == kelvadi::AnalyticsReport::Kind::Event) events.push_back(report.name);
        });
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        engine::Audio::SetClips(kelvadi::ClipSynth::BuildGameLibrary());

        kelvadi::RegisterGameComponents(registry);
        auto loaded = engine::TemplateLoader::Load(
            engine::DataDocument::FromFile(KELVADI_ASSET_DIR "/Screens/Results.json",
                                           "Screens/Results.json"),
            registry);
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.errors()[0].ToString());
        // A failed load leaves screen and winner null, so a test checks winner before it calls
        // Win.
        if (!loaded) return;
        file = std::move(*loaded);
        screen = &engine.Instantiate(*file, {&root()});
        // The hub switches the screen on before it shows the results.
        screen->SetActive(true);
        winner = screen->GetComponent<kelvadi::WinnerManager>();
    }
    ~ResultsScreen() {
        kelvadi::HandleAnalytics::SetRecorder(nullptr);
        kelvadi::GPSManager::UseServices(nullptr);
        kelvadi::GPSManager::SetStarLeaderboardId({});
        engine::Audio::Shutdown();
        kelvadi::UtilsGame::Configure(nullptr, {});
        kelvadi::UserEmpty::ResetToInitialValues();
    }

    // The added 0.5 rounds to the nearest frame instead of cutting down: 0.33 s is 19.8 frames and
    // runs 20.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // A showing played to its end: slide, title, stars, buttons and bonus.
    void Win(int level, int star) {
        winner->initWinner(level, star);
        Seconds(3);
    }

    // A star counts once it is nearly full size; one that is active but still small is left out.
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : winner->starManager)
            if (star->gameObject().activeInHierarchy() && star->transform().localScale().x > 0.99f)
                ++shown;
        return shown;
    }
};

}  // namespace results_test
