/*
 * Turns the running game into one JSON object by reading the active scene, the hub and play
 * controller singletons, the current player's values and the preference store. Capture gathers the
 * fields and calls ScreenName and Verdict for the two that need a decision. Missing singletons or
 * a missing store give fallback values, so a report can be taken before the game is fully built.
 */
#include "app/GameStateReport.h"

#include <cctype>
#include <vector>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/DialogManager.h"
#include "frontend/HomeManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/WheelSlotsMachine.h"
#include "rewards/WinnerManager.h"

namespace kelvadi {

// The first match wins, so the order is the priority: with both the results and the wheel showing,
// the answer is "results". Scenes other than Loading and Main give their own name in lower case,
// so "Gallery" becomes "gallery".
std::string GameStateReport::ScreenName(const engine::Engine& engine) {
    const std::string& scene = engine.activeSceneName();
    if (scene == "Loading") return "loading";
    if (scene != "Main") {
        std::string lower = scene;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    const HomeManager* home = HomeManager::InstanceHome.Get();
    // Until the hub has seen its first frame nothing of the game shows.
    if (!home || !home->hasStarted()) return "loading";
    auto shown = [](const engine::Component* c) {
        return c && c->gameObject().activeInHierarchy();
    };
    // The results screen stays active, faded out, while the shop opened
    // from it shows.
    if (const WinnerManager* results = home->wellPlayer.Get(); shown(results)) {
        const auto* group = results->GetComponent<engine::CanvasGroup>();
        // Without a CanvasGroup the screen counts as visible. At alpha 0 the code falls through to
        // the checks below, so a faded-out results screen can still end as "play" or "home".
        if (!group || group->alpha > 0) return "results";
    }
    if (shown(home->slotsMachine.Get())) return "wheel";
    if (shown(home->loseScene.Get()) || shown(home->toHardHint.Get()) ||
        shown(home->toHardSkip.Get()))
        return "lose";
    return home->type_game == HomeManager::TYPE_GAME::GAME ? "play" : "home";
}

std::string GameStateReport::Verdict() {
    const GameManager* gm = GameManager::_instance.Get();
    if (!gm) return "none";
    switch (gm->myStateGame) {
        case StateGame::Win:
            return "win";
        case StateGame::Lose:
            return "lose";
        default:
            return "none";
    }
}

nlohmann::ordered_json GameStateReport::Capture(const engine::Engine& engine) {
    nlohmann::ordered_json j;
    j["screen"] = ScreenName(engine);
    j["levelSelect"] = UserEmpty::levelSelect;
    // Tested once, so that none of the stored counters is read without a store. The fallbacks are
    // 0, except "unlocked", which is 1.
    const bool stored = UtilsGame::store() != nullptr;
    j["level_stars"] = stored ? UtilsGame::GetStarForLevel(UserEmpty::levelSelect) : 0;
    j["unlocked"] = stored ? UtilsGame::GetLevelAllUnlocked() : 1;
    j["stars_total"] = stored ? UtilsGame::GetStarAllLevel() : 0;
    j["points"] = stored ? UtilsGame::getUserPoint() : 0;
    j["hints"] = stored ? UtilsGame::getHint() : 0;
    j["skips"] = stored ? UtilsGame::getSkip() : 0;
    j["skin"] = std::string(UserEmpty::TypeName(UserEmpty::type));
    // A dialog is open while its panel is shown; the panels carry the
    // names the game's code gives them.
    std::vector<DialogManager*> dialogs;
    engine.FindObjectsOfType(dialogs);
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const DialogManager* d : dialogs) names.push_back(d->gameObject().name());
    j["dialogs"] = std::move(names);
    j["verdict"] = Verdict();
    // The lucky wheel's state (0 idle, 2 turning, 3 stopped) and the spins
    // taken since installation.
    if (const HomeManager* home = HomeManager::InstanceHome.Get()) {
        // The "wheel" key is left out when there is no hub or no wheel, so a reader must not count
        // on it.
        if (const WheelSlotsMachine* wheel = home->slotsMachine.Get()) {
            j["wheel"] = {{"type_Wheel", static_cast<int>(wheel->type_Wheel)},
                          {"countspin", stored ? UtilsGame::getWheelSpin() : wheel->countspin}};
        }
    }
    return j;
}

}  // namespace kelvadi
