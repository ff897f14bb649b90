// The screen files of the home screen, the play HUD and the small dialogs:
// each loads through the game's registry, carries the objects the hub binds
// by name, names only operations that exist, and lays its controls out on
// the canvas without one covering another.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "art/SpriteLibrary.h"
#include "helpers/LoadErrorText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElementList.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "rewards/ScrollSnapShop.h"

using namespace engine;

namespace {

// Checks a table of screen files against the names, button operations, layout and pictures the
// game expects of them. Each test walks the same table, loads a file through the fixture and
// flattens its object tree into a list to search. Three tests read the loaded template as it
// stands. The layout test instead puts a copy on a canvas in an engine of its own and runs frames
// before it measures. A row added to the table is therefore covered by all the tests at once.
struct ScreenFile {
    const char* path;
    const char* root;
    // Whether the root is active in the file itself. False marks a dialog, which must then also
    // offer a button that leaves it.
    bool startsActive;
    // Objects the hub (or the play controller) binds by name.
    std::vector<std::string> bound;
};

// A name may stand in the bound list of one row only, since the binding test fails on a name it
// has already met in an earlier row.
const std::vector<ScreenFile> kScreens = {
    {"Screens/Home",
     "homeCanvas",
     true,
     {"homeCanvas", "topHome", "bottomHome", "sound", "music", "txt_level", "shareEathint",
      "list_star", "list_score", "mapArea"}},
    {"Screens/PlayHud",
     "gamePlayCanvas",
     true,
     {"gamePlayCanvas", "topPlay", "bottomPlay", "leftPlay", "wheelIcon", "txt_levelPlay",
      "txt_Zuna", "txt_tagert", "avatar_Target", "txt_hint", "txt_skip", "objOverLayCanvas"}},
    {"Screens/QuitGame", "quitGame", false, {"quitGame"}},
    {"Screens/NetwordConnect", "networdConnect", false, {"networdConnect"}},
    {"Screens/TermsOfServies", "termsOfServies", false, {"termsOfServies"}},
    {"Screens/PauseGame", "pauseGame", false, {"pauseGame"}},
    {"Screens/Shop", "newSkin", false, {"newSkin"}},
    {"Screens/GetThreeTime", "cgGetThreeTime", false, {"cgGetThreeTime"}},
    {"Screens/Wheel", "slotsMachine", false, {"slotsMachine"}},
};

// Every operation a button of these files may name: the hub's own and its
// hint and skip operations.
const std::set<std::string> kKnownActions = {"PlayNowGame",
                                             "BackPlayToHome",
                                             "showStopGame",
                                             "LoadNextLevel",
                                             "GetFreeBall_NextLevel",
                                             "ReloadLevel",
                                             "showDialog",
                                             "CloseDialog",
                                             "showNewSkinWinner",
                                             "CloseNewSkin",
                                             "Music",
                                             "Sound",
                                             "QuitGame",
                                             "OpenPrivacy",
                                             "OpenTermsOfServies",
                                             "AcceptTermsOfServies",
                                             "ShowEffectSlow",
                                             "showLeaderBoard",
                                             "PlayCurrentLevel",
                                             "OpenShop",
                                             "CloseShop",
                                             "OpenQuitDialog",
                                             "OpenPause",
                                             "ClosePause",
                                             "ShareEatHint",
                                             "ActionHint",
                                             "ActionSkip",
                                             "WheelFreeSpin",
                                             "WheelVideoSpin",
                                             "WheelLeave",
                                             "WheelInformationBall05",
                                             "WheelInformationBall01",
                                             "SelectItemSkill"};

// Appends the object and then its children depth first, so a parent comes before its descendants.
// Nothing is filtered by active state, so hidden objects are listed too.
void Collect(const GameObject& object, std::vector<const GameObject*>& out) {
    out.push_back(&object);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), out);
}

// The root is the first entry. The pointers refer into the tree that was passed in and are good
// only while that tree lives.
std::vector<const GameObject*> AllObjects(const GameObject& root) {
    std::vector<const GameObject*> out;
    Collect(root, out);
    return out;
}

