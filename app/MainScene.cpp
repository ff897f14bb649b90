#include "app/MainScene.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <string>
#include <vector>

#include "content/BGManager.h"
#include "data/GameConst.h"
#include "data/GameLayers.h"
#include "frontend/HomeManager.h"
#include "frontend/LoadManager.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stippler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/NameBinding.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/net/BrowserOpener.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "services/AdsManager.h"
#include "services/DesktopAdNetwork.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"
#include "services/LeaderboardPanel.h"
#include "services/NotificationController.h"
#include "services/SharePanel.h"

namespace kelvadi {

using namespace engine;

namespace {

constexpr float kCameraSize = 8;  // 16 world units tall, 9 wide

RectTransform& Rect(Component& c) {
    return *c.GetComponent<RectTransform>();
}

// Anchors an element to a point of its parent (0..1 each way) and places
// its centre `offset` canvas units from there.
void Anchor(RectTransform& rt, Vec2 anchor, Vec2 offset, Vec2 size) {
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(offset);
    rt.SetSizeDelta(size);
}

BGManager& MakeCamera(Engine& e) {
    GameObject& cam = e.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Color::Hex(0x141826);
    GameObject& bg = e.CreateGameObject("Background");
    auto& sprite = bg.AddComponent<SpriteRenderer>();
    sprite.sprite = "bg_0";
    sprite.size = {9.2f, 16.4f};
    sprite.sortingOrder = -100;
    auto& backgrounds = bg.AddComponent<BGManager>();
    backgrounds.spriteRender = &sprite;
    backgrounds.bg_list = {"bg_0", "bg_1", "bg_2"};
    return backgrounds;
}

// First in its scene, so the service is up before the others start and
// report their screen.
void MakeAnalytics(Engine& e) {
    e.CreateGameObject("Analytics").AddComponent<HandleAnalytics>();
}

void MakeRoot(Engine& e, const MainSceneOptions& options) {
    GameObject& root = e.CreateGameObject("Root");
    root.SetActive(false);
    auto& manager = root.AddComponent<RootManager>();
    manager.isClearPlayer = options.isClearPlayer;
    manager.isLogEnabled = options.isLogEnabled;
    manager.isShowLine = options.isShowLine;
    manager.isUnlockedLevel = options.isUnlockedLevel;
    root.SetActive(true);

    GameObject& soundObject = e.CreateGameObject("Sound");
    soundObject.SetActive(false);
    auto& sound = soundObject.AddComponent<SoundManager>();
    sound._ClipSound = SoundManager::StandardClipTable();
    for (int i = 0; i < 6; ++i) {
        auto& source = e.CreateGameObject("Effect source", &soundObject.transform())
                           .AddComponent<AudioSource>();
        source.playOnAwake = false;
        sound._SoundSource.emplace_back(&source);
    }
    auto& music =
        e.CreateGameObject("Music source", &soundObject.transform()).AddComponent<AudioSource>();
    music.playOnAwake = false;
    music.clip = "music";
    music.loop = true;
    music.volume = 0.6f;
    sound.musicSource = &music;
    soundObject.SetActive(true);

    // The gateway to rewarded video outlives the scene; a later copy (the
    // scene built again) destroys itself on waking and keeps the first.
    if (!AdsManager::InstanceAds) {
        GameObject& adsObject = e.CreateGameObject("Ads");
        adsObject.SetActive(false);
        auto& ads = adsObject.AddComponent<AdsManager>();
        ads.isRemoveAdsTest = options.isRemoveAdsTest;
        ads.UseNetwork(options.makeAdNetwork ? options.makeAdNetwork(e)
                                             : std::make_shared<DesktopAdNetwork>(e));
        adsObject.SetActive(true);
    }
    // The game-services account outlives the scene the same way, so the
    // start-up sign-in happens once per run.
    if (!GPSManager::Instance) e.CreateGameObject("Game services").AddComponent<GPSManager>();
}

const GameObject* LoadPrefab(Engine& e, const char* path) {
    Resources* resources = e.resources();
    if (resources)
        if (auto prefab = resources->LoadTemplate(path)) return *prefab;
    Log::Error("the pooled object {} is missing", path);
    return nullptr;
}

GameManager& MakeGameManager(Engine& e) {
    GameObject& object = e.CreateGameObject("GameManager");
    object.SetActive(false);
    auto& gm = object.AddComponent<GameManager>();
    struct Pool {
        const char* path;
        int amount;
    };
    // Dots: a four-segment path re-renders its dots once per segment.
    for (const Pool& p : {Pool{"Prefabs/Ball", 3}, Pool{"Prefabs/DotLine", 160},
                          Pool{"Prefabs/BallExplosion", 2}, Pool{"Prefabs/StarEffect", 3}}) {
        if (const GameObject* prefab = LoadPrefab(e, p.path)) {
            ObjectPool pool;
            pool.name = prefab->name();
            pool.amountToPool = p.amount;
            pool.objectToPool = const_cast<GameObject*>(prefab);
            pool.shouldExpand = true;
            gm.items.push_back(pool);
        }
    }
    // The touch marker and its drag line.
    GameObject& marker = e.CreateGameObject("Touch marker", &object.transform());
    marker.SetLayer(GameLayers::Effect);
    auto& ring = marker.AddComponent<SpriteRenderer>();
    ring.sprite = "ring";
    ring.size = {0.5f, 0.5f};
    ring.color = Color::White(0.7f);
    ring.sortingOrder = 30;
    gm.objMouseClick = &marker;
    GameObject& lineObject = e.CreateGameObject("Drag line", &object.transform());
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.startColor = line.endColor = Color::White(0.6f);
    line.sortingOrder = 29;
    lineObject.SetActive(false);
    gm.lineRender = &line;
    // The hint marker: an arrow along the slingshot's aim.
    GameObject& hint = e.CreateGameObject("Hint marker");
    GameObject& arrow = e.CreateGameObject("Arrow", &hint.transform());
    arrow.transform().SetLocalPosition({0, 1.2f, 0});
    arrow.transform().SetLocalRotation(90);
    auto& arrowSprite = arrow.AddComponent<SpriteRenderer>();
    arrowSprite.sprite = "arrow";
    arrowSprite.size = {1.4f, 0.7f};
    arrowSprite.color = Color::Hex(0xFFD23F, 0.9f);
    arrowSprite.sortingOrder = 28;
    hint.SetActive(false);
    gm.objHint = &hint;

    GameObject& stippler = e.CreateGameObject("Stippler");
    auto& dots = stippler.AddComponent<Stippler>();
    dots.Size = 1.0f;
    dots.Delta = 0.3f;
    return gm;
}

// The screen files, bottom to top: a later one draws over an earlier one.
constexpr std::array<const char*, 18> kScreenFiles = {
    "Screens/Home",           "Screens/PlayHud",     "Screens/Wheel",
    "Screens/Results",        "Screens/LoseScreen",  "Screens/ToHardHint",
    "Screens/ToHardSkip",     "Screens/PauseGame",   "Screens/Shop",
    "Screens/GetThreeTime",   "Screens/QuitGame",    "Screens/NetwordConnect",
    "Screens/TermsOfServies", "Screens/Leaderboard", "Screens/RewardPopup",
    "Screens/RewardedClip",   "Screens/VoteGame",    "Screens/SharePanel"};

// A copy of the template under `parent`, keeping the template's name: the
// hub finds its pieces by name. A missing or refused file is an error and
// is left out; the hub skips what it lacks.
GameObject* InstantiateNamed(Engine& e, const char* path, Transform& parent) {
    Resources* resources = e.resources();
    if (!resources) return nullptr;
    auto loaded = resources->LoadTemplate(path);
    if (!loaded) {
        Log::Error("{} is left out: {}", path, loaded.errors().front().ToString());
        return nullptr;
    }
    GameObject& copy = e.Instantiate(**loaded, {&parent});
    copy.SetName((*loaded)->name());
    return &copy;
}

// The level map goes into the home screen's map area. It keeps its own
// anchors (the area's top edge): the map places itself from there when it
// starts, 650 below the edge and 1180 tall.
void PlaceLevelMap(Engine& e, const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> areas;
    name_binding::FindAllNamed(roots, "mapArea", areas);
    if (areas.empty()) {
        Log::Error("the home screen has no mapArea: the level map is left out");
        return;
    }
    GameObject* map = InstantiateNamed(e, "Prefabs/LevelMap", areas.front()->transform());
    if (!map) return;
    map->SetName("levelCellManager");
}

std::vector<GameObject*> LoadScreens(Engine& e, Transform& canvas) {
    std::vector<GameObject*> roots;
    for (const char* path : kScreenFiles)
        if (GameObject* screen = InstantiateNamed(e, path, canvas)) roots.push_back(screen);
    if (!roots.empty() && roots.front()->name() == "homeCanvas") PlaceLevelMap(e, roots);
    if (GameObject* toast = InstantiateNamed(e, "Prefabs/Toast", canvas)) roots.push_back(toast);
    return roots;
}

// A field that finds no object of its name is a fault of the screen files;
// the hub skips what it lacks, so the game still starts.
void BindHub(HomeManager& home, GameManager& gm, const std::vector<GameObject*>& roots) {
    std::vector<std::string> missing = BindByName(home, roots);
    if (!missing.empty())
        Log::Error("no screen file has an object named {}", fmt::join(missing, ", "));
    for (const std::string& field : BindByName(gm, roots))
        if (field == "objOverLayCanvas") Log::Error("the play screen has no objOverLayCanvas");
}

}  // namespace

void BuildLoadingScene(Engine& e) {
    GameObject& cam = e.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x141826);
    MakeAnalytics(e);
    UiFactory::CreateEventSystem(e);
    Canvas& canvas = UiFactory::CreateCanvas(e, "Loading canvas");
    Text& title = UiFactory::CreateText(canvas.transform(), "Title", "Kelvadi", 150,
                                        TextAnchor::MiddleCenter, {1000, 240});
    Anchor(Rect(title), {0.5f, 0.5f}, {0, 300}, {1000, 240});
    title.color = Color::Hex(0xFFD23F);
    Slider& bar = UiFactory::CreateSlider(canvas.transform(), "Loading bar", 0, 100, 0, {760, 60});
    Anchor(Rect(bar), {0.5f, 0.5f}, {0, -200}, {760, 60});
    bar.interactable = false;
    // A progress bar, not a control: no handle to drag.
    if (bar.handleRect) bar.handleRect->gameObject().SetActive(false);
    GameObject& loader = e.CreateGameObject("Loader");
    loader.AddComponent<LoadManager>().loadingSlider = &bar;
}

