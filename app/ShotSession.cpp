#include "app/ShotSession.h"

#include <algorithm>
#include <map>
#include <variant>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "data/DataHint.h"
#include "data/UserEmpty.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfor.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenManager.h"

namespace kelvadi {
namespace {

// Starts the hub again in the Start phase of the next frame, where a fresh
// game's hub starts it.
class HubRestarter final : public engine::Component {
    KV_COMPONENT(HubRestarter)
  public:
    void Start() override {
        if (HomeManager* home = HomeManager::InstanceHome.Get()) home->Start();
        engine().Destroy(gameObject());
    }
};

// A pooled copy no shot has taken, and whose place in the frame's update
// order cannot matter: it is as a fresh game makes it.
bool UntouchedAndUnordered(const engine::GameObject& copy) {
    if (copy.activeSelf()) return false;
    bool untouched = true;
    copy.ForEachInTree_Const([&](const engine::GameObject& o) {
        for (const auto& c : o.components())
            if (c->hasAwoken() || c->OverriddenFrameCallbacks() != 0) untouched = false;
    });
    return untouched;
}

// The pools as a fresh game fills them: none grown, none turned, no copy
// that was taken. Copies never taken stay (most of the trajectory's dots);
// the rest go and are made again from their templates, in the pools' order.
void RefillPools(engine::Engine& engine, GameManager& gm) {
    std::map<std::string, std::vector<engine::GameObject*>, std::less<>> spare;
    std::vector<engine::GameObject*> gone;
    for (auto& [tag, queue] : gm.objPools) {
        std::vector<engine::GameObject*>& spareOfTag = spare[tag];
        queue.ForEach([&](const engine::Ref<engine::GameObject>& r) {
            if (r) (UntouchedAndUnordered(*r) ? spareOfTag : gone).push_back(r.Get());
        });
    }
    gm.objPools.clear();
    // What each pool takes back of its spare copies; the others go too.
    std::map<std::string, size_t, std::less<>> used;
    for (const ObjectPool& item : gm.items) {
        if (!item.objectToPool) continue;
        const std::string& tag = item.objectToPool->tag();
        used[tag] = std::min(spare[tag].size(), used[tag] + static_cast<size_t>(item.amountToPool));
    }
    for (auto& [tag, copies] : spare)
        gone.insert(gone.end(), copies.begin() + static_cast<std::ptrdiff_t>(used[tag]),
                    copies.end());
    // The latest first: each is then found at the back of its parent's list.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) engine.DestroyImmediate(**it);
    std::map<std::string, size_t, std::less<>> next;
    for (const ObjectPool& item : gm.items) {
        if (!item.objectToPool) continue;
        const std::string& tag = item.objectToPool->tag();
        for (int i = 0; i < item.amountToPool; ++i) {
            if (next[tag] < used[tag]) {
                gm.objPools[tag].push_back(spare[tag][next[tag]++]);
            } else {
                gm.AddMoreObjectPooling(*item.objectToPool);
            }
        }
    }
}

}  // namespace

ShotSession::ShotSession(std::filesystem::path levelFile, int level,
                         const std::filesystem::path& assetFolder)
    : ShotSession(std::move(levelFile), level, std::make_shared<GameAssets>(assetFolder)) {}
ShotSession::ShotSession(std::filesystem::path levelFile, int level,
                         std::shared_ptr<GameAssets> assets)
    : m_levelFile(std::move(levelFile)), m_level(level), m_assets(std::move(assets)) {}
ShotSession::ShotSession(std::filesystem::path levelFile, int level,
                         const std::filesystem::path& assetFolder,
                         const std::filesystem::path& hintFile)
    : ShotSession(std::move(levelFile), level, assetFolder) {
    if (!hintFile.empty()) m_assets->MapFile(DataHint::kResourcePath, hintFile);
}
ShotSession::~ShotSession() {
    if (s_keeper == this) ReleaseKeptGame();
}

ShotSession* ShotSession::s_keeper = nullptr;

void ShotSession::ReleaseKeptGame() {
    if (s_keeper) s_keeper->m_kept.reset();
    s_keeper = nullptr;
}

std::optional<ShotResult> ShotSession::Play(
    float angle, float pull, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded) {
    return PlayOne(angle, pull, std::nullopt, error, onLevelLoaded);
}

std::optional<ShotResult> ShotSession::PlayReleasedAt(float angle, float releaseAt,
                                                      std::string& error) {
    return PlayOne(angle, 1, std::nullopt, error, {}, releaseAt);
}

std::optional<ShotResult> ShotSession::PlayAsSkip(float angle, std::string& error) {
    return PlayOne(std::nullopt, 1, angle, error, {});
}

std::optional<ShotResult> ShotSession::PlayHint(
    std::string& error, const std::function<void(engine::Engine&)>& onLevelLoaded) {
    return PlayOne(std::nullopt, 1, std::nullopt, error, onLevelLoaded);
}

std::optional<ShotResult> ShotSession::PlayOne(
    std::optional<float> angle, float pull, std::optional<float> skipAngle, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded, std::optional<float> releaseAt) {
    // A fresh game as the game binary boots it headless: the headless seed,
    // silent sound, a fresh player in memory.
    std::unique_ptr<GameBoot> fresh;
    // Shots share one game, started again for each; a caller that looks at
    // the level may leave things in the game, so it gets a game of its own.
    const bool keep = reuseGame && !onLevelLoaded;
    if (keep && m_kept) {
        if (!RestartKept(error)) {
            ReleaseKeptGame();
            return std::nullopt;
        }
    } else {
        // One game at a time in a process: a kept one goes first.
        ReleaseKeptGame();
        m_assets->MapFile("Levels/Level_" + std::to_string(m_level), m_levelFile);
        GameBootOptions boot;
        boot.main.playLevel = m_level;
        boot.main.isLogEnabled = !engine::Log::IsEnabled();
        fresh = std::make_unique<GameBoot>(*m_assets, std::move(boot));
        if (keep) {
            m_keptRandom = engine::Random::SaveState();
            const auto* store = dynamic_cast<engine::MemoryPreferenceStore*>(&fresh->store());
            m_keptStore = store ? store->GetEntries() : engine::MemoryPreferenceStore::Entries{};
            m_keptHints.reset();
            if (const RootManager* root = RootManager::InstanceRoot.Get())
                m_keptHints = root->dataHint.hintEmpties;
        }
    }
    GameBoot& game = fresh ? *fresh : *m_kept;
    engine::Engine& engine = game.engine();
    if (skipAngle) {
        // The root has read the hint data; this game's copy takes the
        // angle to try (a level new to the data gets a record), the file
        // stays as it is.
        RootManager* root = RootManager::InstanceRoot.Get();
        if (!root) {
            error = "the main scene has no root";
            return std::nullopt;
        }
        auto& records = root->dataHint.hintEmpties;
        if (static_cast<int>(records.size()) < m_level)
            records.resize(static_cast<size_t>(m_level));
        records[static_cast<size_t>(m_level - 1)].ZRotote.assign(1, *skipAngle);
    }
    ShotRequest request;
    request.level = m_level;
    request.angle = angle;
    request.pull = pull;
    request.releaseAt = releaseAt;
    request.timeLimit = timeLimit;
    request.onLevelLoaded = onLevelLoaded;
    auto result = PlayShot(engine, request, error);
    if (keep && fresh) {
        m_kept = std::move(fresh);
        s_keeper = this;
    }
    return result;
}

bool ShotSession::RestartKept(std::string& error) {
    engine::Engine& engine = m_kept->engine();
    GameManager* gm = GameManager::_instance.Get();
    if (!gm) {
        error = "the main scene has no play controller";
        return false;
    }
    if (gm->projectile) gm->projectile->DestroyBall();
    gm->ReturnAllPooled();
    gm->DestroyLevel();
    gm->gameObject().SetActive(false);
    RefillPools(engine, *gm);
    engine.StopAllRoutines();
    engine.tweens().KillAll();
    if (!engine.ResetClockAndPhysics()) {
        error = "bodies outlived the level";
        return false;
    }
    engine::PreferenceStore& store = m_kept->store();
    store.DeleteAll();
    for (const auto& [key, value] : m_keptStore) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    UserEmpty::ResetToInitialValues();
    LevelInfor::Reset_Number_Object();
    // What the skip flow left: the angle it tried in the hint data, the
    // skip still armed (a level that never loaded its ball), the overlay
    // it raised over the play screen.
    gm->isUseSkip = false;
    gm->isUseHint = false;
    if (gm->objOverLayCanvas) gm->objOverLayCanvas->SetActive(false);
    if (RootManager* root = RootManager::InstanceRoot.Get(); root && m_keptHints) {
        auto& records = root->dataHint.hintEmpties;
        records.resize(m_keptHints->size());
        const size_t index = static_cast<size_t>(m_level - 1);
        if (index < records.size()) records[index] = (*m_keptHints)[index];
    }
    // A fresh game's controller loads the first level on waking, and the
    // hub's start throws it away before any of it starts or steps: the
    // controller stays asleep here until the hub wakes it with the level to
    // play. What that throw-away load draws from the random generator is
    // put back below, the bodies it makes never touch the world's contacts.
    engine.CreateGameObject("Hub restarter").AddComponent<HubRestarter>();
    engine::Random::RestoreState(m_keptRandom);
    return true;
}

}  // namespace kelvadi