// The test framework builds a new fixture for each test, so each one starts with its own assets
// and shares no loaded template with another.
class ScreenFilesTest : public ::testing::Test {
  protected:
    kelvadi::GameAssets assets{KELVADI_ASSET_DIR};

    // Gives a reference to the loaded template itself, not a copy, and const keeps the tests from
    // changing it by accident.
    const GameObject& Load(const char* path) {
        auto loaded = assets.resources().LoadTemplate(path);
        if (!loaded) {
            for (const std::string& m : testing_helpers::Messages(loaded.errors()))
                ADD_FAILURE() << m;
            // ADD_FAILURE records the messages but doesn't leave the function, and without a
            // template there is no object to refer to. The exception ends the test, so the screens
            // after this one in the table aren't checked in that run.
            throw std::runtime_error(std::string("cannot load ") + path);
        }
        return **loaded;
    }
};

}  // namespace

TEST_F(ScreenFilesTest, EachFileLoadsWithItsRootAndTheObjectsTheHubBinds) {
    // Maps each bound name to the file that claimed it. It lives outside the loop so that clashes
    // between files are seen, not just those within one.
    std::map<std::string, std::string> boundIn;
    for (const ScreenFile& screen : kScreens) {
        SCOPED_TRACE(screen.path);
        const GameObject& root = Load(screen.path);
        EXPECT_EQ(root.name(), screen.root);
        EXPECT_EQ(root.activeSelf(), screen.startsActive);
        std::map<std::string, int> names;
        for (const GameObject* o : AllObjects(root)) ++names[o->name()];
        for (const std::string& name : screen.bound) {
            // Indexing the map with a name that was never counted adds it with 0, so a missing
            // object fails here with its name.
            EXPECT_GE(names[name], 1) << "no object named " << name;
            // list_star and list_score bind every label of their name.
            if (name != "list_star" && name != "list_score") {
                EXPECT_LE(names[name], 1) << name << " is not unique in its file";
            }
            // emplace leaves an existing entry alone, so on a clash the iterator still points at
            // the earlier file and the message can name it.
            const auto [it, fresh] = boundIn.emplace(name, screen.path);
            EXPECT_TRUE(fresh) << name << " is bound in " << it->second << " too";
        }
    }
}

TEST_F(ScreenFilesTest, EveryButtonNamesAKnownOperationAndDialogsHaveAWayOut) {
    for (const ScreenFile& screen : kScreens) {
        SCOPED_TRACE(screen.path);
        const GameObject& root = Load(screen.path);
        bool wayOut = false;
        // A pager wires its own step buttons.
        std::set<const GameObject*> pagerSteps;
        for (const GameObject* o : AllObjects(root))
            if (const auto* pager = o->GetComponent<kelvadi::ScrollSnapShop>())
                pagerSteps.insert({pager->prevButton.Get(), pager->nextButton.Get()});
        for (const GameObject* o : AllObjects(root)) {
            const Button* button = o->GetComponent<Button>();
            // Step buttons are left out before the operation check because they get their
            // behaviour from the pager and needn't name an operation.
            if (!button || pagerSteps.count(o)) continue;
            EXPECT_EQ(kKnownActions.count(button->action), 1u)
                << o->name() << " names \"" << button->action << "\"";
            // The button has to close the root of its own file. A target deeper in the tree would
            // leave the rest of the dialog standing.
            if (button->action == "CloseDialog") {
                const GameObject* target = button->actionArgument.Get();
                // ASSERT, unlike EXPECT, returns from the whole test, so nothing after a missing
                // target is checked.
                ASSERT_NE(target, nullptr) << o->name() << " closes nothing";
                EXPECT_EQ(target, &root) << o->name() << " closes another object";
            }
            // Searching backwards from position 0 can match only at the start, so "CloseShop"
            // counts as a way out and "OpenQuitDialog" doesn't. One such button among all those in
            // the file is enough.
            wayOut = wayOut || button->action.rfind("Close", 0) == 0 ||
                     button->action == "AcceptTermsOfServies" ||
                     button->action == "BackPlayToHome" || button->action == "WheelLeave";
        }
        if (!screen.startsActive) {
            EXPECT_TRUE(wayOut) << "a dialog nobody can leave";
        }
    }
}

