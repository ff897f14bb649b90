/*
 * Runs a typewriter over a text for a known number of frames and checks how many characters show
 * and how often completion is reported. The typewriter turns elapsed time into a character count
 * and writes it to the text's maxVisibleCharacters, from 0 at the start to -1, meaning no limit,
 * once done.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct TypingScene : UiTestScene {
    Text* text;
    Typewriter* typewriter;
    int completions = 0;
    explicit TypingScene(std::string s, float cps = 10) {
        text = &UiFactory::CreateText(root(), "hint", std::move(s));
        Typewriter& t = text->gameObject().AddComponent<Typewriter>();
        // The speed and the listener are set before Play, so the first run already uses both.
        t.charactersPerSecond = cps;
        t.onComplete.AddListener([this] { ++completions; });
        t.Play();
        typewriter = &t;
    }
    // Whole frames of 1/60 s.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
};

}  // namespace

TEST(Typewriter, RevealsCharactersPerSecondAndCompletesOnce) {
    TypingScene scene("Hello world");  // 11 characters at 10 a second
    EXPECT_EQ(scene.text->maxVisibleCharacters, 0);
    // 0.95 s is 57 frames or 9.5 characters, shown as 9: a character appears only when its whole
    // time has passed. Each case needs a fresh scene, or the times would add up.
    for (const auto& [seconds, shown] : {std::pair{0.1, 1}, {0.5, 5}, {0.95, 9}}) {
        TypingScene fresh("Hello world");
        fresh.Seconds(seconds);
        EXPECT_EQ(fresh.text->maxVisibleCharacters, shown) << seconds << " s";
        EXPECT_EQ(fresh.typewriter->visibleCharacters(), shown) << seconds << " s";
        EXPECT_FALSE(fresh.typewriter->IsDone());
    }
    scene.Seconds(1.1);
    EXPECT_TRUE(scene.typewriter->IsDone());
    EXPECT_EQ(scene.text->maxVisibleCharacters, -1) << "everything shows";
    EXPECT_EQ(scene.completions, 1);
    scene.Seconds(1);
    EXPECT_EQ(scene.completions, 1);
}

TEST(Typewriter, TagsTakeNoTimeAndAPictureIsOneCharacter) {
    TypingScene scene("<color=#FFCC00>Tap</color> <sprite=0> now");  // T a p _ # _ n o w
    EXPECT_EQ(scene.text->characterCount(), 9);
    scene.Seconds(0.5);
    EXPECT_EQ(scene.text->maxVisibleCharacters, 5) << "through the picture";
    // The other four characters end at 0.9 s; if tags took time, the text would not be done yet.
    scene.Seconds(0.4);
    EXPECT_TRUE(scene.typewriter->IsDone());
}

TEST(Typewriter, SkipShowsEverythingAndPlayStartsAgain) {
    TypingScene scene("A long hint about the slingshot");
    scene.Seconds(0.3);
    scene.typewriter->Skip();
    EXPECT_TRUE(scene.typewriter->IsDone());
    EXPECT_EQ(scene.text->maxVisibleCharacters, -1);
    EXPECT_EQ(scene.completions, 1);
    scene.typewriter->Skip();
    EXPECT_EQ(scene.completions, 1) << "nothing left to skip";

    // Play with a string replaces the text and starts from 0; four characters take 0.4 s and bring
    // a second completion.
    scene.typewriter->Play("Next");
    EXPECT_FALSE(scene.typewriter->IsDone());
    EXPECT_EQ(scene.text->maxVisibleCharacters, 0);
    scene.Seconds(0.4);
    EXPECT_TRUE(scene.typewriter->IsDone());
    EXPECT_EQ(scene.completions, 2);
}

TEST(Typewriter, RunsOnUnscaledTimeWhenAsked) {
    for (const bool unscaled : {false, true}) {
        TypingScene scene("Paused");
        scene.typewriter->useUnscaledTime = unscaled;
        // Scaled time stands still, so only the unscaled run gets 0.3 * 10 = 3 characters.
        scene.engine.time().timeScale = 0;
        scene.Seconds(0.3);
        EXPECT_EQ(scene.typewriter->visibleCharacters(), unscaled ? 3 : 0) << unscaled;
    }
}
