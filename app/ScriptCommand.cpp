/*
 * Turns one line of script text into a checked ScriptCommand, or into a message saying what is
 * wrong with it. ParseScriptLine has Split cut the line into words up to a comment, then Read
 * picks the command by the first word and checks the count, form and range of its arguments. The
 * words are views into the caller's text, and whatever outlives the call is copied into the
 * command. Nothing is kept between calls, so lines can be read in any order.
 */
#include "app/ScriptCommand.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kelvadi {
namespace {

// The words of a line before its comment, and where each one starts (a
// name or a file is the rest of the line, spaces and all).
struct Words {
    // `list` and `starts` run in parallel, one entry per word. Words are views into the line, so a
    // Words must not outlive the text it was split from.
    std::vector<std::string_view> list;
    std::vector<size_t> starts;
    std::string_view text;

    // Cuts from the start of word i to the end of the last word, so inner spacing survives while
    // trailing blanks and a comment drop off: `press Play  Now # go` gives `Play  Now` for i = 1.
    // Past the last word it is empty.
    std::string_view RestFrom(size_t i) const {
        if (i >= list.size()) return {};
        const size_t end = starts.back() + list.back().size();
        return text.substr(starts[i], end - starts[i]);
    }
};

Words Split(std::string_view text) {
    Words w;
    w.text = text;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Only a # that begins a word starts a comment: `press Level#2` keeps the whole name,
        // while `press #2` is left without an argument.
        if (i >= text.size() || text[i] == '#') break;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        w.list.push_back(text.substr(start, i - start));
        w.starts.push_back(start);
    }
    return w;
}

// The whole word must be a finite number. strtod needs a terminated string, hence the copy, and
// the end check refuses leftovers such as `10px`. It also reads `inf` and `nan`, which isfinite
// turns away.
std::optional<double> Number(std::string_view word) {
    const std::string s(word);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole digits only: `5.0` stops at the dot and is refused, `-1` parses but fails the sign test,
// and a number too big for int64_t comes back as an error in ec.
std::optional<int64_t> Count(std::string_view word) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < 0) return std::nullopt;
    return v;
}

// A point on the canvas, or the reason it is not one.
std::optional<engine::Vec2> Point(std::string_view x, std::string_view y, std::string& why) {
    const auto px = Number(x), py = Number(y);
    if (!px || !py) {
        why = fmt::format("\"{} {}\" is not a point (two numbers, canvas units)", x, y);
        return std::nullopt;
    }
    // The edges count as inside, so 1080 1920 is accepted. The test is made on the doubles, before
    // they are narrowed to float.
    if (*px < 0 || *px > ScriptCommand::kCanvasWidth || *py < 0 ||
        *py > ScriptCommand::kCanvasHeight) {
        why = fmt::format("{} {} lies outside the canvas (0..{} x 0..{})", x, y,
                          ScriptCommand::kCanvasWidth, ScriptCommand::kCanvasHeight);
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(*px), static_cast<float>(*py)};
}

