// Frame times while the game changes screens: from the verdict of a level
// (a win played as its skip plays it, a loss shot at a missing angle) until
// the results or the lose screen is fully shown, and from a press of the
// replay, next-level or home button until play or the home screen is back.
//
// Each iteration is one transition of the real game, with its save on disk.
// The second argument says how it is drawn: 0 through a device that
// discards what it is given (the game's own work), 1 through SDL's software
// renderer offscreen (the pixels too, on the processor). The counters:
// max_frame_ms, the slowest frame of every transition measured (the first
// one after start-up included: a player sees that one too), mean_frame_ms,
// and frames, the length of one transition. Target: no frame over 20 ms in
// a release build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "AllocationCounter.h"
#include "DiscardingDevice.h"
#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GamePicture.h"
#include "data/DataHint.h"
#include "data/GameSettings.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/LoseSceneManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiElementList.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"

namespace {

using namespace engine;
using namespace kelvadi;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
// Caps, in frames of game time, after which a transition counts as broken.
constexpr int kMaxFlightFrames = 60 * 60;
constexpr int kMaxTransitionFrames = 10 * 60;

struct FrameStats {
    double maxMs = 0;
    double totalMs = 0;
    int64_t frames = 0;
    int64_t transitions = 0;

    void Add(double ms) {
        maxMs = std::max(maxMs, ms);
        totalMs += ms;
        ++frames;
    }
    // The transition's frames are the iteration's time.
    void EndTransition(benchmark::State& state) {
        ++transitions;
        state.SetIterationTime((totalMs - m_reportedMs) / 1000);
        m_reportedMs = totalMs;
    }
    void Report(benchmark::State& state) const {
        state.counters["max_frame_ms"] = maxMs;
        state.counters["mean_frame_ms"] = frames ? totalMs / static_cast<double>(frames) : 0;
        state.counters["frames"] =
            transitions ? static_cast<double>(frames) / static_cast<double>(transitions) : 0;
    }

  private:
    double m_reportedMs = 0;
};

// A ball waits in the pouch and nothing is pulling it.
bool ReadyToShoot(const ProjectileDragging& p) {
    return p.isBallCanSpawn && p.ballController && !p.lockDraging && !p.isUsingSkip && !p.clickedOn;
}

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// The game as a player starts it on `level`, drawn.
class ScreenSession {
  public:
    // `drawn`: SDL's software renderer draws every frame offscreen, as the
    // headless screenshots do; else a device that discards the drawing.
    ScreenSession(int level, bool drawn) : m_level(level) {
        if (drawn) {
            std::string error;
            m_sdlDevice = SdlRenderDevice::CreateOffscreen(540, 960, error);
            if (!m_sdlDevice) problem = "no offscreen renderer: " + error;
        }
        Log::SetEnabled(false);
        GameBootOptions boot;
        boot.audio = std::make_unique<SilentAudio>();
        boot.main.playLevel = level;
        boot.screenSize = std::pair{540, 960};
        // The player's save as the game keeps it: every setter a durable
        // commit on disk.
        std::error_code ignored;
        std::filesystem::remove_all(m_saveFolder, ignored);
        boot.openStore = [this](const GameSettings&) -> std::unique_ptr<PreferenceStore> {
            std::string error;
            std::unique_ptr<PreferenceStore> store =
                SqlitePreferenceStore::Open(m_saveFolder / "prefs.db", &error);
            if (!store) problem = "no save: " + error;
            return store;
        };
        boot.firstScene.clear();  // once the player is one who has been here before
        m_game = std::make_unique<GameBoot>(m_assets, std::move(boot));
        UtilsGame::setInstall();  // the terms were accepted: no panel over the home screen
        engine().LoadScene("Main");
        m_picture = std::make_unique<GamePicture>(
            engine(), m_sdlDevice ? static_cast<RenderDevice&>(*m_sdlDevice) : m_device);
        if (std::string error; !m_picture->Attach(error)) problem = "no picture: " + error;
        Frames(3);
    }
    ~ScreenSession() {
        m_picture.reset();
        m_game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_saveFolder, ignored);
        Log::SetEnabled(true);
    }

