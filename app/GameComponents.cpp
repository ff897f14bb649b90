/*
 * Fills a component registry with the engine's component types and then the game's own, one
 * Register call for each game type. The function runs straight through, with no condition and no
 * result, so a caller gets the whole set from one call. It keeps nothing itself: the registry
 * belongs to the caller and comes in by reference. The types are template arguments, so their
 * headers have to be included above.
 */
#include "app/GameComponents.h"

#include "content/AnimationGift.h"
#include "content/BGManager.h"
#include "content/CheckedSound.h"
#include "content/DisableParticleOncomplete.h"
#include "content/DisableWhenCompleteAnim.h"
#include "content/ItemBoxController.h"
#include "content/ItemController.h"
#include "content/TutorailManager.h"
#include "content/TutorialController.h"
#include "content/TutorialDragAndrop.h"
#include "frontend/DialogManager.h"
#include "frontend/LoadManager.h"
#include "frontend/LoseSceneManager.h"
#include "frontend/RateManager.h"
#include "frontend/ReofferOnOpen.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "frontend/TextRunManager.h"
#include "frontend/ToastManager.h"
#include "gameplay/BallController.h"
#include "gameplay/DrawLineDot.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/ProjectileDragging.h"
#include "gameplay/Stippler.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelCellHeader.h"
#include "levelmap/LevelCellManager.h"
#include "levelmap/LevelCellRow.h"
#include "platform/engine/EngineComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "rewards/RewardManager.h"
#include "rewards/ScrollSnapShop.h"
#include "rewards/SkillEmpty.h"
#include "rewards/SkinManager.h"
#include "rewards/TryFreeManager.h"
#include "rewards/WheelSlotsMachine.h"
#include "rewards/WinnerManager.h"
#include "services/AdsManager.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"
#include "services/LeaderboardPanel.h"
#include "services/NotificationController.h"
#include "services/RewardedClip.h"
#include "services/SharePanel.h"

namespace kelvadi {

// A game component that a level or prefab file is to use needs its own line here as well as its
// include. HomeManager is not in the list: BuildMainScene adds it to the hub object in code.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<LevelController>();
    registry.Register<ProjectileDragging>();
    registry.Register<BallController>();
    registry.Register<Stippler>();
    registry.Register<DrawLineDot>();
    registry.Register<GameManager>();
    registry.Register<RootManager>();
    registry.Register<SoundManager>();
    registry.Register<AdsManager>();
    registry.Register<RewardedClip>();
    registry.Register<HandleAnalytics>();
    registry.Register<NotificationController>();
    registry.Register<RewardManager>();
    registry.Register<LoadManager>();
    registry.Register<DialogManager>();
    registry.Register<RateManager>();
    // BuildMainScene does not create this panel. It searches for one after the screen files are
    // loaded, so it relies on those files to bring it.
    registry.Register<SharePanel>();
    registry.Register<ToastManager>();
    registry.Register<TextRunManager>();
    registry.Register<ItemController>();
    registry.Register<ItemBoxController>();
    registry.Register<BGManager>();
    registry.Register<DisableParticleOncomplete>();
    registry.Register<DisableWhenCompleteAnim>();
    registry.Register<CheckedSound>();
    registry.Register<AnimationGift>();
    // TutorailManager and the TutorialController below are two separate types despite the
    // near-identical spelling, so neither line replaces the other.
    registry.Register<TutorailManager>();
    registry.Register<TutorialController>();
    registry.Register<TutorialDragAndrop>();
    registry.Register<LevelCellManager>();
    registry.Register<LevelCell>();
    registry.Register<LevelCellHeader>();
    registry.Register<LevelCellRow>();
    registry.Register<WinnerManager>();
    registry.Register<TryFreeManager>();
    registry.Register<WheelSlotsMachine>();
    registry.Register<SkinManager>();
    registry.Register<SkillEmpty>();
    registry.Register<ScrollSnapShop>();
    registry.Register<LoseSceneManager>();
    registry.Register<ReofferOnOpen>();
    registry.Register<GPSManager>();
    // The main scene looks for this panel on the root object of each loaded screen and stores what
    // it finds as InstancePanel.
    registry.Register<LeaderboardPanel>();
}

}  // namespace kelvadi
