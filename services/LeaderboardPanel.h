#pragma once
// The desktop's own leaderboard screen: the best scores of one board, one
// row per player, the local player's row picked out, and below them the
// local player's best with the number of reports and the last one's date.
// The desktop game services open it (InstancePanel, set when the scene is
// built); its close button closes it like any dialog.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gameservices/ScoreBoard.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

class LeaderboardPanel final : public engine::Component {
    KV_COMPONENT(LeaderboardPanel)

  public:
    static inline engine::Ref<LeaderboardPanel> InstancePanel;

    // One entry per row, top row first; rows beyond the board are hidden.
    std::vector<engine::Ref<engine::GameObject>> rows;
    std::vector<engine::Ref<engine::Text>> txt_rank;
    std::vector<engine::Ref<engine::Text>> txt_name;
    std::vector<engine::Ref<engine::Text>> txt_score;
    engine::Ref<engine::Text> txt_empty;
    engine::Ref<engine::Text> txt_mine;
    engine::Color colorRow = engine::Color::Hex(0x222B48);
    engine::Color colorMine = engine::Color::Hex(0x3D5AA8);

    template <typename V>
    void Reflect(V& v) {
        v("rows", rows);
        v("txt_rank", txt_rank);
        v("txt_name", txt_name);
        v("txt_score", txt_score);
        v("txt_empty", txt_empty);
        v("txt_mine", txt_mine);
        v("colorRow", colorRow);
        v("colorMine", colorMine);
    }

    // Fills the rows and puts the panel on top of the screen stack.
    void ShowBoard(const std::vector<engine::ScoreBoardEntry>& best, const std::string& player,
                   const std::vector<engine::ScoreBoardEntry>& history);
};

}  // namespace kelvadi
