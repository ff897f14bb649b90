/*
 * Loads a small screen from JSON text and checks two ways of tying code to it by name: buttons
 * that call registered actions, and component fields filled with the screen's objects. A button's
 * entry holds an action name and an argument, and a click calls what an owner has registered under
 * that name. For fields, BindByName matches the names an owner lists in Reflect against the
 * objects of the screen. LoadedScreen does the loading and leaves screen null on failure, so each
 * test checks it first.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/NameBinding.h"
#include "platform/engine/EngineComponents.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The txt_level inside the panel comes first in the text but lies one level deeper than the
// screen's own, so taking the first match would differ from taking the shallowest. The panel
// starts inactive, and both the button's argument and the panel field must still reach it.
constexpr const char* kScreen = R"({
  "version": 1,
  "root": {
    "name": "Screen",
    "components": [ { "type": "RectTransform" } ],
    "children": [
      { "id": "panel", "name": "panel", "active": false, "components": [ { "type": "RectTransform" } ],
        "children": [ { "name": "txt_level", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
      { "name": "Close", "components": [ { "type": "RectTransform" },
          { "type": "Button", "action": "ClosePanel", "actionArgument": "panel" } ] },
      { "name": "Unknown", "components": [ { "type": "RectTransform" },
          { "type": "Button", "action": "NoSuchAction" } ] },
      { "name": "txt_level", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "list_star", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "list_star", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] }
    ]
  }
})";

class Owner final : public Component {
    KV_COMPONENT(Owner)
  public:
    Ref<Text> txt_level;
    std::vector<Ref<Text>> list_star;
    Ref<GameObject> panel;
    Ref<Text> txt_absent;
    // Listed in Reflect like the references, but as a plain number it isn't reported missing when
    // no object has its name.
    int notBound = 3;
    template <typename V>
    void Reflect(V& v) {
        v("txt_level", txt_level);
        v("list_star", list_star);
        v("panel", panel);
        v("txt_absent", txt_absent);
        v("notBound", notBound);
    }
};

struct LoadedScreen : UiTestScene {
    GameObject* screen = nullptr;
    LoadedScreen() {
        ComponentRegistry registry;
        RegisterEngineComponents(registry);
        auto file =
            TemplateLoader::Load(DataDocument::FromText(kScreen, "Screens/Test.json"), registry);
        // An EXPECT, because the fatal ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(file) << (file ? "" : file.errors()[0].ToString());
        if (file) screen = &engine.Instantiate(**file, {&root()});
    }
    Button& button(const char* name) {
        // Both lookups are dereferenced directly, so name has to be an object under the screen
        // that has a Button.
        return *screen->transform().Find(name)->gameObject().GetComponent<Button>();
    }
};

}  // namespace

TEST(UiActions, AFileButtonCallsTheNamedActionWithItsArgumentWhileTheOwnerLives) {
    LoadedScreen s;
    ASSERT_TRUE(s.screen);
    GameObject& ownerObject = s.engine.CreateGameObject("Hub");
    auto& owner = ownerObject.AddComponent<Owner>();
    GameObject* closed = nullptr;
    ASSERT_TRUE(s.engine.uiActions().Register("ClosePanel", owner,
                                              [&](GameObject* argument) { closed = argument; }));

    EXPECT_TRUE(s.button("Close").Click());
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->name(), "panel");
    // A second owner may not take the name over; an unknown name does nothing.
    auto& other = s.engine.CreateGameObject("Other").AddComponent<Owner>();
    EXPECT_FALSE(s.engine.uiActions().Register("ClosePanel", other, [](GameObject*) {}));
    // The result tells that the button took the click, not that an action was found.
    EXPECT_TRUE(s.button("Unknown").Click());

    // Cleared so that a call made after the owner is gone would show.
    closed = nullptr;
    // Takes effect without a frame, so the action has to be gone by the next line.
    s.engine.DestroyImmediate(ownerObject);
    EXPECT_FALSE(s.engine.uiActions().Has("ClosePanel"));
    s.button("Close").Click();
    EXPECT_EQ(closed, nullptr);
}

TEST(NameBinding, FieldsTakeTheShallowestObjectOfTheirNameAndListsTakeAll) {
    LoadedScreen s;
    ASSERT_TRUE(s.screen);
    auto& owner = s.engine.CreateGameObject("Hub").AddComponent<Owner>();
    // Returns the names of the references for which no object was found.
    const std::vector<std::string> missing = BindByName(owner, {s.screen});

    ASSERT_TRUE(owner.txt_level);
    EXPECT_EQ(&owner.txt_level->gameObject().transform().parent()->gameObject(), s.screen)
        << "the screen's own label, not the one inside the inactive panel";
    EXPECT_EQ(owner.list_star.size(), 2u);
    ASSERT_TRUE(owner.panel);
    EXPECT_FALSE(owner.panel->activeSelf());
    EXPECT_EQ(missing, std::vector<std::string>{"txt_absent"});
}
