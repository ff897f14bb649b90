/*
 * Turns a UTF-8 string into a flat list of text elements in one pass from left to right. At each
 * '<' the parse loop offers the bracketed text to a small parser state, which either consumes it,
 * emitting a picture or changing the stack of open colors, or rejects it. A rejected bracket is
 * decoded as plain characters, so bad markup stays visible. Each element takes the innermost open
 * color as it is pushed.
 */
#include "platform/text/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, moving `i` past it.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
    // refused before any read past it. Only the lead byte is skipped; the bytes after it are
    // decoded afresh.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // From here the whole sequence is consumed, so an overlong form, a surrogate or a value above
    // 0x10FFFF yields one replacement, not one per byte. C0 80 decodes to 0, below the 0x80
    // minimum for two bytes.
    i += static_cast<size_t>(extra) + 1;
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a hex or named color, quoted or not; names match in lower case only. "#FF8000" gives 255,
// 128, 0 and keeps the preset alpha of 255, which only the eight-digit form replaces.
std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        int bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < v.size(); k += 2) {
            const int hi = HexDigit(v[k]), lo = HexDigit(v[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k / 2] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::FromBytes(255, 255, 255)}, {"black", Color::FromBytes(0, 0, 0)},
        {"red", Color::FromBytes(255, 0, 0)},       {"green", Color::FromBytes(0, 255, 0)},
        {"blue", Color::FromBytes(0, 0, 255)},      {"yellow", Color::FromBytes(255, 255, 0)},
        {"orange", Color::FromBytes(255, 128, 0)},  {"purple", Color::FromBytes(160, 32, 240)},
    };
    for (const Named& n : kNames)
        if (n.name == v) return n.color;
    return std::nullopt;
}

// The output list and the stack of open colors for one parse. Closing a color returns to the one
// outside it; a close with nothing open is consumed without effect.
struct ParseState {
    std::vector<TextElement>& out;
    std::vector<Color> colors;

    void Push(TextElement e) {
        if (!colors.empty()) {
            e.hasColor = true;
            e.color = colors.back();
        }
        out.push_back(std::move(e));
    }

    // Applies the tag between the brackets; false when it is not a tag.
    bool Tag(std::string_view tag) {
        if (tag == "b" || tag == "/b") return true;
        if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            const auto c = ParseColor(tag.substr(6));
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (tag.starts_with("sprite=")) {
            const std::string_view n = Unquote(tag.substr(7));
            int index = -1;
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
            // The number must fill the whole value, so "3x", an empty value and negatives are
            // rejected and the tag shows as text.
            if (ec != std::errc{} || end != n.data() + n.size() || index < 0) return false;
            TextElement e;
            e.kind = TextElement::Kind::Sprite;
            e.spriteIndex = index;
            Push(std::move(e));
            return true;
        }
        if (tag.starts_with("sprite name=")) {
            const std::string_view name = Unquote(tag.substr(12));
            if (name.empty()) return false;
            TextElement e;
            e.kind = TextElement::Kind::Sprite;
            e.spriteName = std::string(name);
            Push(std::move(e));
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<TextElement> RichText::Parse(std::string_view text, bool rich) {
    std::vector<TextElement> out;
    ParseInto(text, rich, out);
    return out;
}

void RichText::ParseInto(std::string_view text, bool rich, std::vector<TextElement>& out) {
    out.clear();
    out.reserve(text.size());
    ParseState state{out, {}};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the next '>' means this one opens no tag: in "a < <b>" the first
            // is literal and the second starts a tag. With no later '<', nextOpen is npos and the
            // comparison holds.
            if (close != std::string_view::npos && close < nextOpen &&
                state.Tag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        const char32_t cp = DecodeUtf8(text, i);
        if (cp == U'\r') continue;
        TextElement e;
        if (cp == U'\n') {
            e.kind = TextElement::Kind::LineBreak;
        } else {
            e.codepoint = cp == U'\t' ? U' ' : cp;
        }
        state.Push(std::move(e));
    }
}

int RichText::CountCharacters(std::string_view text, bool rich) {
    return static_cast<int>(Parse(text, rich).size());
}

}  // namespace engine
