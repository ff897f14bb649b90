// Fails when an #include crosses a layer the wrong way, or a header carries a
// using-directive. The platform folders' ranks are read from the table in
// docs/architecture.md, so the documented order and the enforced one cannot
// drift apart.
//
//   kelvadi-layer-check SOURCE_DIR
//
// Prints one line per violation, "file:line: rule: what was included", and
// exits 1 when there is any (2 when the tree or the table cannot be read).
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game's folders: everything above platform/ that ships in the game.
const std::set<std::string> kGameFolders = {
    "app", "art", "content", "data", "frontend", "gameplay", "levelmap", "rewards", "services"};
// Folders whose headers are checked for using-directives (all our code).
const std::set<std::string> kOwnFolders = {
    "app",      "art",      "bench",   "content",  "data",  "frontend", "gameplay",
    "levelmap", "platform", "rewards", "services", "tests", "tools"};
// Headers only the engine layer may see.
const std::array<const char*, 4> kBackendHeaders = {"SDL", "box2d/", "sqlite3.h", "fontconfig/"};

// One broken rule. `line` counts from 1; main uses 0 for a platform folder without a rank, as no
// include line is to blame for that.
struct Violation {
    std::string file;
    int line;
    std::string rule;
    std::string detail;
};

// Strips spaces and tabs and nothing else. The result still points into the caller's text, so it
// lives no longer than that text.
std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Moves `s` past `word` on a match and leaves it untouched otherwise, so a caller can chain calls
// and give up at the first false. It checks a bare prefix: where a word has to end there, the
// caller tests for the blank itself, as IsUsingDirective does.
bool Consume(std::string_view& s, std::string_view word) {
    if (s.substr(0, word.size()) != word) return false;
    s.remove_prefix(word.size());
    return true;
}

// `target` is the path without its delimiters. `quoted` matters to the rules: folder rules look at
// quoted includes, the backend header rule at angle-bracket ones.
struct Include {
    bool quoted = false;
    std::string target;
};

// `#include "x"` or `#include <x>` (spaces allowed around the '#').
std::optional<Include> ParseInclude(std::string_view line) {
    line = TrimLeft(line);
    if (!Consume(line, "#")) return std::nullopt;
    line = TrimLeft(line);
    if (!Consume(line, "include")) return std::nullopt;
    line = TrimLeft(line);
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    // The search for the closing mark starts at 1 because an opening quote is the same character
    // as its closing one. For `# include "a/b.h"  // why` the target is a/b.h, and whatever
    // follows the closing mark is ignored.
    const char close = line.front() == '"' ? '"' : '>';
    const size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{close == '"', std::string(line.substr(1, end - 1))};
}

// `using namespace x;` at the start of a line (a using-declaration such as
// `using engine::Vec2;` is fine in a header).
bool IsUsingDirective(std::string_view line) {
    line = TrimLeft(line);
    if (!Consume(line, "using")) return false;
    const std::string_view rest = TrimLeft(line);
    if (rest.size() == line.size()) return false;  // "usingX"
    line = rest;
    if (!Consume(line, "namespace")) return false;
    // The trimmed rest has to be shorter, which proves a blank after the word: `using namespace
    // x;` passes, `using namespaceX` does not.
    return !TrimLeft(line).empty() && TrimLeft(line).size() < line.size();
}

