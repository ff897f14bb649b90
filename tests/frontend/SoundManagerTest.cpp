/*
 * Drives a SoundManager with three effect sources and one looping music source over a null backend
 * that counts plays by clip name. The fixture wires the manager up and activates it; the tests
 * then flip its switches and play clips, reading the outcome from the backend, the sources' mute
 * flags and the preference store. Audio, UtilsGame and SoundManager::Instance hold static state,
 * so every test sets them before use and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "art/ClipSynth.h"
#include "data/UtilsGame.h"
#include "frontend/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"

using namespace kelvadi;

namespace {

struct SoundManagerTest : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::Engine engine;
    engine::NullAudioBackend* backend = nullptr;
    SoundManager* sound = nullptr;

    void SetUp() override {
        UtilsGame::Configure(&store, "com.kelvadi.test");
        auto b = std::make_unique<engine::NullAudioBackend>();
        // Taken before the move hands ownership to Audio; the tests only borrow it.
        backend = b.get();
        engine::Audio::SetBackend(std::move(b));
        engine::Audio::SetClips(kelvadi::ClipSynth::BuildGameLibrary());
        // A manager still held here would make the new one the second instance, which destroys
        // itself.
        SoundManager::Instance = nullptr;
        auto& o = engine.CreateGameObject("Sound");
        // Kept inactive until the clip table and all sources are assigned, so activation at the
        // end finds a fully wired manager.
        o.SetActive(false);
        sound = &o.AddComponent<SoundManager>();
        sound->_ClipSound = SoundManager::StandardClipTable();
        for (int i = 0; i < 3; ++i) {
            auto& s =
                engine.CreateGameObject("fx", &o.transform()).AddComponent<engine::AudioSource>();
            s.playOnAwake = false;
            sound->_SoundSource.emplace_back(&s);
        }
        auto& music =
            engine.CreateGameObject("music", &o.transform()).AddComponent<engine::AudioSource>();
        music.playOnAwake = false;
        music.clip = "music";
        music.loop = true;
        sound->musicSource = &music;
        o.SetActive(true);
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        // The store is a member of the fixture and dies with it, so UtilsGame must drop its
        // pointer first.
        UtilsGame::Configure(nullptr, "");
        SoundManager::Instance = nullptr;
    }
};

}  // namespace

TEST_F(SoundManagerTest, SwitchesStartOnAndPersistAsZeroOrOne) {
    EXPECT_TRUE(sound->isSoundON());
    EXPECT_TRUE(sound->isMusicON());
    sound->setSound(false);
    // The stored sense is inverted: 1 means off and 0 means on, which is why an empty store reads
    // as on.
    EXPECT_EQ(store.GetInt("onSound_com.kelvadi.test"), 1);
    sound->PlaySound(SoundManager::CLICK);
    EXPECT_EQ(backend->PlayCount("click"), 0) << "no effect plays while effects are off";
    sound->setMusic(false);
    sound->PlayMusic();
    EXPECT_EQ(backend->PlayCount("music"), 0);
    sound->setMusic(true);
    sound->PlayMusic();
    EXPECT_EQ(backend->PlayCount("music"), 1);
    store.SetInt("onSound_com.kelvadi.test", 7);
    EXPECT_FALSE(sound->isSoundON()) << "anything but 0 means off";
}

TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeSourceAndPileOntoTheFirstWhenAllPlay) {
    // Three plays fill the three sources; the fourth finds none free and falls back to source 0,
    // which then holds two voices.
    for (int i = 0; i < 3; ++i) sound->PlaySound(SoundManager::WINNER);
    for (auto& s : sound->_SoundSource) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(sound->GetFreeSource(), sound->_SoundSource[0].Get());
    sound->PlaySound(SoundManager::STAR);
    EXPECT_EQ(backend->Voices(sound->_SoundSource[0]->sourceId()).size(), 2u);
    sound->PlaySound(99);  // outside the table: refused, not a crash
}

TEST_F(SoundManagerTest, ASecondInstanceDestroysItself) {
    auto& other = engine.CreateGameObject("Sound 2");
    other.AddComponent<SoundManager>();
    // The lookup by name comes after a frame, when the duplicate's whole object has gone, not just
    // its component.
    engine.RunFrame(0.016);
    EXPECT_EQ(SoundManager::Instance.Get(), sound);
    EXPECT_EQ(engine.Find("Sound 2"), nullptr);
}

TEST_F(SoundManagerTest, EachSwitchMutesItsOwnSourcesAndTheMusicStartsOnlyWhenOn) {
    auto effectsMuted = [&] {
        int n = 0;
        for (auto& s : sound->_SoundSource) n += s->mute ? 1 : 0;
        return n;
    };
    sound->setSound(false);
    EXPECT_EQ(effectsMuted(), 3);
    EXPECT_FALSE(sound->musicSource->mute) << "the effects switch leaves the music alone";
    sound->setMusic(false);
    EXPECT_TRUE(sound->musicSource->mute);
    sound->setSound(true);
    EXPECT_EQ(effectsMuted(), 0);
    EXPECT_TRUE(sound->musicSource->mute);

    sound->setMusic(true);
    EXPECT_FALSE(sound->musicSource->mute);
    EXPECT_FALSE(sound->musicSource->isPlaying()) << "turning music on does not start it";
    EXPECT_EQ(store.GetInt("onMusic_com.kelvadi.test"), 0);
    sound->PlayMusic();
    EXPECT_TRUE(sound->musicSource->isPlaying());
    // Written behind the manager's back: the source stays unmuted until PlayMusic reads the switch
    // and mutes it.
    store.SetInt("onMusic_com.kelvadi.test", 1);  // read again on every call
    sound->PlayMusic();
    EXPECT_TRUE(sound->musicSource->mute);
}
