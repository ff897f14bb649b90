/*
 * Runs a real Engine and checks the order of component callbacks, the transform tree, template
 * copying, weak references and lookups. Recorder components append their label and the callback's
 * name to gLog, which the fixture clears before each test and the tests clear again between steps.
 * Activation fires Awake and OnEnable at once, while Start, Update and deferred destruction wait
 * for engine.RunFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RuntimeState.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

// Shared by all recorders, because the order between components is what is tested, and kept
// outside them so that OnDestroy entries can be read after the component is gone.
std::vector<std::string> gLog;

class Recorder : public Component {
    KV_COMPONENT(Recorder)
  public:
    std::string label = "?";
    void Awake() override { gLog.push_back(label + ":Awake"); }
    void OnEnable() override { gLog.push_back(label + ":OnEnable"); }
    void Start() override { gLog.push_back(label + ":Start"); }
    void Update() override { gLog.push_back(label + ":Update"); }
    void OnDisable() override { gLog.push_back(label + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(label + ":OnDestroy"); }
};

// Moves its object under another parent from inside its own OnEnable.
class Reparenter : public Component {
    KV_COMPONENT(Reparenter)
  public:
    Ref<Transform> target;
    void OnEnable() override {
        gLog.push_back("Reparenter:OnEnable");
        if (target) transform().SetParent(target.Get());
    }
};

// Reflect visits the number and the two references, which a copy must carry over, and leaves out
// progress, which a copy must not.
class Holder : public Component {
    KV_COMPONENT(Holder)
  public:
    int number = 0;
    Ref<Transform> child;
    Ref<GameObject> outside;
    struct Progress {
        int hits = 0;
        std::vector<int> seen;
    };
    RuntimeState<Progress> progress;  // play state: never copied
    template <typename V>
    void Reflect(V& v) {
        v("number", number);
        v("child", child);
        v("outside", outside);
    }
};

// On an active object AddComponent runs Awake and OnEnable before the label is set, so they are
// logged under "?". Tests that compare those two entries therefore add the recorder to an inactive
// tree or to a template.
Recorder& AddRecorder(GameObject& o, std::string label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = std::move(label);
    return r;
}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, ActivationRunsParentsFirstOncePerChangeAndStartBeforeFirstUpdate) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    EXPECT_TRUE(gLog.empty()) << "nothing runs on an inactive tree";

    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    gLog.clear();
    parent.SetActive(true);  // no change, no callbacks
    EXPECT_TRUE(gLog.empty());

    engine.RunFrame(1.0 / 60);
    // Start is not a separate pass over the whole scene: each object gets it right before its own
    // first Update, so P is updated before C has started.
    EXPECT_EQ(gLog, (std::vector<std::string>{"P:Start", "P:Update", "C:Start", "C:Update"}));
    gLog.clear();
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(gLog, (std::vector<std::string>{"P:Update", "C:Update"}));

    gLog.clear();
    child.SetActive(false);
    parent.SetActive(false);  // the child is already off: only the parent changes
    EXPECT_EQ(gLog, (std::vector<std::string>{"C:OnDisable", "P:OnDisable"}));
    gLog.clear();
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"P:OnEnable"}))
        << "Awake runs once; the child stays off";
}

TEST_F(LifecycleTest, OnEnableMayReparentItsOwnObject) {
    GameObject& home = engine.CreateGameObject("home");
    GameObject& away = engine.CreateGameObject("away");
    home.SetActive(false);
    GameObject& mover = engine.CreateGameObject("mover", &home.transform());
    AddRecorder(engine.CreateGameObject("sibling", &home.transform()), "S");
    // The target is set while home is inactive, so OnEnable already finds it when the activation
    // below reaches mover.
    mover.AddComponent<Reparenter>().target = &away.transform();
    home.SetActive(true);
    EXPECT_EQ(mover.transform().parent(), &away.transform());
    // The mover leaves home's child list while that list is being activated. Its sibling must
    // still be reached, and arriving under the active away must not enable the mover a second
    // time.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Reparenter:OnEnable", "S:Awake", "S:OnEnable"}));
}

TEST_F(LifecycleTest, SetParentRefusesCycles) {
    GameObject& a = engine.CreateGameObject("a");
    GameObject& b = engine.CreateGameObject("b", &a.transform());
    GameObject& c = engine.CreateGameObject("c", &b.transform());
    // The chain is a, b, c, so putting a under c would close a loop. A refusal returns false and
    // leaves the existing parent links as they were.
    EXPECT_FALSE(a.transform().SetParent(&c.transform()));
    EXPECT_FALSE(a.transform().SetParent(&a.transform()));
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), &b.transform());
}

TEST_F(LifecycleTest, WorldTransformsFollowParents) {
    GameObject& holder = engine.CreateGameObject("holder");
    holder.transform().SetLocalPosition({1, 2, 0});
    holder.transform().SetLocalRotation(90);
    holder.transform().SetLocalScale({2, 2, 1});
    GameObject& pouch = engine.CreateGameObject("pouch", &holder.transform());
    pouch.transform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled by 2 to (2, 0), turned 90 degrees counterclockwise to (0,
    // 2), then moved by (1, 2) to (1, 4). The same turn takes up from (0, 1) to (-1, 0).
    const Vec3 p = pouch.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(pouch.transform().up().x, -1, 1e-5);

    // Takes a world position, so it must be undone through the parent: (5, 5) minus (1, 2) is (4,
    // 3), turned back it is (3, -4), and halved it gives a local position of (1.5, -2).
    pouch.transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(pouch.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(pouch.transform().position().y, 5, 1e-5);

    // Reparenting keeps the world pose.
    pouch.transform().SetParent(nullptr);
    // Without a parent, local and world values are the same, so the rotation and scale inherited
    // from the holder must now be the pouch's own.
    EXPECT_NEAR(pouch.transform().localPosition().x, 5, 1e-5);
    EXPECT_NEAR(pouch.transform().localRotation(), 90, 1e-4);
    EXPECT_NEAR(pouch.transform().localScale().x, 2, 1e-5);

    // Only the direction is given; the holder has to turn from 90 to -90 degrees for its up to
    // point along +x.
    holder.transform().SetUp({1, 0});
    EXPECT_NEAR(holder.transform().up().x, 1, 1e-5);
    EXPECT_NEAR(holder.transform().up().y, 0, 1e-5);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsNamesAndRemapsInnerReferences) {
    GameObject& outside = engine.CreateGameObject("outside");
    GameObject tmpl("Level_12");
    tmpl.SetTag("Level");
    GameObject& spring = tmpl.CreateTemplateChild("spring");
    spring.transform().SetLocalPosition({0, -1, 0});
    spring.SetActive(false);
    auto& h = tmpl.AddComponent<Holder>();
    h.number = 7;
    // The spring lies inside the template, so a copy must point to its own spring. The other
    // reference leads out of the tree and must be kept as it is.
    h.child = &spring.transform();
    h.outside = &outside;
    h.progress.hits = 3;
    h.progress.seen = {1, 2};

    GameObject& copy = engine.Instantiate(tmpl);
    EXPECT_EQ(copy.name(), "Level_12(Clone)");
    EXPECT_EQ(copy.tag(), "Level");
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->number, 7);
    EXPECT_EQ(ch->progress.hits, 0) << "runtime state starts fresh in the copy";
    EXPECT_TRUE(ch->progress.seen.empty());
    EXPECT_EQ(h.progress.hits, 3) << "and stays in the original";
    h.progress.Reset();
    EXPECT_TRUE(h.progress.seen.empty());
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(ch->child.Get(), &copy.transform().GetChild(0)) << "points into the copy";
    EXPECT_NE(ch->child.Get(), &spring.transform());
    EXPECT_EQ(ch->outside.Get(), &outside) << "references outside the tree stay";
    // The child's own active flag is copied too, so the spring stays off although the copy's root
    // is active.
    EXPECT_FALSE(copy.transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(copy.transform().GetChild(0).localPosition(), Vec3(0, -1, 0));
}

TEST_F(LifecycleTest, InstantiateInactiveDefersAwakeToFirstActivation) {
    GameObject tmpl("Ball");
    // The template is not created through the engine, so adding a component to it runs no
    // callbacks and the label is in place before the copy is made.
    AddRecorder(tmpl, "B");
    GameObject& pooled = engine.Instantiate(tmpl, {.parent = nullptr, .startInactive = true});
    EXPECT_TRUE(gLog.empty());
    pooled.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"B:Awake", "B:OnEnable"}));
}

TEST_F(LifecycleTest, WeakReferencesReadAbsentAfterDestroy) {
    GameObject& o = engine.CreateGameObject("target");
    AddRecorder(o, "T");
    Ref<GameObject> ref(&o);
    // A component reference is tracked as well, and has to go empty when the object that owns the
    // component is destroyed.
    Ref<Recorder> comp(o.GetComponent<Recorder>());
    gLog.clear();

    engine.Destroy(o);
    EXPECT_TRUE(ref) << "a deferred destroy waits for the end of the frame";
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.Get(), nullptr);
    // The doomed object still lives through its last frame, so it gets Start and Update before the
    // removal at the end.
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"T:Start", "T:Update", "T:OnDisable", "T:OnDestroy"}));

    // A new object in the same slot does not revive the old reference.
    GameObject& other = engine.CreateGameObject("other");
    EXPECT_FALSE(ref);
    Ref<GameObject> otherRef(&other);
    // No frame runs before the next check, so this destroy has to empty the reference at once,
    // unlike Destroy.
    engine.DestroyImmediate(other);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, FindByTypeAndTagSeesActiveObjectsOnly) {
    GameObject& a = engine.CreateGameObject("a");
    a.SetTag("Ball");
    AddRecorder(a, "A");
    GameObject& b = engine.CreateGameObject("b");
    b.SetTag("Ball");
    b.SetActive(false);
    EXPECT_EQ(engine.CountActiveWithTag("Ball"), 1);
    EXPECT_EQ(engine.FindWithTag("Ball"), &a);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), a.GetComponent<Recorder>());
    a.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Ball"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, so the recorder on a is found again.
    EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
}

// Switches another object off from its own Update.
class Switcher : public Component {
    KV_COMPONENT(Switcher)
  public:
    Ref<GameObject> target;
    void Update() override {
        if (target) target->SetActive(false);
    }
};

TEST_F(LifecycleTest, UpdatesFollowEveryEnableChangeEvenWithinTheFrameThatMakesIt) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& later = engine.CreateGameObject("later");
    auto& switcher = first.AddComponent<Switcher>();
    Recorder& recorder = AddRecorder(later, "L");
    // Gets Start out of the way, so the logs below hold only what each change causes.
    engine.RunFrame(1.0 / 60);
    gLog.clear();

    switcher.target = &later;  // switched off by an earlier component of the same walk
    engine.RunFrame(1.0 / 60);
    // The first object is updated before the later one, so by the time the walk reaches L it is
    // already off and L:Update must be missing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"L:OnDisable"}));
    // Otherwise the next frame would switch the object off again before its Update.
    switcher.target = nullptr;
    gLog.clear();
    later.SetActive(true);
    engine.RunFrame(1.0 / 60);
    // Neither Awake nor Start is repeated, and the object is updated in the very next frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"L:OnEnable", "L:Update"}));

    gLog.clear();
    // Switches only the component while its object stays active, with the same callbacks as
    // before. The frame run in between adds nothing to the log.
    recorder.SetEnabled(false);
    engine.RunFrame(1.0 / 60);
    recorder.SetEnabled(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(gLog, (std::vector<std::string>{"L:OnDisable", "L:OnEnable", "L:Update"}));
}
