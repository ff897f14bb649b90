/*
 * Drives the dialog component through opening and closing in a headless scene, checking values at
 * chosen moments of fixed-step time. The scene builder loads a small template, leaves the panel
 * inactive, and sets the animation kind before anything opens it. Activating the panel starts the
 * opening, and CloseDialog starts the closing, which ends in deactivation when there is something
 * to animate. One table lists each kind with the property it moves and its timings, so a single
 * test can run them all. The star total, the sound player and the audio backend are global, so the
 * tests that set them put them back at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/GameComponents.h"
#include "data/UserEmpty.h"
#include "frontend/DialogManager.h"
#include "frontend/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestScene.h"

using namespace kelvadi;
using engine::testing::UiTestScene;

namespace {

using TYPER = DialogManager::TYPER_DIALOG;

// A dialog as the screens' object files write one: a full-screen panel with
// a centred inner panel and a star label, built by the game's registry.
constexpr const char* kDialogFile = R"({
  "version": 1,
  "root": {
    "id": "panel", "name": "Dialog", "active": false,
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "DialogManager", "type_dialog": "SCALE_NO_BG", "childDialog": "inner",
        "txt_star": "stars" } ],
    "children": [
      { "id": "inner", "name": "Inner", "components": [
          { "type": "RectTransform", "sizeDelta": [800, 900] },
          { "type": "CanvasGroup" } ],
        "children": [
          { "id": "stars", "name": "Stars", "components": [
              { "type": "RectTransform", "sizeDelta": [300, 100] },
              { "type": "Text", "text": "--" } ] } ] } ]
  }
})";

// Step of every simulated frame. The expected durations are whole multiples of it, such as 0.4 s
// in 20 frames, so a check can land exactly on the frame where an animation ends.
constexpr double kFrame = 0.02;

struct DialogScene : UiTestScene {
    engine::ComponentRegistry registry;
    engine::GameObject* panel = nullptr;
    DialogManager* dialog = nullptr;
    engine::RectTransform* inner = nullptr;

    // The registry must know the game's components before the load, because the template names
    // DialogManager by type. The panel is inactive in the template, so kind and canvasGroup
    // replace the file's values before the first opening reads them.
    DialogScene(TYPER kind, bool canvasGroup) {
        RegisterGameComponents(registry);
        auto loaded = engine::TemplateLoader::Load(
            engine::DataDocument::FromText(kDialogFile, "UI/Dialog.json"), registry);
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.errors()[0].ToString());
        panel = &engine.Instantiate(**loaded, {&root()});
        dialog = panel->GetComponent<DialogManager>();
        dialog->type_dialog = kind;
        dialog->isCanvasGroup = canvasGroup;
        // Kept apart from childDialog, so the scene can still reach the inner panel's transform
        // after a test clears that reference.
        inner = dialog->childDialog.Get();
    }
    // Rounds to the nearest frame, so a quotient that falls just below a whole number doesn't lose
    // a frame to truncation. A half goes up: 0.25 s is 12.5 steps and runs 13 frames.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            engine.RunFrame(kFrame);
    }
    float PanelScale() const { return panel->transform().localScale().x; }
    float InnerScale() const { return inner->transform().localScale().x; }
    float InnerAlpha() const { return inner->GetComponent<engine::CanvasGroup>()->alpha; }
    float InnerY() const { return inner->effectiveAnchoredPosition().y; }
};

struct KindCase {
    const char* name;
    TYPER kind;
    bool canvasGroup;
    // Holds a pointer to a const member function of DialogScene, which std::function calls on the
    // scene passed in.
    std::function<float(const DialogScene&)> value;  // what the kind animates
    float hidden, shown;
    // Opening and closing differ for the unfaded SCALE_BG: its opening is a 0.4 s pop plus four
    // beats of 0.2 s, 1.2 s in all, while its closing takes 0.4 s.
    double openSeconds, closeSeconds;
};

const KindCase kKinds[] = {
    {"SCALE_NO_BG", TYPER::SCALE_NO_BG, false, &DialogScene::PanelScale, 0, 1, 0.4, 0.4},
    {"SCALE_BG", TYPER::SCALE_BG, false, &DialogScene::InnerScale, 0, 1, 1.2, 0.4},
    {"SCALE_BG faded", TYPER::SCALE_BG, true, &DialogScene::InnerAlpha, 0, 1, 0.5, 0.5},
    {"TRANSFOMR_BG", TYPER::TRANSFOMR_BG, false, &DialogScene::InnerY, -2000, 0, 0.3, 0.3},
};

}  // namespace

TEST(DialogManager, EachKindOpensFromItsStartAndClosesIntoDeactivationOnTime) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        DialogScene scene(c.kind, c.canvasGroup);
        for (int round = 0; round < 2; ++round) {  // a reopening starts over
            scene.panel->SetActive(true);
            // Read before any frame has run, so activation itself must put the start value in
            // place. In the second round this also proves that nothing is left over from the
            // first.
            EXPECT_FLOAT_EQ(c.value(scene), c.hidden) << "round " << round;
            scene.Seconds(c.openSeconds / 2);
            EXPECT_GT(std::abs(c.value(scene) - c.hidden), 0.01f) << "moving";
            scene.Seconds(c.openSeconds / 2);
            EXPECT_FLOAT_EQ(c.value(scene), c.shown);

            scene.dialog->CloseDialog();
            // Stops one frame short and then runs the last one, which pins deactivation to an
            // exact frame: for 0.4 s, still active after 19 frames and inactive after 20.
            scene.Seconds(c.closeSeconds - kFrame);
            EXPECT_TRUE(scene.panel->activeSelf()) << "closing still";
            scene.Seconds(kFrame);
            EXPECT_FALSE(scene.panel->activeSelf()) << "closed after " << c.closeSeconds << " s";
            EXPECT_FLOAT_EQ(c.value(scene), c.hidden);
        }
    }
}

TEST(DialogManager, OpeningsShapes) {
    {  // the panel bounces in
        DialogScene scene(TYPER::SCALE_NO_BG, false);
        scene.panel->SetActive(true);
        scene.Seconds(0.2);
        // 0.2 s is half of the 0.4 s opening, so the scale must equal the bounce curve at 0.5. The
        // small tolerance absorbs error from adding up frame times.
        EXPECT_NEAR(scene.PanelScale(), engine::EvaluateEase(engine::Ease::OutBounce, 0.5f), 1e-4);
    }
    {  // the background at once, the inner panel pops in and beats twice
        DialogScene scene(TYPER::SCALE_BG, false);
        // A leftover scale on the panel, which the opening must reset to 1 since this kind
        // animates the inner panel instead.
        scene.panel->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        scene.panel->SetActive(true);
        EXPECT_FLOAT_EQ(scene.PanelScale(), 1);
        // Waits are relative to the previous check, so the samples fall at 0.4, 0.6, 0.8, 1.0 and
        // 1.2 s after opening.
        const std::pair<double, float> beats[] = {
            {0.4, 1}, {0.2, 0.9f}, {0.2, 1}, {0.2, 0.9f}, {0.2, 1}};
        for (const auto& [after, scale] : beats) {
            scene.Seconds(after);
            EXPECT_FLOAT_EQ(scene.InnerScale(), scale);
        }
        scene.Seconds(0.5);
        EXPECT_FLOAT_EQ(scene.InnerScale(), 1) << "beats twice, not more";
        EXPECT_EQ(scene.engine.tweens().activeCount(), 0) << "the sequence is gone";
    }
    {  // the faded panel takes input only once fully shown, and none while it fades out
        DialogScene scene(TYPER::SCALE_BG, true);
        scene.panel->SetActive(true);
        auto* group = scene.inner->GetComponent<engine::CanvasGroup>();
        // 24 of the 25 frames in the 0.5 s fade; the next wait adds the last one.
        scene.Seconds(0.48);
        EXPECT_FALSE(group->interactable());
        scene.Seconds(0.02);
        EXPECT_TRUE(group->interactable());
        scene.dialog->CloseDialog();
        // No frame runs after CloseDialog, so input must be cut off in the call itself and not
        // when the fade ends.
        EXPECT_FALSE(group->interactable());
    }
}

TEST(DialogManager, WithoutAnInnerPanelOnlyActivatesAndTheStarTotalShowsOnEveryOpening) {
    for (TYPER kind : {TYPER::SCALE_BG, TYPER::TRANSFOMR_BG}) {
        DialogScene scene(kind, false);
        // Cleared while the panel is still inactive, so the opening finds no inner panel to
        // animate. The object itself stays in the hierarchy, where Find reaches it below.
        scene.dialog->childDialog = nullptr;
        UserEmpty::UserStar = 42;
        scene.panel->SetActive(true);
        scene.Seconds(1.5);
        scene.dialog->CloseDialog();
        scene.Seconds(1.5);
        EXPECT_TRUE(scene.panel->activeSelf()) << "closing needs the inner panel";
        auto* stars = scene.panel->transform().Find("Inner")->Find("Stars");
        EXPECT_EQ(stars->gameObject().GetComponent<engine::Text>()->text, "42");
        // Closed by hand because CloseDialog left the panel active; without this the next
        // SetActive(true) would not be a new opening.
        scene.panel->SetActive(false);
        UserEmpty::UserStar = 43;
        scene.panel->SetActive(true);
        EXPECT_EQ(stars->gameObject().GetComponent<engine::Text>()->text, "43");
    }
    UserEmpty::UserStar = 0;
}

TEST(DialogManager, ClosingClicksWhenThereIsASoundPlayer) {
    DialogScene scene(TYPER::SCALE_NO_BG, false);
    scene.dialog->CloseDialog();  // no sound player: nothing to click, no crash

    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The backend moves into Audio on the next line, so this raw pointer is the test's way to read
    // play counts. It must not be used after Shutdown.
    engine::NullAudioBackend* recorded = backend.get();
    engine::Audio::SetBackend(std::move(backend));
    engine::ClipLibrary clips;
    clips.Add(std::make_shared<engine::AudioClip>("click", std::vector<float>(100, 0.1f)));
    engine::Audio::SetClips(std::move(clips));
    auto& soundObject = scene.engine.CreateGameObject("Sound");
    auto& sound = soundObject.AddComponent<SoundManager>();
    sound._ClipSound = SoundManager::StandardClipTable();
    auto& source = scene.engine.CreateGameObject("fx", &soundObject.transform())
                       .AddComponent<engine::AudioSource>();
    // Keeps the source from playing by itself when its object starts, which could disturb the
    // count.
    source.playOnAwake = false;
    sound._SoundSource.emplace_back(&source);

    scene.panel->SetActive(true);
    scene.dialog->CloseDialog();
    // One click covers the opening and the closing together, so opening the dialog must stay
    // silent.
    EXPECT_EQ(recorded->PlayCount("click"), 1);
    SoundManager::Instance = nullptr;
    engine::Audio::Shutdown();
}