    Engine& engine() { return m_game->engine(); }
    GameManager* gm() const { return GameManager::_instance.Get(); }
    HomeManager* home() const { return HomeManager::InstanceHome.Get(); }
    int level() const { return m_level; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame(kFrame);
    }
    // One frame, with what the player does in it, in milliseconds.
    double TimedFrame(const std::function<void()>& during = {}) {
        const Clock::time_point start = Clock::now();
        if (during) during();
        engine().RunFrame(kFrame);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // Frames until `done` holds after one, each timed into `stats`; false
    // when it never did.
    bool TimedFramesUntil(const std::function<bool()>& done, FrameStats& stats) {
        for (int i = 0; i < kMaxTransitionFrames; ++i) {
            stats.Add(TimedFrame());
            if (done()) return true;
        }
        return false;
    }

    // Play of the session's level starts again from wherever the game is,
    // untimed; with `skip` the first ball plays the level's hint, as a skip
    // does.
    bool StartAttempt(bool skip) {
        GameManager* g = gm();
        HomeManager* h = home();
        if (!g || !h) return Fail("the main scene has no play controller or hub");
        UserEmpty::levelSelect = m_level;
        g->SetNumber_Lose(0);  // the lose screen each time, not the too-hard dialogs
        if (!g->gameObject().activeSelf()) {
            h->type_game = HomeManager::TYPE_GAME::GAME;
            h->PlayNowGame();
            if (!UntimedUntil([this] { return PlayShown(); }))
                return Fail("play did not start from the home screen");
        }
        if (skip) {
            g->Skip();
        } else {
            h->ReloadLevel();
        }
        // Until the restart has faded in, the hub ignores the next one.
        return UntimedUntil([this] { return PlayShown(); }) ||
               Fail("the level did not load its first ball");
    }

    // The angle of the level's hint (a skip plays it on the first ball).
    float HintAngle() const {
        const HintLevel* hint = gm() ? gm()->CurrentHint() : nullptr;
        return hint ? hint->ZRotote[0] : 0;
    }

    // Flies the attempt until its verdict, untimed except for the verdict's
    // own frame, which goes into `stats`. Every ball that waits in the
    // slingshot is shot at `angle`, the way a skip shoots.
    bool FlyToVerdict(FrameStats* stats, float angle) {
        for (int i = 0; i < kMaxFlightFrames; ++i) {
            const double ms = TimedFrame([this, angle] {
                ProjectileDragging* p = gm()->projectile.Get();
                if (p && ReadyToShoot(*p)) {
                    if (Transform* holder = p->Holder()) holder->SetRotation(angle);
                    if (p->objBall && p->m_spring)
                        p->objBall->transform().SetPosition(p->m_spring->position());
                    p->SetPosDrag(1);
                }
            });
            const StateGame verdict = gm()->myStateGame;
            if (verdict == StateGame::Win || verdict == StateGame::Lose) {
                if (stats) stats->Add(ms);
                return true;
            }
        }
        return Fail("the shot reached no verdict");
    }

    // The results are fully shown: the screen's buttons have faded in.
    bool ResultsShown() const {
        const HomeManager* h = home();
        const WinnerManager* w = h ? h->wellPlayer.Get() : nullptr;
        if (!w || !Shown(&w->gameObject())) return false;
        return !w->btn_next || w->btn_next->alpha >= 1;
    }
    // The lose screen (or a too-hard dialog) is fully shown: open, and its
    // main buttons are out after their one-second hold.
    bool LoseShown() {
        const HomeManager* h = home();
        if (!h) return false;
        for (const Ref<DialogManager>& dialog : {h->loseScene, h->toHardHint, h->toHardSkip}) {
            if (!dialog || !Shown(&dialog->gameObject())) continue;
            if (dialog->childDialog && engine().tweens().IsTweening(*dialog->childDialog))
                return false;
            const LoseSceneManager* lose = dialog->GetComponent<LoseSceneManager>();
            return !lose || !lose->buttonAfter || Shown(lose->buttonAfter.Get());
        }
        return false;
    }
    // Play is back: a ball waits in the slingshot and the play screen has
    // faded in and takes touches.
    bool PlayShown() const {
        const GameManager* g = gm();
        const HomeManager* h = home();
        if (!g || !h || !g->projectile || !g->projectile->ballController) return false;
        if (g->myStateGame != StateGame::Start) return false;
        const CanvasGroup* play = h->gamePlayCanvas.Get();
        return !play || (play->alpha >= 1 && play->interactable());
    }
    // The home screen is back and takes touches; play is put away.
    bool HomeShown() const {
        const GameManager* g = gm();
        const HomeManager* h = home();
        if (!g || !h || g->gameObject().activeSelf()) return false;
        const CanvasGroup* homeScreen = h->homeCanvas.Get();
        return homeScreen && homeScreen->alpha >= 1 && homeScreen->interactable();
    }

    // Presses the visible control named (or labelled) by one of `names` as a
    // finger does: a frame with it down, a frame with it released, each
    // timed into `stats`.
    bool Press(std::initializer_list<std::string_view> names, FrameStats& stats) {
        Vec2 point{};
        const GameObject* found = nullptr;
        for (const UiElement& e : UiElementList::VisibleElements(engine())) {
            if (!e.interactable) continue;
            for (std::string_view name : names)
                if (e.object->name() == name || e.text == name) {
                    point = UiElementList::CanvasPointToScreen(engine(), e.rect.center());
                    found = e.object;  // the top-most one wins
                }
        }
        if (!found) return Fail("no visible button named " + std::string(*names.begin()));
        const UiRaycastHit hit = UiRaycaster::Raycast(engine(), point);
        if (!hit || !hit.object->transform().IsChildOf(found->transform()))
            return Fail(found->name() + " is covered by " +
                        (hit ? hit.object->name() : std::string("nothing that takes input")));
        stats.Add(TimedFrame([&] { engine().input().OnPointerDown(point); }));
        stats.Add(TimedFrame([&] { engine().input().OnPointerUp(point); }));
        return true;
    }

    bool Fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }

    bool UntimedUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxTransitionFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    std::string problem;

  private:
    int m_level;
    std::filesystem::path m_saveFolder = std::filesystem::temp_directory_path() /
                                         ("kelvadi-bench-save-" + std::to_string(::getpid()));
    GameAssets m_assets{KELVADI_ASSET_DIR};
    std::unique_ptr<GameBoot> m_game;
    DiscardingDevice m_device;
    std::unique_ptr<SdlRenderDevice> m_sdlDevice;
    std::unique_ptr<GamePicture> m_picture;
};

// Each run is a few transitions, timed by their frames only.
void TransitionRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
}

// Straight down: the ball leaves the arena through its floor at once.
constexpr float kMissAngle = 180;

void BM_Screen_WinFrame(benchmark::State& state) {
    ScreenSession s(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    FrameStats stats;
    for (auto _ : state) {
        if (!s.StartAttempt(/*skip=*/true) || !s.FlyToVerdict(&stats, s.HintAngle()) ||
            s.gm()->myStateGame != StateGame::Win ||
            !s.TimedFramesUntil([&] { return s.ResultsShown(); }, stats)) {
            state.SkipWithError(s.problem.empty() ? "the results never showed" : s.problem.c_str());
            return;
        }
        stats.EndTransition(state);
    }
    stats.Report(state);
}
BENCHMARK(BM_Screen_WinFrame)->ArgsProduct({{1, 16}, {0, 1}})->Apply(TransitionRuns);

void BM_Screen_LoseFrame(benchmark::State& state) {
    ScreenSession s(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    FrameStats stats;
    for (auto _ : state) {
        if (!s.StartAttempt(/*skip=*/false) || !s.FlyToVerdict(&stats, kMissAngle) ||
            s.gm()->myStateGame != StateGame::Lose ||
            !s.TimedFramesUntil([&] { return s.LoseShown(); }, stats)) {
            state.SkipWithError(s.problem.empty() ? "the lose screen never showed"
                                                  : s.problem.c_str());
            return;
        }
        stats.EndTransition(state);
    }
    stats.Report(state);
}
BENCHMARK(BM_Screen_LoseFrame)->ArgsProduct({{1, 16}, {0, 1}})->Apply(TransitionRuns);

// A won level's results screen, then a press of one of its buttons, timed
// until `back` holds.
void ButtonAfterWin(benchmark::State& state, std::initializer_list<std::string_view> button,
                    bool (ScreenSession::*back)() const) {
    ScreenSession s(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    FrameStats stats;
    for (auto _ : state) {
        if (!s.StartAttempt(/*skip=*/true) || !s.FlyToVerdict(nullptr, s.HintAngle())) {
            state.SkipWithError(s.problem.c_str());
            return;
        }
        for (int i = 0; i < kMaxTransitionFrames && !s.ResultsShown(); ++i) s.Frames(1);
        if (!s.Press(button, stats) || !s.TimedFramesUntil([&] { return (s.*back)(); }, stats)) {
            state.SkipWithError(s.problem.empty() ? "the transition never ended"
                                                  : s.problem.c_str());
            return;
        }
        stats.EndTransition(state);
    }
    stats.Report(state);
}

void BM_Screen_ReplayFrame(benchmark::State& state) {
    ButtonAfterWin(state, {"btn_replay", "Replay"}, &ScreenSession::PlayShown);
}
BENCHMARK(BM_Screen_ReplayFrame)->ArgsProduct({{16}, {0, 1}})->Apply(TransitionRuns);

void BM_Screen_NextLevelFrame(benchmark::State& state) {
    ButtonAfterWin(state, {"btn_next", "Next"}, &ScreenSession::PlayShown);
}
BENCHMARK(BM_Screen_NextLevelFrame)->ArgsProduct({{15}, {0, 1}})->Apply(TransitionRuns);

void BM_Screen_HomeFrame(benchmark::State& state) {
    ButtonAfterWin(state, {"btn_home"}, &ScreenSession::HomeShown);
}
BENCHMARK(BM_Screen_HomeFrame)->ArgsProduct({{16}, {0, 1}})->Apply(TransitionRuns);

// A screen left to itself once it is shown: after its transition and three
// seconds more for its tweens, a steady frame. laid_out_per_frame counts the
// UI elements the layout placed again each frame: 0 for a screen at rest,
// unless something on it animates (then that element's subtree only).
enum class SteadyScreen { Results, Lose, Home, Wheel };

void BM_Screen_Steady(benchmark::State& state) {
    const auto which = static_cast<SteadyScreen>(state.range(0));
    ScreenSession s(16, false);
    FrameStats ignored;
    const bool shown =
        s.problem.empty() &&
        (which == SteadyScreen::Lose
             ? s.StartAttempt(/*skip=*/false) && s.FlyToVerdict(nullptr, kMissAngle) &&
                   s.UntimedUntil([&] { return s.LoseShown(); })
             : s.StartAttempt(/*skip=*/true) && s.FlyToVerdict(nullptr, s.HintAngle()) &&
                   s.UntimedUntil([&] { return s.ResultsShown(); }) &&
                   (which == SteadyScreen::Results ||
                    (s.Press({"btn_home"}, ignored) &&
                     s.UntimedUntil([&] { return s.HomeShown(); }))) &&
                   (which != SteadyScreen::Wheel || (s.home() && s.home()->OpenLuckyWheel())));
    if (!shown) {
        state.SkipWithError(s.problem.empty() ? "the screen never showed" : s.problem.c_str());
        return;
    }
    s.Frames(180);
    const UiLayout& layout = s.engine().uiLayout();
    const uint64_t placed = layout.placedCount();
    const uint64_t allocations = AllocationCount();
    for (auto _ : state) s.engine().RunFrame(kFrame);
    // Read before the counters' names, which are long enough to allocate.
    const uint64_t allocated = AllocationCount() - allocations;
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["laid_out_per_frame"] =
        static_cast<double>(layout.placedCount() - placed) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}
BENCHMARK(BM_Screen_Steady)
    ->ArgName("results_lose_home_wheel")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
