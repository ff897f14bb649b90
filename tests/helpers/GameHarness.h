#pragma once
// One headless game for scenario tests, driven as a player drives it: the
// real "Main" scene over the shipped assets, a fresh preference store, the
// silent audio backend, and a pointer fed in world coordinates.
//
//   GameHarness game({.playLevel = 5});
//   game.DragAndRelease(game.Rest(), game.Rest() + Vec2{0, -2});  // shoots up
//   EXPECT_EQ(game.HudZuna(), "01/03");
//
// Every static single instance and the current player are cleared when a
// harness is made and again when it goes, so tests do not leak into each
// other. A level written in the test (LevelJson) is mapped over
// "Levels/Level_<n>" before the scene is built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GameComponents.h"
#include "app/GameStateReport.h"
#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "art/ClipSynth.h"
#include "data/GameLayers.h"
#include "data/GameSettings.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfor.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/net/BrowserOpener.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/RectTransform.h"

namespace testing_helpers {

using engine::Vec2;
using engine::Vec3;

struct HarnessOptions {
    int playLevel = 1;
    // Start as a game started without --play does: on the home screen with
    // the highest unlocked level selected (with no home screen, straight
    // into that level); playLevel is then ignored.
    bool withoutPlay = false;
    // A level written in the test, played as level `playLevel`.
    std::string levelJson{};
    // The root's development switches.
    bool isClearPlayer = false;
    bool isLogEnabled = false;
    bool isShowLine = false;
    bool isUnlockedLevel = false;
    // The player's saved values before the game starts (a player with
    // progress, an equipped skin, ...).
    engine::MemoryPreferenceStore::Entries storeEntries{};
    // Keep the preferences in this SQLite file instead of in memory.
    std::filesystem::path sqliteFile{};
    // Or in the store this makes (a store that fails, say).
    std::function<std::unique_ptr<engine::PreferenceStore>()> openStore{};
    // "Main", or "Loading" to start with the loading bar.
    std::string firstScene = "Main";
    // Files written in the test, mapped over these resource paths
    // ("Screens/Home" -> its JSON) before the scene is built.
    std::map<std::string, std::string> files{};
    // Where the outside pages go; none: nowhere (and false).
    engine::BrowserOpener::Launcher openBrowser{};
    // Where analytics reports and the reminder go; none: analytics off, no
    // reminder service.
    std::shared_ptr<engine::AnalyticsService> analytics{};
    std::shared_ptr<engine::LocalNotifications> notifications{};
    std::shared_ptr<engine::SocialSharing> sharing{};
    // Sign-in and the leaderboard; none: nobody is ever signed in.
    std::shared_ptr<engine::GameServices> gameServices{};
    // Frames run before the constructor returns: the hub starts the level
    // and the slingshot loads its first ball.
    int warmUpFrames = 2;
    // The rewarded-video test mode, and the ad network the game talks to
    // (none: the desktop's own clip).
    bool isRemoveAdsTest = false;
    std::shared_ptr<engine::AdNetwork> adNetwork{};
};

// A small level: the slingshot rig (rest point, aim point and holder pivot
// at `slingshot`), a "Ground" exit across the bottom, and whatever objects
// the test adds (their JSON as in docs/object-files.md).
struct LevelSpec {
    int numberBall = 1;
    // The LevelController's ballOutTime; none: the file leaves it out.
    std::optional<float> ballOutTime{};
    float speed = 14;
    Vec2 slingshot{0, -5};
    // Walls left, right and top, so only the exit ends a ball.
    bool walls = true;
    std::vector<nlohmann::json> objects{};
};

// A static wall: tagged "Item" on the layer "Item", as the ball and the
// preview's rays see it.
inline nlohmann::json WallJson(const std::string& name, Vec2 position, Vec2 size,
                               float rotation = 0) {
    return {{"name", name},
            {"tag", "Item"},
            {"layer", "Item"},
            {"position", {position.x, position.y}},
            {"rotation", rotation},
            {"components",
             {{{"type", "BoxCollider2D"},
               {"size", {size.x, size.y}},
               {"friction", 0},
               {"bounciness", 1}}}}};
}

inline std::string LevelJson(const LevelSpec& desc) {
    using nlohmann::json;
    json children = json::array();
    if (desc.walls) {
        children.push_back(WallJson("Wall left", {-4.5f, 0}, {0.4f, 16}));
        children.push_back(WallJson("Wall right", {4.5f, 0}, {0.4f, 16}));
        children.push_back(WallJson("Roof", {0, 7.5f}, {9.4f, 0.4f}));
    }
    children.push_back(
        {{"name", "Exit"},
         {"tag", "Ground"},
         {"layer", "Ground"},
         {"position", {0, -8.6}},
         {"components", {{{"type", "BoxCollider2D"}, {"size", {12, 1.2}}, {"isTrigger", true}}}}});
    for (const json& o : desc.objects) children.push_back(o);
    json pouch = {{"id", "pouch"},
                  {"name", "Pouch"},
                  {"components",
                   {{{"type", "ProjectileDragging"},
                     {"catapultLineFront", "bandFront"},
                     {"catapultLineBack", "bandBack"},
                     {"catapultCenter", "aim"},
                     {"m_spring", "spring"},
                     {"spring_1", "spring1"},
                     {"spring_2", "spring2"},
                     {"speed", desc.speed},
                     {"m_linerender", "line"},
                     {"layerItem", {"Item"}},
                     {"parrentTrn", "rest"}}}},
                  {"children",
                   {{{"id", "spring1"}, {"name", "Spring 1"}, {"position", {-0.16, 0}}},
                    {{"id", "spring2"}, {"name", "Spring 2"}, {"position", {0.16, 0}}}}}};
    auto band = [](const char* id, float x) {
        return json{{"id", id},
                    {"name", id},
                    {"position", {x, 0}},
                    {"components", {{{"type", "LineRenderer"}, {"positions", {{0, 0}, {0, 0}}}}}}};
    };
    json slingshot = {{"name", "Slingshot"},
                      {"position", {desc.slingshot.x, desc.slingshot.y}},
                      {"children",
                       {{{"id", "rest"},
                         {"name", "Rig"},
                         {"children", {band("bandFront", -0.28f), band("bandBack", 0.28f)}}},
                        {{"id", "aim"}, {"name", "Aim"}},
                        {{"id", "spring"}, {"name", "Hint spot"}},
                        {{"id", "line"},
                         {"name", "Preview line"},
                         {"components", {{{"type", "LineRenderer"}, {"enabled", false}}}}},
                        {{"id", "holder"}, {"name", "Holder"}, {"children", {pouch}}}}}};
    children.push_back(slingshot);
    json controller = {{"type", "LevelController"}, {"numberBall", desc.numberBall}};
    if (desc.ballOutTime) controller["ballOutTime"] = *desc.ballOutTime;
    json level = {{"version", 1},
                  {"root",
                   {{"name", "Level_test"},
                    {"components", json::array({controller})},
                    {"children", children}}}};
    return level.dump(1);
}

// A level with one breakable target at `target` and `balls` balls.
inline std::string OneTargetLevel(int balls = 1, Vec2 target = {0, 3}) {
    const nlohmann::json block = {
        {"name", "Target"},
        {"tag", "Item"},
        {"layer", "Item"},
        {"position", {target.x, target.y}},
        {"components",
         {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}},
          {{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"friction", 0}, {"bounciness", 1}},
          {{"type", "SpriteRenderer"}, {"sprite", "box"}},
          {{"type", "ItemController"}, {"m_Type_Object", "BLOCK_DESTROY"}},
          {{"type", "ItemBoxController"}}}}};
    return LevelJson({.numberBall = balls, .objects = {block}});
}

