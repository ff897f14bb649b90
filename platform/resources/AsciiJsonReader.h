#pragma once
// A quick reader for JSON written in plain ASCII, as the game's data files
// are. The JSON library's own lexer keeps every character it reads for its
// error messages, which made lexing most of a level's load; this one only
// reads. It hands the values, in order, to a handler of the library's SAX
// shape (null, boolean, number_integer, number_unsigned, number_float,
// string, start_object, key, end_object, start_array, end_array), exactly
// the calls the library's parser would make for the same text.
//
// It gives up on anything else: a syntax error, a byte beyond ASCII, a
// number too large or too small for a double. Up to the point where it
// gives up, it has accepted only what the library accepts, so the caller
// drops what was built and reads the text again with the library, which
// then names the problem as it always has.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AsciiJsonReader {
  public:
    // True when the whole text was read and handed on; false when the
    // caller must read it with the JSON library instead.
    template <class Handler>
    static bool Read(std::string_view text, Handler& handler) {
        AsciiJsonReader reader(text);
        return reader.ReadAll(handler);
    }

  private:
    explicit AsciiJsonReader(std::string_view text) : m_text(text) {}

    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

    template <class Handler>
    bool ReadAll(Handler& handler) {
        std::vector<bool> inObject;  // the open containers, innermost last
        for (;;) {
            // A value is due: at the start, after '[', ',' in an array or ':'.
            SkipSpace();
            if (AtEnd()) return false;
            const char c = m_text[m_pos];
            if (c == '{') {
                ++m_pos;
                if (!handler.start_object(kUnknownSize)) return false;
                SkipSpace();
                if (Take('}')) {
                    if (!handler.end_object()) return false;
                } else {
                    inObject.push_back(true);
                    if (!ReadKey(handler)) return false;
                    continue;
                }
            } else if (c == '[') {
                ++m_pos;
                if (!handler.start_array(kUnknownSize)) return false;
                SkipSpace();
                if (Take(']')) {
                    if (!handler.end_array()) return false;
                } else {
                    inObject.push_back(false);
                    continue;
                }
            } else if (!ReadScalar(handler)) {
                return false;
            }
            // A value is complete: close what it completes, then find the
            // next one.
            for (;;) {
                SkipSpace();
                if (inObject.empty()) return AtEnd();
                if (Take(',')) {
                    if (inObject.back() && !ReadKey(handler)) return false;
                    break;
                }
                if (Take(inObject.back() ? '}' : ']')) {
                    if (!(inObject.back() ? handler.end_object() : handler.end_array()))
                        return false;
                    inObject.pop_back();
                    continue;
                }
                return false;
            }
        }
    }

    // A member's key and its colon.
    template <class Handler>
    bool ReadKey(Handler& handler) {
        SkipSpace();
        if (!Take('"') || !ReadString()) return false;
        if (!handler.key(m_string)) return false;
        SkipSpace();
        return Take(':');
    }

    template <class Handler>
    bool ReadScalar(Handler& handler) {
        const char c = m_text[m_pos];
        if (c == '"') {
            ++m_pos;
            return ReadString() && handler.string(m_string);
        }
        if (c == 't') return TakeWord("true") && handler.boolean(true);
        if (c == 'f') return TakeWord("false") && handler.boolean(false);
        if (c == 'n') return TakeWord("null") && handler.null();
        if (c == '-' || IsDigit(c)) return ReadNumber(handler);
        return false;
    }

    // The JSON number grammar; integers as the library keeps them (signed
    // when negative, unsigned otherwise, a double when too large for either).
    template <class Handler>
    bool ReadNumber(Handler& handler) {
        const std::size_t start = m_pos;
        const bool negative = Take('-');
        if (AtEnd()) return false;
        if (m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!TakeDigits()) {
            return false;
        }
        bool integer = true;
        if (Take('.')) {
            integer = false;
            if (!TakeDigits()) return false;
        }
        if (!AtEnd() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            integer = false;
            if (!Take('+')) Take('-');
            if (!TakeDigits()) return false;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integer) {
            if (negative) {
                int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc{})
                    return handler.number_integer(value);
            } else {
                uint64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc{})
                    return handler.number_unsigned(value);
            }
        }
        // Out of range either way (1e400, 1e-400): the library's message.
        double value = 0;
        if (std::from_chars(first, last, value).ec != std::errc{}) return false;
        m_number.assign(first, last);
        return handler.number_float(value, m_number);
    }

    // The rest of a string after its opening quote, into m_string.
    bool ReadString() {
        m_string.clear();
        for (;;) {
            const std::size_t start = m_pos;
            while (m_pos < m_text.size()) {
                const auto c = static_cast<unsigned char>(m_text[m_pos]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++m_pos;
            }
            m_string.append(m_text.data() + start, m_pos - start);
            if (AtEnd()) return false;
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            if (c != '\\' || AtEnd()) return false;  // a control or non-ASCII byte
            switch (m_text[m_pos++]) {
                case '"':
                    m_string += '"';
                    break;
                case '\\':
                    m_string += '\\';
                    break;
                case '/':
                    m_string += '/';
                    break;
                case 'b':
                    m_string += '\b';
                    break;
                case 'f':
                    m_string += '\f';
                    break;
                case 'n':
                    m_string += '\n';
                    break;
                case 'r':
                    m_string += '\r';
                    break;
                case 't':
                    m_string += '\t';
                    break;
                case 'u':
                    if (!ReadEscapedCodePoint()) return false;
                    break;
                default:
                    return false;
            }
        }
    }

    // After "\u": four hex digits, and for a high surrogate the low one
    // that must follow; appended as UTF-8.
    bool ReadEscapedCodePoint() {
        uint32_t code = 0;
        if (!TakeHex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !TakeHex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            m_string += static_cast<char>(code);
        } else if (code < 0x800) {
            m_string += static_cast<char>(0xC0 | (code >> 6));
            m_string += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            m_string += static_cast<char>(0xE0 | (code >> 12));
            m_string += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            m_string += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            m_string += static_cast<char>(0xF0 | (code >> 18));
            m_string += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            m_string += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            m_string += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool TakeHex4(uint32_t& code) {
        for (int i = 0; i < 4; ++i, ++m_pos) {
            if (AtEnd()) return false;
            const char c = m_text[m_pos];
            uint32_t digit = 0;
            if (IsDigit(c))
                digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
            code = code * 16 + digit;
        }
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Take(char c) {
        if (AtEnd() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool TakeDigits() {
        const std::size_t start = m_pos;
        while (!AtEnd() && IsDigit(m_text[m_pos])) ++m_pos;
        return m_pos > start;
    }
    bool TakeWord(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return false;
        m_pos += word.size();
        return true;
    }
    void SkipSpace() {
        while (!AtEnd()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_string;  // the string or key being read
    std::string m_number;  // a float's text, as the library passes it on
};

}  // namespace engine
