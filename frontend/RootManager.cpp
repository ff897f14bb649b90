/*
 * Sets up the object that outlives scene changes and carries share requests to the outside
 * service. UseSharing has to come before Awake for the service to be started there; its start-up
 * answer then goes through SetInit to OnInitComplete. SocialShare stores a pair of actions under a
 * serial number, and HandleResult uses up that pair through RunOnce.
 */
#include "frontend/RootManager.h"

#include "data/UtilsGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

using namespace engine;

namespace {
// Kept outside the class instance so that they can be set before a root exists.
std::shared_ptr<SocialSharing> gSharing;
RootManager::ShareContent gShareContent;

// Runs `action` once. A share has one outcome: both actions are cleared
// first, so a late second answer to it runs nothing.
void RunOnce(std::function<void()>& action, std::function<void()>& other) {
    // Moved to a local before the members are cleared, because the action may itself start a new
    // share: clearing after the call would wipe that share's actions.
    std::function<void()> run = std::move(action);
    action = nullptr;
    other = nullptr;
    if (run) run();
}
}  // namespace

void RootManager::UseSharing(std::shared_ptr<SocialSharing> sharing, ShareContent content) {
    gSharing = std::move(sharing);
    gShareContent = std::move(content);
}

void RootManager::Awake() {
    // Only the registered root applies its switches: a second root must not
    // clear the player's progress on its way out.
    if (InstanceRoot && InstanceRoot.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    if (isLogEnabled) Log::SetEnabled(false);
    if (isClearPlayer) {
        if (PreferenceStore* store = UtilsGame::store()) {
            store->DeleteAll();
            store->Flush();
        }
    }
    InstanceRoot = this;
    engine().DontDestroyOnLoad(gameObject());
    LoadData();
    if (gSharing && !gSharing->IsInitialized()) {
        // The answer may come after this root is gone; the check on the reference then drops it.
        const Ref<RootManager> self(this);
        gSharing->Init(
            [self] {
                if (self) self->SetInit();
            },
            [](bool shown) { Log::Debug("the share service is {}", shown ? "shown" : "hidden"); });
    }
}

void RootManager::SetInit() {
    if (gSharing && gSharing->IsLoggedIn())
        OnInitComplete();
    else
        Log::Debug("the share service is up; nobody is logged in to it");
}

void RootManager::OnInitComplete() {
    if (gSharing && gSharing->IsInitialized())
        gSharing->ActivateApp();
    else
        Log::Debug("the share service failed to start");
}

void RootManager::SocialShare(std::function<void()> onComplete, std::function<void()> onFailed) {
    onConnectedShare = std::move(onComplete);
    onFailedShare = std::move(onFailed);
    // With share 1 still waiting, a second share raises shareSerial to 2, so the late answer
    // carrying 1 fails the comparison below.
    const int serial = ++shareSerial;
    if (!gSharing) {
        Log::Debug("sharing is not available here");
        // Here the failure action runs before SocialShare returns, not later as with an answer
        // from the service.
        RunOnce(onFailedShare, onConnectedShare);
        return;
    }
    const Ref<RootManager> self(this);
    gSharing->ShareLink({.link = gShareContent.link,
                         .title = gShareContent.title,
                         .description = kShareDescription,
                         .pictureLink = gShareContent.pictureLink},
                        [self, serial](const std::optional<ShareResult>& result) {
                            if (self && self->shareSerial == serial) self->HandleResult(result);
                        });
}

void RootManager::HandleResult(const std::optional<ShareResult>& result) {
    // No result leaves both actions stored until an answer uses them or the next share replaces
    // them; the empty raw text below does the same.
    if (!result) return;
    if (!result->error.empty()) {
        Log::Debug("the share failed: {}", result->error);
        RunOnce(onFailedShare, onConnectedShare);
    } else if (result->cancelled) {
        Log::Debug("the share was cancelled");
        RunOnce(onFailedShare, onConnectedShare);
    } else if (result->rawResult.empty()) {
        Log::Debug("the share came back empty");
    } else {
        HandleAnalytics::LogEventWithString(kShareEvent);
        Log::Debug("the share completed: {}", result->rawResult);
        RunOnce(onConnectedShare, onFailedShare);
    }
}

void RootManager::LoadData() {
    const Resources* resources = engine().resources();
    if (!resources) {
        Log::Error("RootManager: no resources to load the hint data and the skin catalogue from");
        return;
    }
    // The two assets load independently, so a broken one does not keep the other from being read.
    if (auto hints = DataHint::Load(*resources))
        dataHint = std::move(hints.value());
    else
        for (const LoadError& e : hints.errors()) Log::Error("{}", e);
    if (auto skins = SkillData::Load(*resources))
        skillData = std::move(skins.value());
    else
        for (const LoadError& e : skins.errors()) Log::Error("{}", e);
}

}  // namespace kelvadi