// A path of its own under the test's temporary folder (nothing there yet).
inline std::filesystem::path TempPath(const std::string& stem, const std::string& extension) {
    static std::atomic<int> counter{0};
    return std::filesystem::path(::testing::TempDir()) /
           ("kelvadi-" + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
            extension);
}

inline std::filesystem::path WriteTempFile(const std::string& stem, const std::string& contents) {
    const std::filesystem::path file = TempPath(stem, ".json");
    std::ofstream(file) << contents;
    return file;
}

class GameHarness {
  public:
    explicit GameHarness(HarnessOptions options = {}) : m_options(std::move(options)) {
        engine::Log::SetEnabled(true);
        engine::Log::SetDebugEnabled(false);
        kelvadi::GameBootOptions boot;
        auto audio = std::make_unique<engine::NullAudioBackend>();
        m_audio = audio.get();
        boot.audio = std::move(audio);
        if (!m_options.sqliteFile.empty()) {
            boot.openStore = [file = m_options.sqliteFile](const kelvadi::GameSettings&) {
                std::string error;
                std::unique_ptr<engine::PreferenceStore> store =
                    engine::SqlitePreferenceStore::Open(file, &error);
                if (!store) ADD_FAILURE() << error;
                return store;
            };
        }
        if (m_options.openStore)
            boot.openStore = [make = m_options.openStore](const kelvadi::GameSettings&) {
                return make();
            };
        boot.storeEntries = m_options.storeEntries;
        boot.main = MainOptions();
        boot.isRemoveAdsTest = m_options.isRemoveAdsTest;
        boot.screenSize = std::pair{540, 960};
        boot.firstScene = m_options.firstScene;
        boot.analytics = m_options.analytics;
        boot.notifications = m_options.notifications;
        boot.sharing = m_options.sharing;
        boot.gameServices = m_options.gameServices;
        if (!m_options.levelJson.empty())
            boot.levelFile = WriteLevel(m_options.playLevel, m_options.levelJson);
        for (const auto& [path, contents] : m_options.files) {
            std::string stem = path;
            std::replace(stem.begin(), stem.end(), '/', '-');
            resources().MapFile(path, WriteTempFile(stem, contents));
        }
        m_game = std::make_unique<kelvadi::GameBoot>(m_assets, std::move(boot));
        RunFrames(m_options.warmUpFrames);
    }

