#include "app/GameRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GamePicture.h"
#include "app/ScriptRunner.h"
#include "app/ShotDriver.h"
#include "art/GameIcon.h"
#include "gameplay/GameEvent.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "services/DesktopGameServices.h"
#include "services/DesktopNotifications.h"
#include "services/DesktopSocialSharing.h"
#include "services/FileAnalytics.h"

namespace kelvadi {
namespace {

// The level number a level file stands for: "Level_12.json" is 12, any
// other name plays as level 1.
int LevelNumberOfFile(const std::string& file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    int n = 0;
    if (stem.rfind("Level_", 0) == 0) {
        try {
            n = std::stoi(stem.substr(6));
        } catch (const std::exception&) {
            n = 0;
        }
    }
    return n >= 1 && n <= 250 ? n : 1;
}

// The save this run plays into: --store, else the player's own. A headless
// run (a tool, a test, a script) has none unless --store names one: it must
// not play into the player's save.
std::optional<std::filesystem::path> SaveFor(const GameOptions& options,
                                             const GameSettings& settings) {
    if (options.store) return std::filesystem::path(*options.store);
    if (options.headless) return std::nullopt;
    return engine::SqlitePreferenceStore::DefaultPath(settings.organisation, settings.productName);
}

// The player's preferences: the SQLite store, or, when there is no save or
// no file can be had at all, a store in memory (the game still plays;
// nothing is kept).
std::unique_ptr<engine::PreferenceStore> OpenStore(
    const std::optional<std::filesystem::path>& save) {
    if (!save) {
        engine::Log::Info("headless run: progress is kept in memory only (--store FILE keeps it)");
        return std::make_unique<engine::MemoryPreferenceStore>();
    }
    const std::filesystem::path& path = *save;
    std::string error;
    if (auto store = engine::SqlitePreferenceStore::Open(path, &error)) return store;
    engine::Log::Error("progress cannot be saved this time: {}", error);
    return std::make_unique<engine::MemoryPreferenceStore>();
}

// The analytics file of this run: --analytics-log, else the player's own
// (a headless run keeps none unless asked, as with the save); none when the
// settings switch analytics off.
std::shared_ptr<engine::AnalyticsService> AnalyticsFor(const GameOptions& options,
                                                       const GameSettings& settings) {
    if (!settings.analyticsEnabled) return nullptr;
    FileAnalytics::Options file;
    if (options.analyticsLog)
        file.file = *options.analyticsLog;
    else if (!options.headless)
        file.file = FileAnalytics::DefaultPath(settings.productName);
    if (file.file.empty()) return nullptr;
    file.unavailable = settings.analyticsUnavailable;
    return std::make_shared<FileAnalytics>(std::move(file));
}

// The share panel's pictures come from the driver's frames while it runs.
class SharePictures {
  public:
    SharePictures(DesktopSocialSharing* sharing, engine::SdlWindowDriver& driver)
        : m_sharing(sharing) {
        if (m_sharing)
            m_sharing->SetPictureTaker([&driver](const std::string& path, auto done) {
                driver.CaptureNextFrame(path, std::move(done));
            });
    }
    ~SharePictures() {
        if (m_sharing) m_sharing->SetPictureTaker(nullptr);
    }
    SharePictures(const SharePictures&) = delete;
    SharePictures& operator=(const SharePictures&) = delete;