void BuildMainScene(Engine& e, const MainSceneOptions& options) {
    GameLayers::Register();
    MakeAnalytics(e);
    MakeRoot(e, options);
    e.CreateGameObject("Notifications").AddComponent<NotificationController>();
    BGManager& backgrounds = MakeCamera(e);
    GameManager& gm = MakeGameManager(e);

    GameObject& hubObject = e.CreateGameObject("Hub");
    hubObject.SetActive(false);
    auto& home = hubObject.AddComponent<HomeManager>();
    home.m_gameManager = &gm;
    home.bgManager = &backgrounds;
    home.imgSound = {"icon_sound", "icon_sound_off"};
    home.imgMusic = {"icon_music", "icon_music_off"};
    home.imgTarget = {"block_break", "block_impassable"};
    home.autoPlayLevel = options.playLevel.value_or(0);
    home.privacyPolicyUrl = options.privacyPolicyUrl;
    home.termsOfServiceUrl = options.termsOfServiceUrl;
    home.storePagePrefix = options.storePagePrefix;
    home.openAddress = [opener =
                            BrowserOpener(options.browserHosts,
                                          options.openBrowser ? options.openBrowser
                                                              : &BrowserOpener::LaunchXdgOpen)](
                           const std::string& address) { return opener.Open(address); };

    UiFactory::CreateEventSystem(e);
    Canvas& canvas = UiFactory::CreateCanvas(e, "UI canvas", 0);
    const std::vector<GameObject*> roots = LoadScreens(e, canvas.transform());
    BindHub(home, gm, roots);
    SharePanel::Instance = e.FindObjectOfType<SharePanel>(true);
    for (GameObject* screen : roots)
        if (auto* panel = screen->GetComponent<LeaderboardPanel>())
            LeaderboardPanel::InstancePanel = panel;

    hubObject.SetActive(true);
    // The play controller wakes with the scene (its pools fill); the hub's
    // start then puts it away until a level is chosen.
    gm.gameObject().SetActive(true);
}

}  // namespace kelvadi