    ~GameHarness() {
        m_game.reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetDebugEnabled(false);
    }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The scene "Main" as this harness builds it (a test may register a
    // variant, say a second root with other switches, and load it again).
    kelvadi::MainSceneOptions MainOptions() const {
        kelvadi::MainSceneOptions main;
        main.isClearPlayer = m_options.isClearPlayer;
        main.isLogEnabled = m_options.isLogEnabled;
        main.isShowLine = m_options.isShowLine;
        main.isUnlockedLevel = m_options.isUnlockedLevel;
        main.playLevel =
            m_options.withoutPlay ? std::nullopt : std::optional<int>(m_options.playLevel);
        if (m_options.adNetwork)
            main.makeAdNetwork = [network = m_options.adNetwork](engine::Engine&) {
                return network;
            };
        main.openBrowser =
            m_options.openBrowser
                ? m_options.openBrowser
                : engine::BrowserOpener::Launcher([](const std::string&) { return false; });
        return main;
    }
    void RegisterMainScene(const kelvadi::MainSceneOptions& main) {
        engine().RegisterScene("Main",
                               [main](engine::Engine& e) { kelvadi::BuildMainScene(e, main); });
    }

    // Plays `json` as level n from now on (the next load reads it). The
    // level's root is named after its number, as the shipped files are.
    void MapLevel(int n, const std::string& json) { MapLevelFile(n, WriteLevel(n, json)); }
    void MapLevelFile(int n, const std::filesystem::path& file) {
        resources().MapFile("Levels/Level_" + std::to_string(n), file);
    }

    // Time ----------------------------------------------------------------
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame(engine::HeadlessDriver::kFrameTime);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Runs until `done` holds (checked before each frame); false if it never
    // did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    // The pointer, in world coordinates; each call injects the event and
    // runs one frame.
    Vec2 WorldToScreen(Vec2 world) const {
        const engine::Camera* camera = engine().mainCamera();
        return camera ? camera->WorldToScreenPoint({world.x, world.y, 0}) : world;
    }
    void PressAt(Vec2 world) { PressScreen(WorldToScreen(world)); }
    void MoveTo(Vec2 world) {
        engine().input().OnPointerMove(WorldToScreen(world));
        RunFrames(1);
    }
    void ReleaseAt(Vec2 world) { ReleaseScreen(WorldToScreen(world)); }
    void PressScreen(Vec2 screen) {
        engine().input().OnPointerDown(screen);
        RunFrames(1);
    }
    void ReleaseScreen(Vec2 screen) {
        engine().input().OnPointerUp(screen);
        RunFrames(1);
    }
    // Press at `from`, move to `to` over `frames` frames, release there.
    void DragAndRelease(Vec2 from, Vec2 to, int frames = 6) {
        PressAt(from);
        for (int i = 1; i <= frames; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
        ReleaseAt(to);
    }
    // A player's shot: press on the rest point, pull `pull` units away from
    // `direction` and let go (the pouch stops one unit out). Keep the finger
    // on the screen: the camera shows x in [-4.5, 4.5], y in [-8, 8].
    void ShootToward(Vec2 direction, float pull = 2) {
        const Vec2 rest = Rest();
        DragAndRelease(rest, rest - direction.Normalized() * pull);
    }
    // The screen point of a UI control's centre.
    static Vec2 ScreenOf(const engine::RectTransform& control) {
        return control.LocalToScreen({0, 0});
    }

    // The game -------------------------------------------------------------
    engine::Engine& engine() { return m_game->engine(); }
    const engine::Engine& engine() const { return m_game->engine(); }
    engine::Resources& resources() { return m_assets.resources(); }
    engine::PreferenceStore& store() { return m_game->store(); }
    const std::string& appId() const { return m_assets.settings().applicationIdentifier; }
    engine::NullAudioBackend& audio() { return *m_audio; }

    kelvadi::GameManager* gm() const { return kelvadi::GameManager::_instance.Get(); }
    kelvadi::HomeManager* home() const { return kelvadi::HomeManager::InstanceHome.Get(); }
    kelvadi::RootManager* root() const { return kelvadi::RootManager::InstanceRoot.Get(); }
    kelvadi::SoundManager* sound() const { return kelvadi::SoundManager::Instance.Get(); }
    // The loaded level's slingshot. With no level loaded it throws, so that
    // the test fails there instead of crashing.
    kelvadi::ProjectileDragging* sling() const {
        kelvadi::GameManager* g = gm();
        kelvadi::ProjectileDragging* p = g ? g->projectile.Get() : nullptr;
        if (!p) throw std::runtime_error("no slingshot: no level is loaded");
        return p;
    }
    bool hasLevel() const { return gm() && gm()->projectile; }
    // The ball waiting in the slingshot, or nullptr.
    kelvadi::BallController* loadedBall() const {
        return hasLevel() ? gm()->projectile->ballController.Get() : nullptr;
    }
    // The slingshot's rest point (also its aim point in every shipped level).
    Vec2 Rest() const {
        kelvadi::ProjectileDragging* p = sling();
        return p->parrentTrn ? p->parrentTrn->position().XY() : Vec2{};
    }

    int ActiveBalls() const { return engine().CountActiveWithTag("Ball"); }
    // One more ball from the pool, as an extra-ball pick-up releases it.
    kelvadi::BallController& LaunchExtraBall(Vec2 position, Vec2 direction, float speed) {
        engine::GameObject* ball = gm()->GetPooledObject("Ball");
        if (!ball) throw std::runtime_error("the pool gave no ball");
        ball->SetActive(true);
        ball->transform().SetPosition({position.x, position.y, 0});
        auto* controller = ball->GetComponent<kelvadi::BallController>();
        const Vec2 d = direction.Normalized();
        controller->Shoot({d.x, d.y, 0}, speed);
        return *controller;
    }
    // A static wall in the live scene, tagged and layered "Item" as level
    // walls are.
    engine::GameObject& AddWall(Vec2 position, Vec2 size, float rotation = 0) {
        engine::GameObject& wall = engine().CreateGameObject("Test wall");
        wall.SetTag("Item");
        wall.SetLayer(kelvadi::GameLayers::Item);
        wall.transform().SetPosition({position.x, position.y, 0});
        wall.transform().SetRotation(rotation);
        auto& box = wall.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        box.friction = 0;
        box.bounciness = 1;
        return wall;
    }

    // The UI -----------------------------------------------------------------
    // The first object of that name, active or not (nullptr: none).
    engine::GameObject* Named(std::string_view name) const {
        engine::GameObject* found = nullptr;
        engine().ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    // The first active object of that name that carries T.
    template <typename T>
    T* ShownNamed(std::string_view name) const {
        T* found = nullptr;
        engine().ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name && o.activeInHierarchy()) found = o.GetComponent<T>();
        });
        return found;
    }
    // A tap on the shown control of that name, where the player's finger
    // would go: false when there is none.
    bool Tap(std::string_view name) {
        auto* rect = ShownNamed<engine::RectTransform>(name);
        if (!rect) return false;
        const Vec2 at = ScreenOf(*rect);
        PressScreen(at);
        ReleaseScreen(at);
        return true;
    }