bool IsSource(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

// With no slash, find gives npos and substr returns the whole path, so "SDL.h" yields "SDL.h",
// which matches no folder name.
std::string FirstComponent(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// "platform/render/Camera.h" -> "render"; "" when not under platform/.
std::string PlatformFolder(const std::string& path) {
    if (path.rfind("platform/", 0) != 0) return {};
    const std::string rest = path.substr(9);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string{} : rest.substr(0, slash);
}

// Rows such as "| `platform/core` | 0 | ... |".
std::optional<std::map<std::string, int>> ReadRanks(const fs::path& doc) {
    // Nothing comes back when the document cannot be opened, an empty map when it holds no fitting
    // row; main refuses both. A line that fails at some step is passed over, so prose and other
    // tables may surround the ranks.
    std::ifstream in(doc);
    if (!in) return std::nullopt;
    std::map<std::string, int> ranks;
    std::string text;
    while (std::getline(in, text)) {
        std::string_view line = text;
        if (!Consume(line, "|")) continue;
        line = TrimLeft(line);
        if (!Consume(line, "`platform/")) continue;
        const size_t tick = line.find('`');
        if (tick == std::string_view::npos) continue;
        std::string folder(line.substr(0, tick));
        // `platform/render/` and `platform/render` must give the same key, the bare name that
        // PlatformFolder returns, or the lookups in CheckFile would miss.
        if (!folder.empty() && folder.back() == '/') folder.pop_back();
        line.remove_prefix(tick + 1);
        line = TrimLeft(line);
        if (!Consume(line, "|")) continue;
        line = TrimLeft(line);
        int rank = 0;
        // Digits are counted apart from the value so that a real rank of 0 differs from a cell
        // without a number, which leaves the folder unranked.
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
            rank = rank * 10 + (line[digits++] - '0');
        // If a folder has two rows, the later one wins.
        if (digits > 0 && !folder.empty()) ranks[folder] = rank;
    }
    return ranks;
}

// Applies the rules to one file and adds at most one violation per line. `rel` must be relative to
// the root with forward slashes, since its first component decides which rules hold. Files under
// bench, tests and tools match neither branch below, so just the using-directive rule reaches
// them, and that for headers.
void CheckFile(const fs::path& root, const std::string& rel,
               const std::map<std::string, int>& ranks, std::vector<Violation>& out) {
    std::ifstream in(root / rel);
    const std::string top = FirstComponent(rel);
    const std::string from = PlatformFolder(rel);
    const bool isHeader = fs::path(rel).extension() == ".h" || fs::path(rel).extension() == ".hpp";
    const bool isGame = kGameFolders.count(top) > 0;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (isHeader && kOwnFolders.count(top) && IsUsingDirective(line)) {
            out.push_back({rel, n, "no using-directive in a header", line});
            continue;
        }
        const std::optional<Include> inc = ParseInclude(line);
        if (!inc) continue;
        const bool quoted = inc->quoted;
        const std::string& target = inc->target;
        // The include is put back into its own delimiters so that the report shows it as it was
        // written.
        const std::string shown = quoted ? "\"" + target + "\"" : "<" + target + ">";
        const std::string targetTop = FirstComponent(target);

        if (top == "platform") {
            if (quoted && kGameFolders.count(targetTop)) {
                out.push_back({rel, n, "platform includes no game code", shown});
                continue;
            }
            const std::string to = PlatformFolder(target);
            // Ranks apply between two different platform folders. Angle-bracket includes, targets
            // outside a platform folder and a folder's own headers end here.
            if (!quoted || to.empty() || to == from) continue;
            // Tested before the ranks, so core stays at the bottom whatever numbers the table
            // gives.
            if (from == "core") {
                out.push_back({rel, n, "platform/core includes no other folder", shown});
                continue;
            }
            const auto rf = ranks.find(from), rt = ranks.find(to);
            if (rf == ranks.end() || rt == ranks.end()) {
                // When neither folder has a rank, the including one is named.
                const std::string missing = rf == ranks.end() ? from : to;
                out.push_back({rel, n, "every platform folder has a rank in docs/architecture.md",
                               "platform/" + missing + "/ has none (" + shown + ")"});
            } else if (rt->second >= rf->second) {
                // Equal ranks are refused too: rank 2 may include rank 1 but not another folder of
                // rank 2. Since each allowed step goes strictly down, folders cannot include each
                // other in a circle.
                out.push_back({rel, n, "a platform folder includes only folders of a lower rank",
                               "platform/" + from + " (rank " + std::to_string(rf->second) +
                                   ") includes platform/" + to + " (rank " +
                                   std::to_string(rt->second) + "): " + shown});
            }
        } else if (isGame) {
            if (!quoted) {
                for (const char* h : kBackendHeaders) {
                    // A prefix match: "SDL" covers <SDL.h> as well as <SDL2/SDL.h>, while "box2d/"
                    // needs the folder.
                    if (target.rfind(h, 0) == 0) {
                        out.push_back(
                            {rel, n, "game code includes no SDL, Box2D or SQLite header", shown});
                        // One entry is enough to report the line; going on could report it twice.
                        break;
                    }
                }
            } else if (top == "data" && targetTop != "data" && kGameFolders.count(targetTop)) {
                // data is itself a game folder, hence the separate test that lets it include its
                // own headers.
                out.push_back({rel, n, "data/ includes no other game folder", shown});
            } else if (top == "gameplay" && targetTop == "content") {
                out.push_back({rel, n, "gameplay/ includes no level content", shown});
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvadi-layer-check SOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    const auto ranks = ReadRanks(root / "docs/architecture.md");
    // Without ranks no platform include could be judged, so this is exit code 2, a failed run, and
    // not a list of violations.
    if (!ranks || ranks->empty()) {
        std::fprintf(stderr, "kelvadi-layer-check: no platform ranks in %s\n",
                     (root / "docs/architecture.md").c_str());
        return 2;
    }
    std::vector<std::string> files;
    for (const std::string& folder : kOwnFolders) {
        // A tree may lack some of the folders; those are skipped.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // A folder of platform/ without a rank is a fault of its own, even before
    // anything includes it.
    std::vector<Violation> found;
    for (const auto& entry : fs::directory_iterator(root / "platform"))
        if (entry.is_directory() && !ranks->count(entry.path().filename().string()))
            found.push_back({"docs/architecture.md", 0,
                             "every platform folder has a rank in docs/architecture.md",
                             "platform/" + entry.path().filename().string() + "/ has none"});
    for (const std::string& f : files) CheckFile(root, f, *ranks, found);
    for (const Violation& v : found)
        std::printf("%s:%d: %s: %s\n", v.file.c_str(), v.line, v.rule.c_str(), v.detail.c_str());
    if (!found.empty()) {
        std::printf("%zu include rule violation(s) in %zu files\n", found.size(), files.size());
        return 1;
    }
    std::printf("include rules hold in %zu files\n", files.size());
    return 0;
}