// Each screen shown alone on a canvas: every control is inside the picture
// and no two controls overlap, so a finger always lands on the one it aims at.
TEST_F(ScreenFilesTest, ControlsLieOnTheCanvasAndDoNotOverlap) {
    for (const ScreenFile& screen : kScreens) {
        SCOPED_TRACE(screen.path);
        // A new engine for each screen keeps the controls of the previous one out of the overlap
        // check.
        Engine engine;
        engine.SetResources(&assets.resources());
        UiFactory::CreateEventSystem(engine);
        Canvas& canvas = UiFactory::CreateCanvas(engine, "Canvas");
        // The copy can be activated and altered freely while the template stays as loaded. Dialogs
        // start inactive, hence the SetActive that follows.
        GameObject& shown = engine.Instantiate(Load(screen.path), {.parent = &canvas.transform()});
        shown.SetActive(true);
        // Everything a screen may show: the hidden share button and wheel
        // too, but not the input catcher, which covers the screen on purpose.
        for (const GameObject* o : AllObjects(shown))
            if (o->name() == "shareEathint" || o->name() == "wheelIcon")
                const_cast<GameObject*>(o)->SetActive(true);
        // Sets the root's group to full opacity before the frames run, because the controls are
        // then gathered from the visible elements only.
        if (CanvasGroup* group = shown.GetComponent<CanvasGroup>()) group->alpha = 1;
        // Dialogs finish opening.
        for (int frame = 0; frame < 120; ++frame) engine.RunFrame(1.0 / 60);
        std::vector<UiElement> controls;
        for (const UiElement& e : UiElementList::VisibleElements(engine))
            if (e.type == "button") controls.push_back(e);
        // With no controls the loops below would have nothing to compare and the screen would pass
        // unchecked.
        EXPECT_GE(controls.size(), 1u);
        for (size_t i = 0; i < controls.size(); ++i) {
            const UiRect& r = controls[i].rect;
            const std::string name = controls[i].object->name();
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_GE(r.y, 0.0f) << name;
            // The limits are the canvas size in its own units, 1080 by 1920. A control at x 1000
            // may be 80 wide, ending exactly on the edge, but not 81.
            EXPECT_LE(r.x + r.width, 1080.0f) << name;
            EXPECT_LE(r.y + r.height, 1920.0f) << name;
            // Starting at i + 1 compares each pair once and never a control with itself: three
            // controls give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const UiRect& o = controls[j].rect;
                // Two rectangles are apart when a gap or a shared edge divides them on at least
                // one axis. Spans 0 to 100 and 100 to 200 pass, since 100 <= 100, while 0 to 101
                // and 100 to 200 overlap if their heights do too.
                const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x ||
                                   r.y + r.height <= o.y || o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << name << " overlaps " << controls[j].object->name();
            }
        }
    }
}

// A misspelt picture would only show as a hole in the screen.
TEST_F(ScreenFilesTest, EveryPictureTheFilesNameIsDrawn) {
    const std::vector<std::string>& names = kelvadi::SpriteLibrary::Names();
    // Copied into a set so that each picture name is a quick lookup rather than a scan of the
    // list.
    const std::set<std::string> drawn(names.begin(), names.end());
    for (const ScreenFile& screen : kScreens) {
        SCOPED_TRACE(screen.path);
        for (const GameObject* o : AllObjects(Load(screen.path)))
            if (const UiImage* image = o->GetComponent<UiImage>();
                image && !image->sprite.empty()) {
                // Images with an empty sprite name are passed over above, as they ask for no
                // picture. Hidden objects are checked as well, so a wrong name shows up even on a
                // control that starts out of sight.
                EXPECT_EQ(drawn.count(image->sprite), 1u)
                    << o->name() << " shows \"" << image->sprite << "\"";
            }
    }
}
