#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/resources/AsciiJsonReader.h"

using namespace engine;
using nlohmann::json;

namespace {

// The tree the quick reader hands on, built by the library's own builder;
// nothing when it gives up.
std::optional<json> Quick(std::string_view text) {
    json tree;
    nlohmann::detail::json_sax_dom_parser<json> builder(tree, false);
    if (!AsciiJsonReader::Read(text, builder)) return std::nullopt;
    return tree;
}

std::optional<json> Library(std::string_view text) {
    json tree = json::parse(text, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

// Equal down to the kind of every number: the library's == calls 1 and 1u
// and 1.0 the same, a reader of the tree does not.
bool Same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !Same(*it, *jt)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float())  // bit for bit: -0.0 is not 0.0
        return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

// Whatever the quick reader accepts, the library accepts as the same tree;
// what it gives up on goes to the library, so giving up is never wrong, but
// it must not give up on the plain ASCII JSON the game writes.
TEST(AsciiJsonReaderTest, AcceptsOnlyWhatTheLibraryReadsAndReadsItTheSame) {
    struct Case {
        std::string text;
        bool quick;  // read without the library
    };
    const Case cases[] = {
        // Numbers, each kept as the library keeps it.
        {"[0, -0, 7, -7, 1.5, -0.0, 2e3, 2E+3, 25e-1, 0.1, 5e-324, 1.7976931348623157e308]", true},
        {"[18446744073709551615, 18446744073709551616, -9223372036854775808,"
         " -9223372036854775809, 123456789012345678901234567890]",
         true},
        {"[1e400]", false},
        {"[-1e400]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[+1]", false},
        {"[-]", false},
        {"[1e]", false},
        {"[1e+]", false},
        // Strings and their escapes.
        {R"(["", "a b", "\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC", "\ud83d\ude00", "\u0000"])",
         true},
        {R"(["\ud83d"])", false},
        {R"(["\ude00"])", false},
        {R"(["\ud83d\u0041"])", false},
        {R"(["\x"])", false},
        {R"(["\u12G4"])", false},
        {"[\"tab\there\"]", false},
        {"[\"caf\xc3\xa9\"]", false},
        {"\xef\xbb\xbf{}", false},
        {R"(["open)", false},
        // Structure.
        {R"( {"a": {"b": [[], {}, [1, [2, [3]]]]}, "c": [true, false, null]} )", true},
        {"\t\r\n{\"k\"\t:\n1\r}\n", true},
        {"[1,]", false},
        {R"({"a": 1,})", false},
        {R"({"a" 1})", false},
        {R"({a: 1})", false},
        {R"({"a": 1} x)", false},
        {"{} {}", false},
        {"", false},
        {"  ", false},
        {"[", false},
        {"[1 2]", false},
        {"[tru]", false},
        {"[truex]", false},
        {"[nul]", false},
        {"// note\n{}", false},
        {std::string("[1]\0", 4), false},
        {"\"top\"", true},
        {"42", true},
    };
    for (const Case& c : cases) {
        const std::optional<json> quick = Quick(c.text);
        const std::optional<json> library = Library(c.text);
        EXPECT_EQ(quick.has_value(), c.quick) << c.text;
        if (quick) {
            ASSERT_TRUE(library) << c.text;
            EXPECT_TRUE(Same(*quick, *library))
                << c.text << "\nquick:   " << quick->dump() << "\nlibrary: " << library->dump();
        }
    }
}

TEST(AsciiJsonReaderTest, ReadsEveryShippedDataFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KELVADI_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<json> quick = Quick(text.str());
        ASSERT_TRUE(quick) << entry.path();
        EXPECT_TRUE(Same(*quick, json::parse(text.str()))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 40);
}

}  // namespace
