// A level played again in a running game comes from the template already
// loaded: its file is not read or checked again, and the world keeps one
// copy of the level.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "content/LevelValidator.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "helpers/GameHarness.h"

namespace {

using namespace kelvadi;
using testing_helpers::GameHarness;

TEST(LevelReload, ALevelPlayedAgainIsCheckedOnceAndInTheWorldOnce) {
    GameHarness game({.playLevel = 3});
    int checks = 0;
    // Setting the check drops the cached level, so the next load reads it.
    game.resources().SetTemplateCheck("Levels/",
                                      [&](const engine::GameObject& level, std::string_view file) {
                                          ++checks;
                                          return LevelValidator::Validate(level, file);
                                      });
    GameManager* manager = GameManager::_instance.Get();
    ASSERT_TRUE(manager);
    for (int i = 0; i < 3; ++i) {
        manager->Load_Level_Select();
        game.RunFrames(1);
        ASSERT_TRUE(manager->obj_Level) << manager->loadProblem;
    }
    EXPECT_EQ(checks, 1);
    std::vector<LevelController*> levels;
    game.engine().FindObjectsOfType(levels, true);
    EXPECT_EQ(levels.size(), 1u);
}

}  // namespace
