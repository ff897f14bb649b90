/*
 * Tests the path from a JSON template to game objects: the text becomes a DataDocument,
 * TemplateLoader builds objects from it using the component types in a registry, and Resources
 * finds, checks and keeps the results by name. A small component, Rig, has fields of many kinds so
 * that one template exercises numbers, enums, lists, nested entries and references. The rest
 * covers the messages for bad templates, duplicate type names, and when a kept template or
 * document is used again or read anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "helpers/LoadErrorText.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateLoader.h"

using namespace engine;

namespace {

KV_ENUM(Kind, SMALL, LARGE)
// One list gives the names, and it may hold only plain names: a value of its
// own, or an empty entry, would put the table out of step with the values.
static_assert(EnumNames(Kind{})[1] == "LARGE" && EnumNames(Kind{}).size() == 2);
// Checked at compile time: a name with its own value and a trailing comma are refused, while
// spaces and line breaks around the names are allowed.
static_assert(!enum_list::PlainNames("A, B = 3") && !enum_list::PlainNames("A, B,") &&
              enum_list::PlainNames(" A,\n B "));

// A plain struct, not a component, used as a list element; its Reflect is what lets the loader
// fill it from a nested JSON object.
struct Entry {
    std::string name;
    int amount = 0;
    template <typename V>
    void Reflect(V& v) {
        v("name", name);
        v("amount", amount);
    }
};

// In the JSON a reference is written as the id of an object, and the field's type decides what it
// leads to: the Transform of that object, its SpriteRenderer, or the object itself.
class Rig : public Component {
    KV_COMPONENT(Rig)
  public:
    float speed = 4;
    Kind kind = Kind::SMALL;
    std::vector<float> angles;
    std::vector<Entry> entries;
    Ref<Transform> spring;
    Ref<SpriteRenderer> picture;
    Ref<GameObject> optional;
    // Hands each field to the visitor together with its name. These names are the keys in the
    // templates below and also appear in the error paths, so renaming one means changing the test
    // texts too.
    template <typename V>
    void Reflect(V& v) {
        v("speed", speed);
        v("kind", kind);
        v("angles", angles);
        v("entries", entries);
        v("spring", spring);
        v("picture", picture);
        v("optional", optional);
    }
};

struct TemplateLoaderTest : ::testing::Test {
    ComponentRegistry registry;
    // Rig has to be registered as well as the engine's own components, since a type missing from
    // the registry is refused as unknown.
    TemplateLoaderTest() {
        RegisterEngineComponents(registry);
        registry.Register<Rig>();
    }
    // Returns the object tree, or null when loading failed, and replaces the contents of errors on
    // each call. The document is passed on without checking it first, so errors in the JSON itself
    // must also arrive through the loader's result.
    std::unique_ptr<GameObject> Load(std::string_view text, std::vector<std::string>& errors) {
        auto loaded =
            TemplateLoader::Load(DataDocument::FromText(text, "Levels/Test.json"), registry);
        errors = testing_helpers::Messages(loaded.errors());
        return loaded ? std::move(loaded.value()) : nullptr;
    }
};

// The Rig on the root refers to "spring" and "sprite" before the children with those ids appear,
// so the references can only be settled once the children are known. Several tests below reuse
// this text as a level file.
constexpr const char* kGood = R"({
  "version": 1,
  "root": {
    "name": "Level_3", "tag": "Level",
    "components": [ { "type": "Rig", "speed": 6.5, "kind": "LARGE", "angles": [10, 20.5],
                      "entries": [ { "name": "Ball", "amount": 3 } ],
                      "spring": "spring", "picture": "sprite", "optional": null } ],
    "children": [
      { "id": "spring", "name": "spring", "position": [0, -1], "rotation": 30, "active": false },
      { "id": "sprite", "name": "sprite", "scale": [2, 2],
        "components": [ { "type": "SpriteRenderer", "sprite": "ball", "color": "#FF800080" } ] }
    ]
  }
})";

}  // namespace

TEST_F(TemplateLoaderTest, ReadsObjectsComponentsFieldsAndReferences) {
    std::vector<std::string> errors;
    auto root = Load(kGood, errors);
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(root->name(), "Level_3");
    EXPECT_EQ(root->tag(), "Level");
    auto* rig = root->GetComponent<Rig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->speed, 6.5f);
    EXPECT_EQ(rig->kind, Kind::LARGE);
    EXPECT_EQ(rig->angles, (std::vector<float>{10, 20.5f}));
    ASSERT_EQ(rig->entries.size(), 1u);
    EXPECT_EQ(rig->entries[0].amount, 3);
    ASSERT_EQ(root->children().size(), 2u);
    // The id leads to the child's Transform, and the addresses are compared, so an equal copy
    // would not pass.
    EXPECT_EQ(rig->spring.Get(), &root->children()[0]->transform());
    EXPECT_EQ(rig->picture.Get(), root->children()[1]->GetComponent<SpriteRenderer>());
    // A null in the JSON is accepted and leaves the reference empty.
    EXPECT_FALSE(rig->optional);
    EXPECT_FALSE(root->children()[0]->activeSelf());
    EXPECT_FLOAT_EQ(root->children()[0]->transform().localRotation(), 30);
    // The last two digits of "#FF800080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(rig->picture->color.a, 128 / 255.0f, 1e-6);

    // An instance gets its own copies, references included.
    Engine engine;
    GameObject& live = engine.Instantiate(*root);
    // The instance's reference must lead to its own first child; one still pointing to the
    // template's child would have a different address.
    EXPECT_EQ(live.GetComponent<Rig>()->spring.Get(), &live.transform().GetChild(0));
}

TEST_F(TemplateLoaderTest, BadFilesAreRefusedWithTheFileAndFieldNamed) {
    struct Case {
        const char* text;
        const char* expected;  // part of the first message
    };
    // Where a message starts with a path, it runs through keys and list positions:
    // "/root/components/0/entries/0/name" is the name in the first entry of the first component.
    // In the "picture" case the id exists, but its object has only a Rig and no SpriteRenderer,
    // which is a different failure from an unknown id.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"root": {}})", "missing \"version\""},
        {R"({"version": 9, "root": {}})", "version 9 is newer"},
        {R"({"version": 1})", "missing \"root\""},
        {R"({"version": 1, "root": {"nmae": "x"}})", "/root: unknown field \"nmae\""},
        {R"({"version": 1, "root": {"position": "up"}})", "/root/position: expected [x, y]"},
        {R"({"version": 1, "root": {"layer": "Nowhere"}})", "no layer named \"Nowhere\""},
        {R"({"version": 1, "root": {"components": [{"type": "Nope"}]}})",
         "unknown component type \"Nope\""},
        {R"({"version": 1, "root": {"components": [{"type": "Rig", "speed": "fast"}]}})",
         "/root/components/0/speed: expected a number"},
        {R"({"version": 1, "root": {"components": [{"type": "Rig", "kind": "HUGE"}]}})",
         "unknown value \"HUGE\""},
        {R"({"version": 1, "root": {"components": [{"type": "Rig", "spring": "ghost"}]}})",
         "no object with id \"ghost\""},
        {R"({"version": 1, "root": {"id": "a", "components": [{"type": "Rig", "picture": "a"}]}})",
         "lacks the component"},
        {R"({"version": 1, "root": {"components": [{"type": "Rig", "entries": [{"name": 5}]}]}})",
         "/root/components/0/entries/0/name: expected a string"},
        {R"({"version": 1, "root": {"id": "x", "children": [{"id": "x"}]}})", "used twice"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Load(c.text, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // The name is the one Load gives the document; no file with that name is read here.
        EXPECT_NE(errors[0].find("Levels/Test.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << "got: " << errors[0];
    }
}

TEST_F(TemplateLoaderTest, ResourcesMapPathsToFilesAndRefuseEscapes) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kelvadi_resources";
    std::filesystem::create_directories(dir / "Levels");
    std::ofstream(dir / "Levels" / "Level_3.json") << kGood;
    // Paths given to it are relative to this folder and leave out the extension: "Levels/Level_3"
    // is read from Levels/Level_3.json.
    Resources resources(dir, registry);
    const auto first = resources.LoadTemplate("Levels/Level_3");
    ASSERT_TRUE(first);
    const GameObject* level = *first;
    // Getting the same pointer twice shows that the second call returned the kept object and did
    // not build another.
    EXPECT_EQ(resources.LoadTemplate("Levels/Level_3").value(), level) << "cached";
    const auto missing = resources.LoadTemplate("Levels/Level_4");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.errors()[0].ToString().find("Levels/Level_4.json: file not found"),
              std::string::npos);
    // Refused because of where the path leads, with a message of its own instead of "file not
    // found".
    const auto escape = resources.LoadTemplate("../secret");
    ASSERT_FALSE(escape);
    EXPECT_NE(escape.errors()[0].ToString().find("leaves the asset folder"), std::string::npos);
}

// A checked kind of template is only handed out, and cached, once its check
// passes; other paths are not checked.
TEST_F(TemplateLoaderTest, ATemplateCheckGuardsItsPrefixOnly) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kelvadi_checked";
    // The same text goes into both folders, so a difference in the outcome can only come from the
    // prefix.
    for (const char* folder : {"Levels", "Prefabs"}) {
        std::filesystem::create_directories(dir / folder);
        std::ofstream(dir / folder / "Level_3.json") << kGood;
    }
    Resources resources(dir, registry);
    // Loaded before there is a check, so that a kept copy exists which the new check must not let
    // through.
    ASSERT_TRUE(resources.LoadTemplate("Levels/Level_3"));
    int calls = 0;
    bool refuse = true;
    // The variables are captured by reference: clearing refuse further down changes the answer of
    // the check already installed, and calls counts its runs.
    resources.SetTemplateCheck("Levels/", [&](const GameObject& loaded, std::string_view label) {
        ++calls;
        LoadErrors problems;
        if (refuse) problems.push_back({std::string(label), "numberBall", loaded.name()});
        return problems;
    });
    const auto refused = resources.LoadTemplate("Levels/Level_3");
    ASSERT_FALSE(refused) << "the cached copy went with the new check";
    // The check's error is passed on as it was given, and its file, field and message are joined
    // with colons.
    EXPECT_EQ(refused.errors()[0].ToString(), "Levels/Level_3.json: numberBall: Level_3");
    EXPECT_TRUE(resources.LoadTemplate("Prefabs/Level_3"));
    refuse = false;
    ASSERT_TRUE(resources.LoadTemplate("Levels/Level_3"));
    ASSERT_TRUE(resources.LoadTemplate("Levels/Level_3"));
    // The refused load made one call and the first accepted one the second. The Prefabs load made
    // none, and the last load used the kept copy. A refusal is therefore not kept, or the check
    // would not have run again.
    EXPECT_EQ(calls, 2) << "a template that passed is cached";
}

TEST(ComponentRegistryTest, ADuplicateNameIsRefusedAndTheFirstStays) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.Register<Rig>());
    // The second registration would create a different type under the same name, so the cast below
    // shows which of the two stayed.
    EXPECT_FALSE(registry.Register("Rig", [] { return std::make_unique<SpriteRenderer>(); }));
    EXPECT_NE(dynamic_cast<Rig*>(registry.Create("Rig").get()), nullptr);
    EXPECT_EQ(registry.TypeNames().size(), 1u);
}

// A data file is parsed once per run; a file mapped in its place is read
// anew, and a file that failed is read again once it is there.
TEST_F(TemplateLoaderTest, DataFilesAreReadOnceUntilAnotherFileIsMappedInTheirPlace) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kelvadi_documents";
    std::filesystem::create_directories(dir);
    // The test ends by writing this file, so one from an earlier run would break the check that it
    // is missing.
    std::filesystem::remove(dir / "late.json");
    std::ofstream(dir / "hints.json") << R"({"version": 1})";
    Resources resources(dir, registry);
    EXPECT_EQ(resources.LoadDocument("hints").version(), 1);
    std::ofstream(dir / "hints.json") << R"({"version": 2})";
    EXPECT_EQ(resources.LoadDocument("hints").version(), 1) << "kept from the first read";

    std::ofstream(dir / "other.json") << R"({"version": 3})";
    // Mapping points the name "hints" to another file and also drops the document kept under it;
    // otherwise the next load would still give version 1.
    resources.MapFile("hints", dir / "other.json");
    EXPECT_EQ(resources.LoadDocument("hints").version(), 3);

    // A failed read is not kept, unlike a good one, so the same name works as soon as the file has
    // been written.
    EXPECT_FALSE(resources.LoadDocument("late").ok());
    std::ofstream(dir / "late.json") << R"({"version": 4})";
    EXPECT_EQ(resources.LoadDocument("late").version(), 4);
}