    // "home", "play", "results", "lose", as the automation driver says.
    std::string ScreenShown() const { return kelvadi::GameStateReport::ScreenName(engine()); }

    std::string HudZuna() const {
        return home() && home()->txt_Zuna ? home()->txt_Zuna->text : "<none>";
    }
    std::string HudTagert() const {
        return home() && home()->txt_tagert ? home()->txt_tagert->text : "<none>";
    }
    std::string HudLevel() const {
        return home() && home()->txt_levelPlay ? home()->txt_levelPlay->text : "<none>";
    }

    // The clip of a sound index, as the game's clip table names it.
    static std::string ClipOf(int soundIndex) {
        return kelvadi::SoundManager::StandardClipTable().at(static_cast<size_t>(soundIndex));
    }
    int PlayCount(int soundIndex) const { return m_audio->PlayCount(ClipOf(soundIndex)); }
    // Sound indices of the one-shots played since the last ClearSounds.
    std::vector<int> SoundsPlayed() const {
        const auto table = kelvadi::SoundManager::StandardClipTable();
        std::vector<int> out;
        for (const auto& e : m_audio->events()) {
            if (e.action != engine::NullAudioBackend::Action::OneShot) continue;
            for (size_t i = 0; i < table.size(); ++i)
                if (table[i] == e.clip) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    void ClearSounds() { m_audio->ClearEvents(); }

  private:
    // `json` as level n's file, its root named after its number as the
    // shipped files are.
    static std::filesystem::path WriteLevel(int n, const std::string& json) {
        nlohmann::json level = nlohmann::json::parse(json);
        level["root"]["name"] = "Level_" + std::to_string(n);
        return WriteTempFile("Level_" + std::to_string(n), level.dump(1));
    }

    HarnessOptions m_options;
    kelvadi::GameAssets m_assets{KELVADI_ASSET_DIR};
    engine::NullAudioBackend* m_audio = nullptr;
    std::unique_ptr<kelvadi::GameBoot> m_game;
};

}  // namespace testing_helpers
