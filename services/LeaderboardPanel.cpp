/*
 * Fills the leaderboard panel from a ranked list and the local player's history, then opens it if
 * it is not already showing. The rows and the three text lists are matched by index, and missing
 * objects are skipped, so a partly wired scene still shows what it has. Entries beyond the last
 * row are not shown.
 */
#include "services/LeaderboardPanel.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScreenStack.h"

namespace kelvadi {

using namespace engine;

void LeaderboardPanel::ShowBoard(const std::vector<ScoreBoardEntry>& best,
                                 const std::string& player,
                                 const std::vector<ScoreBoardEntry>& history) {
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].Get();
        if (!row) continue;
        const bool used = i < best.size();
        row->SetActive(used);
        if (!used) continue;
        const ScoreBoardEntry& entry = best[i];
        // Ranks start at 1 and are padded to two digits: index 0 gives "01", index 11 gives "12".
        if (i < txt_rank.size() && txt_rank[i]) txt_rank[i]->text = fmt::format("{:02}", i + 1);
        if (i < txt_name.size() && txt_name[i]) txt_name[i]->text = entry.player;
        if (i < txt_score.size() && txt_score[i])
            txt_score[i]->text = fmt::format("{:02}", entry.score);
        if (auto* image = row->GetComponent<UiImage>())
            image->color = entry.player == player ? colorMine : colorRow;
    }
    if (txt_empty) txt_empty->gameObject().SetActive(best.empty());
    if (txt_mine) {
        if (history.empty()) {
            txt_mine->text = fmt::format("{}: no score yet", player);
        } else {
            long long top = 0;
            for (const ScoreBoardEntry& e : history) top = std::max(top, e.score);
            // A score is reported after each win.
            const size_t wins = history.size();
            // history is not empty in this branch, so back() is valid. The date is cut to its
            // first ten characters, and a shorter one is shown whole.
            txt_mine->text =
                fmt::format("{}: best {:02} stars, {} win{}, last {}", player, top, wins,
                            wins == 1 ? "" : "s", history.back().date.substr(0, 10));
        }
    }
    // An open panel has just been refreshed in place; pushing it again would put the same screen
    // on the stack twice.
    if (gameObject().activeSelf()) return;
    if (!engine().screens().Push(gameObject()))
        Log::Warning("the leaderboard cannot open while the screens are changing");
}

}  // namespace kelvadi