  private:
    DesktopSocialSharing* m_sharing;
};

GameBootOptions BootOptionsFor(const GameOptions& options,
                               const std::optional<std::filesystem::path>& save,
                               const GameSettings& settings) {
    GameBootOptions boot;
    boot.analytics = AnalyticsFor(options, settings);
    // The board lives beside the save, so a run without one (headless, in
    // memory) leaves no board behind either.
    DesktopGameServices::Options services;
    services.file = save ? DesktopGameServices::PathBeside(*save) : ":memory:";
    services.player = DesktopGameServices::LocalUserName();
    services.signInFails = settings.signInFails;
    boot.gameServices = std::make_shared<DesktopGameServices>(std::move(services));
    // Only a player's window schedules a real reminder.
    if (!options.headless) boot.notifications = DesktopNotifications::CreateOrNull();
    // Headless runs (tools, tests) repeat exactly; a player's game draws a
    // fresh sequence unless a seed is asked for.
    boot.seed = options.seed       ? options.seed
                : options.headless ? std::optional<uint64_t>(1)
                                   : std::nullopt;
    // Without a sound device the mixer falls back to silence and says so once.
    if (!options.headless) boot.audio = engine::SdlMixerBackend::CreateOrNull();
    boot.openStore = [save](const GameSettings&) { return OpenStore(save); };
    boot.main.isClearPlayer = options.clearPlayer;
    boot.main.isLogEnabled = options.noLog;
    boot.main.isShowLine = options.showLine;
    boot.main.isUnlockedLevel = options.unlockLevels;
    boot.main.playLevel = options.play;  // none: the home screen
    if (options.levelFile) {
        if (!options.play) boot.main.playLevel = LevelNumberOfFile(*options.levelFile);
        boot.levelFile = *options.levelFile;
    }
    const bool direct =
        options.skipLoading || options.play || options.levelFile || options.headless;
    boot.firstScene = options.gallery ? "Gallery" : direct ? "Main" : "Loading";
    return boot;
}

// An offscreen target of the game's default portrait size, or the window.
bool OpenWindow(engine::SdlWindowDriver& driver, const GameOptions& options) {
    engine::SdlWindowOptions window;
    window.offscreen = options.headless;
    if (!window.offscreen) window.icon = GameIcon::Draw(GameIcon::kWindowSize);
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    } else {
        window.fitToDisplay = true;
    }
    std::string error;
    if (!driver.Open(window, error)) {
        engine::Log::Error("cannot open the game window: {}", error);
        return false;
    }
    return true;
}

// The game's window (or its offscreen picture) with the atlas attached to
// its renderers: what every mode that draws the game needs first.
class ShownGame {
  public:
    explicit ShownGame(GameBoot& game) : m_game(game), m_driver(game.engine()) {}

    bool Open(const GameOptions& options) {
        if (!OpenWindow(m_driver, options)) return false;
        m_picture.emplace(m_game.engine(), m_driver.device());
        if (std::string error; !m_picture->Attach(error)) {
            engine::Log::Error("the picture atlas could not be made: {}", error);
            return false;
        }
        return true;
    }
    engine::SdlWindowDriver& driver() { return m_driver; }

  private:
    GameBoot& m_game;
    engine::SdlWindowDriver m_driver;
    std::optional<GamePicture> m_picture;
};

}  // namespace

int RunGame(const GameOptions& options) {
    engine::Log::SetEnabled(!options.noLog);
    engine::Log::SetDebugEnabled(options.verbose);
    GameAssets assets(options.assetFolder);
    // One game per save: the lock is taken before anything reads the save and
    // held until the game, and with it the store, is gone.
    const std::optional<std::filesystem::path> save = SaveFor(options, assets.settings());
    std::optional<engine::SaveLock> lock;
    if (save) {
        lock.emplace(*save);
        if (lock->IsHeldElsewhere()) {
            std::fprintf(stderr, "Kelvadi is already running: %s\n", lock->Problem().c_str());
            return 1;
        }
        if (!lock->IsHeld()) engine::Log::Warning("the save is not locked: {}", lock->Problem());
    }
    GameBootOptions boot = BootOptionsFor(options, save, assets.settings());
    // The share panel stands in for a social network: it copies to the
    // clipboard and saves its picture at this desk only.
    auto sharing = std::make_shared<DesktopSocialSharing>(std::make_shared<engine::SdlClipboard>());
    boot.sharing = sharing;
    GameBoot game(assets, std::move(boot));
    if (options.shot || options.hint) return RunShotDriver(options, game);
    if (options.script) return RunScript(options, game, sharing.get());
    if (options.headless && !options.screenshot) return RunHeadlessFrames(options, game);
    return RunWindow(options, game, sharing.get());
}

