/*
 * Drives AudioSource components on a real Engine while a NullAudioBackend records what they ask
 * for, so events, voices, volume and mute can be compared without a sound device. The fixture
 * hands the backend to Audio and keeps a raw pointer to it for the checks. Voices age through
 * null->Advance, while direct field writes and deferred destruction are carried through by
 * engine.RunFrame. The last test calls a backend of its own, with no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace engine {
// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in the namespace
// of the enum's class. The enumerator's value is the index into the name table, so the table's
// order must follow the enum's.
void PrintTo(NullAudioBackend::Action action, std::ostream* os) {
    constexpr const char* kNames[] = {"OneShot", "Loop", "Stop", "Release"};
    *os << kNames[static_cast<int>(action)];
}
}  // namespace engine

namespace {

// The sample count is seconds times the clip rate, so the buffer's length alone gives the clip its
// duration. The voice tests rely on that length, not on the tone.
std::shared_ptr<AudioClip> Tone(std::string name, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.06f * static_cast<float>(i));
    return std::make_shared<AudioClip>(std::move(name), std::move(s));
}

using Action = NullAudioBackend::Action;

// Sources on a live engine, sounding through the recording backend with two
// clips of known length: "half" (0.5 s) and "one" (1 s).
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, because the unique_ptr is empty afterwards and ownership lies
        // with Audio.
        null = backend.get();
        Audio::SetBackend(std::move(backend));
        ClipLibrary clips;
        clips.Add(Tone("half", 0.5));
        clips.Add(Tone("one", 1.0));
        Audio::SetClips(std::move(clips));
    }
    // Runs before the fixture's members are destroyed, so the engine and its sources still exist
    // while audio shuts down.
    void TearDown() override { Audio::Shutdown(); }

    // playOnAwake is switched off before the object becomes active, so activation starts no sound
    // and a test's event log begins with its own calls.
    AudioSource& MakeSource(std::string clip = {}, bool loop = false) {
        GameObject& o = engine.CreateGameObject("speaker");
        o.SetActive(false);  // fields first, as a level file sets them
        auto& source = o.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        source.playOnAwake = false;
        o.SetActive(true);
        return source;
    }
    // Keeps the recorded order and drops other sources' events, so one source's history can be
    // compared while others play.
    std::vector<Action> ActionsOf(AudioSourceId id) const {
        std::vector<Action> out;
        for (const auto& e : null->events())
            if (e.source == id) out.push_back(e.action);
        return out;
    }

    Engine engine;
    NullAudioBackend* null = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsOwnDuration) {
    AudioSource& source = MakeSource();
    source.PlayOneShot("one");
    null->Advance(0.25);
    source.PlayOneShot("half");
    const AudioSourceId id = source.sourceId();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(null->Voices(id).size(), 2u) << "the second one-shot does not cut the first";
    ASSERT_EQ(null->events().size(), 2u);
    EXPECT_EQ(null->events()[0].clip, "one");
    EXPECT_EQ(null->events()[1].clip, "half");
    EXPECT_EQ(ActionsOf(id), (std::vector<Action>{Action::OneShot, Action::OneShot}));

    null->Advance(0.5);  // t = 0.75: "half" (0.25 .. 0.75) is over, "one" is not
    ASSERT_EQ(null->Voices(id).size(), 1u);
    EXPECT_EQ(null->Voices(id)[0].clip->name(), "one");
    EXPECT_TRUE(source.isPlaying());
    // A voice must be gone once its full length is reached, not just after it. The steps 0.25 +
    // 0.5 + 0.25 are exact in binary, so no rounding blurs that boundary.
    null->Advance(0.25);  // t = 1.0
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayReplacesWhatTheSourcePlaysAndLoopsUntilStopped) {
    AudioSource& music = MakeSource("half", /*loop=*/true);
    music.PlayOneShot("one");
    music.Play();
    const AudioSourceId id = music.sourceId();
    // Play sends Stop before Loop, which is what cuts the one-shot that was still sounding.
    EXPECT_EQ(ActionsOf(id), (std::vector<Action>{Action::OneShot, Action::Stop, Action::Loop}));
    null->Advance(30);
    ASSERT_EQ(null->Voices(id).size(), 1u);
    EXPECT_TRUE(null->Voices(id)[0].loop);
    music.Play();  // again: still one voice
    EXPECT_EQ(null->Voices(id).size(), 1u);

    AudioSource& other = MakeSource("one");
    other.Play();
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(other.isPlaying()) << "Stop acts on its own source only";
    // Starts are counted, not passes: 30 seconds of a half-second loop is 60 passes, yet the two
    // Play calls give 2.
    EXPECT_EQ(null->PlayCount("half"), 2);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndFieldsReachTheBackendByTheNextFrame) {
    AudioSource& source = MakeSource("one", /*loop=*/true);
    source.volume = 0.4f;
    source.Play();
    const AudioSourceId id = source.sourceId();
    EXPECT_FLOAT_EQ(null->Volume(id), 0.4f) << "settings go with the play";
    source.SetMute(true);
    EXPECT_TRUE(null->IsMuted(id));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(null->IsAudible(id));
    source.SetMute(false);
    EXPECT_TRUE(null->IsAudible(id));

    // The game may write the fields directly.
    source.mute = true;
    // A plain field write calls no code, so RunFrame has to carry it to the backend. SetMute and
    // SetVolume are checked without a frame in between.
    source.volume = 0.8f;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(null->IsMuted(id));
    EXPECT_FLOAT_EQ(null->Volume(id), 0.8f);
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(null->Volume(id), 1.0f) << "clamped";
}

