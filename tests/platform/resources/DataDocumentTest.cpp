/*
 * Tests the reading of JSON data files into a document: the tree it builds, the version it
 * reports, and the file, field and message of each refusal. Texts are given directly where only
 * their content matters, and written to disk where the file reading itself is tested. In the good
 * cases the result is measured against the JSON library's own parse or the known length of a
 * string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/DataDocument.h"

using namespace engine;

namespace {

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// The cast is unchecked: it is right only as long as root() points to an nlohmann::json.
const nlohmann::json& Tree(const DataDocument& doc) {
    return *static_cast<const nlohmann::json*>(doc.root());
}

// What the reader refuses names the exact place: the path runs through
// object keys and array positions alike.
TEST(DataDocumentTest, RefusalsNameThePath) {
    struct Case {
        std::string text;
        std::string path;
        std::string message;
    };
    const std::string tooDeep = "nested deeper than 256 levels";
    // In the first depth case the root object is level 1 and the array at /x level 2, so the 255th
    // array is level 256 and the 256th is one too many; each "/0" steps one array further in,
    // hence 255 of them. In the second, the root, the array x and the object at /x/2 take three
    // levels, which leaves 253 for the arrays under y, and the 254th is refused.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "/a", "the key is given twice"},
        {R"({"a": [0, {"b": {}}, {"c": 1, "d": [], "c": 2}]})", "/a/2/c", "the key is given twice"},
        // 256 open containers is the most: the root and 255 arrays.
        {R"({"x": )" + Repeat("[", 256) + Repeat("]", 256) + "}", "/x" + Repeat("/0", 255),
         tooDeep},
        {R"({"x": [1, 2, {"y": )" + Repeat("[", 254) + Repeat("]", 254) + "}]}",
         "/x/2/y" + Repeat("/0", 253), tooDeep},
    };
    for (const Case& c : cases) {
        const DataDocument doc = DataDocument::FromText(c.text, "f.json");
        // Fatal on a mismatch, because the lines below index the first error. It also means
        // reading reports one error for the text and not a series of them.
        ASSERT_EQ(doc.errors().size(), 1u) << c.text.substr(0, 60);
        EXPECT_EQ(doc.errors()[0].file, "f.json");
        EXPECT_EQ(doc.errors()[0].field, c.path);
        EXPECT_EQ(doc.errors()[0].message, c.message);
        // A refused document still has a root, an empty object, with nothing left of what was read
        // before the error.
        EXPECT_TRUE(Tree(doc).is_object() && Tree(doc).empty());
    }
    // One array fewer reaches level 256 exactly and is accepted. The key after it shows that
    // reading goes on normally in the root once the arrays are closed.
    const std::string deepest = R"({"x": )" + Repeat("[", 255) + Repeat("]", 255) + R"(, "y": 1})";
    EXPECT_TRUE(DataDocument::FromText(deepest, "f.json").ok());
}

// The tree built is the one the JSON library would build, and the same key
// in two objects is no repeat.
TEST(DataDocumentTest, BuildsTheSameTreeAsTheLibrary) {
    // The key "a" occurs at three levels, each time in a different object. 18446744073709551615 is
    // the largest unsigned 64-bit number and would not fit a signed one.
    const std::string text =
        R"({"version": 3, "a": [1, -2, 18446744073709551615, 2.5, "s", true, null, [], {}],
            "b": {"a": {"a": [[1], [2, {"k": "v"}]]}}, "e": "\u00e9\n"})";
    const DataDocument doc = DataDocument::FromText(text, "f.json");
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(Tree(doc), nlohmann::json::parse(text));
    EXPECT_EQ(doc.version(), 3);
}

TEST(DataDocumentTest, ReadsAFileAndNamesWhatFails) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "data-document";
    std::filesystem::create_directories(folder);
    const auto file = folder / "big.json";
    // Larger than any one read, so the whole text must arrive.
    const std::string text = R"({"version": 1, "s": ")" + std::string(100000, 'x') + R"("})";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file, std::ios::binary) << text;
    const DataDocument doc = DataDocument::FromFile(file, "big.json");
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(Tree(doc)["s"].get<std::string>().size(), 100000u);

    struct Case {
        std::string text;
        std::string message;
    };
    // Each text fails for its own reason: nothing at all, extra text after a complete object, a
    // valid document that is not an object, and a number too large for a double.
    for (const Case& c : {Case{"", "not valid JSON"}, Case{R"({"a": 1} x)", "not valid JSON"},
                          Case{"[1]", "the top level must be an object"},
                          Case{R"({"a": 1e400})", "number overflow"}}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const DataDocument bad = DataDocument::FromFile(file, "big.json");
        ASSERT_EQ(bad.errors().size(), 1u) << c.text;
        EXPECT_NE(bad.errors()[0].message.find(c.message), std::string::npos)
            << bad.errors()[0].message;
    }
    EXPECT_EQ(DataDocument::FromFile(folder / "none.json").errors()[0].message, "file not found");
    // A folder exists but is no file to read, so it gets the same message as a missing one.
    EXPECT_EQ(DataDocument::FromFile(folder).errors()[0].message, "file not found");
}

}  // namespace