// The problem with the words as the command `kind` reads them; empty when
// they are right.
std::string Read(const Words& w, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word; ParseScriptLine returns before this for a blank or comment line.
    const std::string_view verb = w.list[0];
    const size_t args = w.list.size() - 1;
    // Both bounds are inclusive. An empty string means the count is right, which lets each branch
    // return `why` as soon as it holds text.
    auto arity = [&](size_t lo, size_t hi, const char* usage) -> std::string {
        return args >= lo && args <= hi ? std::string() : fmt::format("usage: {}", usage);
    };
    std::string why;
    if (verb == "frames") {
        c.kind = Kind::Frames;
        if (why = arity(1, 1, "frames N"); !why.empty()) return why;
        const auto n = Count(w.list[1]);
        if (!n) return fmt::format("\"{}\" is not a count of frames (0 or more)", w.list[1]);
        c.frames = *n;
    } else if (verb == "wait") {
        c.kind = Kind::Wait;
        if (why = arity(1, 1, "wait SECONDS"); !why.empty()) return why;
        const auto s = Number(w.list[1]);
        if (!s || *s < 0 || *s > 3600)
            return fmt::format("\"{}\" is not a time in seconds (0 to 3600)", w.list[1]);
        c.seconds = *s;
    } else if (verb == "tap") {
        c.kind = Kind::Tap;
        if (why = arity(2, 2, "tap X Y"); !why.empty()) return why;
        const auto p = Point(w.list[1], w.list[2], why);
        if (!p) return why;
        c.from = *p;
    } else if (verb == "press") {
        c.kind = Kind::Press;
        if (args == 0) return "usage: press NAME (a control's name or its text)";
        // A name may hold spaces, so there is no upper limit on the words here; they are joined as
        // written.
        c.name = std::string(w.RestFrom(1));
    } else if (verb == "key") {
        c.kind = Kind::Key;
        if (why = arity(1, 1, "key NAME"); !why.empty()) return why;
        const auto action = NavigationForKeyName(w.list[1]);
        if (!action)
            return fmt::format(
                "no key is named \"{}\" (known: escape, enter, space, tab, shift+tab, up, down, "
                "left, right, p)",
                w.list[1]);
        c.action = *action;
    } else if (verb == "drag") {
        c.kind = Kind::Drag;
        if (why = arity(4, 5, "drag X1 Y1 X2 Y2 [FRAMES]"); !why.empty()) return why;
        const auto a = Point(w.list[1], w.list[2], why);
        if (!a) return why;
        const auto b = Point(w.list[3], w.list[4], why);
        if (!b) return why;
        c.from = *a;
        c.to = *b;
        c.frames = ScriptCommand::kDefaultDragFrames;
        if (args == 5) {
            const auto n = Count(w.list[5]);
            // Unlike `frames`, a drag refuses 0: at least one move must carry the pointer from the
            // first point to the second before the release.
            if (!n || *n < 1)
                return fmt::format("\"{}\" is not a count of frames (1 or more)", w.list[5]);
            c.frames = *n;
        }
    } else if (verb == "shoot") {
        c.kind = Kind::Shoot;
        if (why = arity(1, 2, "shoot ANGLE [PULL]"); !why.empty()) return why;
        const auto a = Number(w.list[1]);
        if (!a || *a < -360 || *a > 360)
            return fmt::format("\"{}\" is not an angle in degrees (-360 to 360)", w.list[1]);
        c.angle = static_cast<float>(*a);
        if (args == 2) {
            const auto p = Number(w.list[2]);
            // A pull of 0 is refused and 1 is allowed. Without the word, the command keeps its
            // default full pull.
            if (!p || *p <= 0 || *p > 1)
                return fmt::format("\"{}\" is not a pull (more than 0, at most 1)", w.list[2]);
            c.pull = static_cast<float>(*p);
        }
    } else if (verb == "screenshot") {
        c.kind = Kind::Screenshot;
        if (args == 0) return "usage: screenshot FILE";
        c.name = std::string(w.RestFrom(1));
    } else if (verb == "ui" || verb == "state") {
        c.kind = verb == "ui" ? Kind::Ui : Kind::State;
        if (args != 0) return fmt::format("{} takes nothing after it", verb);
    } else if (verb == "expect") {
        c.kind = Kind::Expect;
        if (args < 2) return "usage: expect KEY VALUE";
        c.name = std::string(w.list[1]);
        // The value runs to the end of the line, so a JSON list with spaces after its commas stays
        // whole.
        c.value = std::string(w.RestFrom(2));
    } else {
        return fmt::format(
            "unknown command \"{}\" (frames, wait, tap, press, key, drag, shoot, screenshot, "
            "ui, state, expect)",
            verb);
    }
    return {};
}

}  // namespace

// Lowers a copy of the name and looks for an exact match, so `ESC` finds Back but `escape!` finds
// nothing. The casts to unsigned char matter because tolower is undefined for negative char
// values.
std::optional<engine::NavigationAction> NavigationForKeyName(std::string_view name) {
    using A = engine::NavigationAction;
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    struct Entry {
        std::string_view name;
        A action;
    };
    static constexpr Entry kKeys[] = {
        {"escape", A::Back},   {"esc", A::Back},     {"back", A::Back}, {"enter", A::Submit},
        {"return", A::Submit}, {"space", A::Submit}, {"tab", A::Next},  {"shift+tab", A::Previous},
        {"up", A::Up},         {"down", A::Down},    {"left", A::Left}, {"right", A::Right},
        {"p", A::Pause},       {"start", A::Pause},
    };
    for (const Entry& e : kKeys)
        if (e.name == lower) return e.action;
    return std::nullopt;
}

std::string ScriptCommand::Where() const {
    return fmt::format("line {} ({})", line, source);
}

// Has three outcomes: a command; nothing with `error` empty, for a line to skip; nothing with
// `error` filled, for a bad line. Callers tell the last two apart by `error` alone, so it is
// cleared first.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error) {
    error.clear();
    // getline leaves the carriage return of a CRLF file in place, and the trim below removes only
    // spaces and tabs, so it would end up in `source`.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const Words words = Split(text);
    if (words.list.empty()) return std::nullopt;
    ScriptCommand c;
    c.line = line;
    // There is at least one word, so a last non-blank character exists. `source` keeps a trailing
    // comment but not the outer blanks.
    const size_t end = text.find_last_not_of(" \t");
    c.source = std::string(text.substr(words.starts.front(), end + 1 - words.starts.front()));
    // Read fills the command as it goes, so after a problem it may be half set and is dropped.
    if (std::string why = Read(words, c); !why.empty()) {
        error = fmt::format("{}: {}", c.Where(), why);
        return std::nullopt;
    }
    return c;
}

}  // namespace kelvadi