TEST_F(AudioSourceTest, PlayOnAwakeDeactivationDestructionAndCopies) {
    GameObject& o = engine.CreateGameObject("music");
    o.SetActive(false);
    auto& source = o.AddComponent<AudioSource>();
    source.clip = "one";
    source.loop = true;  // playOnAwake is on by default
    EXPECT_TRUE(null->events().empty()) << "nothing plays on an inactive object";
    o.SetActive(true);
    const AudioSourceId id = source.sourceId();
    // Playing on awake sends the same Stop and Loop pair as Play, although nothing was sounding
    // yet.
    EXPECT_EQ(ActionsOf(id), (std::vector<Action>{Action::Stop, Action::Loop}));

    // Deactivation ends the loop; a one-shot rings out.
    source.PlayOneShot("half");
    o.SetActive(false);
    ASSERT_EQ(null->Voices(id).size(), 1u);
    EXPECT_FALSE(null->Voices(id)[0].loop);
    source.PlayOneShot("half");
    EXPECT_EQ(null->PlayCount("half"), 1) << "an inactive source starts nothing";
    o.SetActive(true);  // plays on awake again
    EXPECT_TRUE(null->Voices(id).back().loop);

    // An Instantiate copy is a source of its own.
    GameObject& copy = engine.Instantiate(o);
    // The copy plays without a Play call because playOnAwake is on, and its own id keeps its
    // voices apart from the original's.
    auto* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, "one");
    EXPECT_NE(copied->sourceId(), id);
    EXPECT_TRUE(copied->isPlaying());

    // Destruction: the block's breaking sound outlives the block, its loop does not.
    source.PlayOneShot("half");
    // Destroy is deferred, so the frame that follows is needed before the loop can be expected to
    // end.
    engine.Destroy(o);
    engine.RunFrame(1.0 / 60);
    // One voice and not two: the Stop sent on reactivation cut the earlier "half", so this is the
    // one-shot played just before Destroy.
    ASSERT_EQ(null->Voices(id).size(), 1u);
    EXPECT_EQ(null->Voices(id)[0].clip->name(), "half");
    EXPECT_TRUE(copied->isPlaying());
    null->Advance(0.5);
    EXPECT_TRUE(null->Voices(id).empty());
}

TEST_F(AudioSourceTest, MissingClipsAndMissingBackendAreQuiet) {
    AudioSource& source = MakeSource("nope");
    ::testing::internal::CaptureStderr();
    source.Play();
    source.PlayOneShot("nope");
    source.PlayOneShot("");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(null->PlayCount("nope"), 0);
    EXPECT_FALSE(source.isPlaying());
    // Named once, not on every hit of the ball.
    const auto first = log.find("\"nope\"");
    ASSERT_NE(first, std::string::npos) << log;
    // Searching again from one past the first hit finds a repeat, so Play and PlayOneShot, which
    // both miss "nope", must share one message.
    EXPECT_EQ(log.find("\"nope\"", first + 1), std::string::npos) << log;

    // Audio gives up the recording backend here, so the null pointer must not be used below; state
    // is read through the source instead.
    Audio::SetBackend(nullptr);
    source.clip = "one";
    source.Play();
    source.PlayOneShot("half");
    source.SetMute(true);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    engine.RunFrame(1.0 / 60);
    Audio::Update(1.0);
}

TEST(NullAudioBackendTest, ClockStandsStillWhilePausedAndReleaseKeepsOneShots) {
    NullAudioBackend backend;
    auto clip = Tone("one", 1.0);
    backend.PlayOneShot(7, clip);
    backend.PlayLooped(7, clip);
    backend.SetPaused(true);
    // Five seconds would end the one-second one-shot if the clock ran, so two remaining voices
    // show that paused time is not counted.
    backend.Update(5.0);
    EXPECT_EQ(backend.now(), 0.0);
    EXPECT_EQ(backend.Voices(7).size(), 2u);
    backend.SetPaused(false);
    backend.SetMute(7, true);
    backend.ReleaseSource(7);
    ASSERT_EQ(backend.Voices(7).size(), 1u);
    EXPECT_FALSE(backend.Voices(7)[0].loop);
    EXPECT_FALSE(backend.IsMuted(7)) << "a released source's settings are forgotten";
    // The one-shot still has its whole second left after the pause, and this update uses up
    // exactly that.
    backend.Update(1.0);
    EXPECT_FALSE(backend.IsPlaying(7));
}