int RunHeadlessFrames(const GameOptions& options, GameBoot& game) {
    engine::HeadlessDriver driver(game.engine());
    engine::Log::Debug("ran {} frames", driver.Run(options.frames.value_or(-1)));
    return 0;
}

int RunWindow(const GameOptions& options, GameBoot& game, DesktopSocialSharing* sharing) {
    ShownGame shown(game);
    if (!shown.Open(options)) return 1;
    engine::SdlWindowDriver& driver = shown.driver();
    const SharePictures pictures(sharing, driver);
    if (options.screenshot) driver.SetScreenshot(*options.screenshot);
    engine::Log::Debug("ran {} frames", driver.Run(options.frames.value_or(-1)));
    if (driver.screenshotState() == engine::SdlWindowDriver::ScreenshotState::Failed) return 1;
    return 0;
}

int RunScript(const GameOptions& options, GameBoot& game, DesktopSocialSharing* sharing) {
    std::ifstream file;
    const bool fromStdin = *options.script == "-";
    if (!fromStdin) {
        file.open(*options.script);
        if (!file) {
            std::fprintf(stderr, "--script: cannot read %s\n", options.script->c_str());
            return 2;
        }
    }
    ScriptRunner runner(game.engine(), fromStdin ? std::cin : file, std::cout, std::cerr);
    // A file is read whole first; standard input line by line, as a tool
    // sends it.
    if (!fromStdin && !runner.ReadAhead()) return runner.status();

    ShownGame shown(game);
    if (!shown.Open(options)) return 1;
    engine::SdlWindowDriver& driver = shown.driver();
    const SharePictures pictures(sharing, driver);
    int64_t frame = 0;  // the index of the coming frame, from 0
    runner.SetScreenshotHooks(
        [&driver, &frame](const std::string& path) { driver.SetScreenshot(path, frame + 1); },
        [&driver]() -> std::string {
            return driver.screenshotState() == engine::SdlWindowDriver::ScreenshotState::Written
                       ? std::string()
                       : "the screenshot was not written (see the log)";
        });
    driver.Run(-1, [&](int64_t index) {
        frame = index;
        if (!runner.BeforeFrame()) game.engine().Quit();
    });
    runner.GameEnded();
    return runner.status();
}

// The results screen's slide-in, with room to spare.
constexpr int64_t kResultsBookedFrames = 90;

int RunShotDriver(const GameOptions& options, GameBoot& game) {
    ShotRequest request;
    request.level = game.mainOptions().playLevel.value_or(1);
    request.angle = options.shot;
    request.pull = options.pull;
    request.releaseAt = options.releaseAt;
    request.timeLimit = options.timeLimit;
    request.frames = options.frames;
    if (options.trace) {
        request.onEvent = [](const GameEvent& event, double time) {
            std::printf("%s\n", TraceLine(event, time).c_str());
        };
    }
    std::string error;
    const std::optional<ShotResult> result = PlayShot(game.engine(), request, error);
    if (!result) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", (options.json ? result->ToJson() : result->ToText()).c_str());
    // The results screen books a win as it comes in: into a save that was
    // given, the run waits for it.
    if (options.store && result->verdict == "win")
        engine::HeadlessDriver(game.engine()).Run(kResultsBookedFrames);
    if (!options.screenshot) return 0;

    // The picture as the shot left it: one more frame, drawn offscreen.
    ShownGame shown(game);
    if (!shown.Open(options)) return 1;
    engine::SdlWindowDriver& driver = shown.driver();
    driver.SetScreenshot(*options.screenshot);
    driver.Run(1);
    return driver.screenshotState() == engine::SdlWindowDriver::ScreenshotState::Written ? 0 : 1;
}

}  // namespace kelvadi
