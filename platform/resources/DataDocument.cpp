#include "platform/resources/DataDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/resources/AsciiJsonReader.h"

namespace engine {

struct DataDocument::Impl {
    nlohmann::json json;
};

DataDocument::DataDocument() : m_impl(std::make_shared<Impl>()) {}
DataDocument::~DataDocument() = default;
DataDocument::DataDocument(const DataDocument&) = default;
DataDocument& DataDocument::operator=(const DataDocument&) = default;
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;

namespace {

// What the reader refuses while it builds the tree, with where it was.
struct Refused {
    std::string path;
    std::string message;
};

// Builds the tree straight from the parser's events and refuses what the
// JSON library would accept but a data file must not hold: a key given
// twice in one object (the library keeps the last one, so an edit would
// silently lose to an older line) and nesting so deep that a reader walking
// the tree could run out of stack. The object being built is its own record
// of the keys seen so far, and the path of an error is only put together
// when there is one.
class GuardedTreeBuilder {
  public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    explicit GuardedTreeBuilder(json& root) : m_root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t&) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& value) { return Put(std::move(value)); }

    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Frame& top = m_frames.back();
        auto& members = *top.value->get_ptr<json::object_t*>();
        auto [member, added] = members.try_emplace(std::move(key));
        if (!added) throw Refused{Path() + "/" + key, "the key is given twice"};
        top.key = &member->first;
        top.member = &member->second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

  private:
    struct Frame {
        json* value = nullptr;
        const std::string* key = nullptr;  // objects: the key of the value being read
        json* member = nullptr;            // objects: where that value goes
    };

    // Where the next value goes: the root, the end of the open array, or
    // the member whose key came last.
    template <typename Value>
    json* Place(Value&& value) {
        if (m_frames.empty()) {
            m_root = json(std::forward<Value>(value));
            return &m_root;
        }
        Frame& top = m_frames.back();
        if (top.value->is_array()) {
            auto& elements = *top.value->get_ptr<json::array_t*>();
            return &elements.emplace_back(std::forward<Value>(value));
        }
        *top.member = json(std::forward<Value>(value));
        return top.member;
    }
    template <typename Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(json::value_t type) {
        if (static_cast<int>(m_frames.size()) >= DataDocument::kMaxNesting)
            throw Refused{Path() + ChildSegment(),
                          fmt::format("nested deeper than {} levels", DataDocument::kMaxNesting)};
        json* value = Place(type);
        m_frames.push_back({value});
        return true;
    }
    bool Close() {
        m_frames.pop_back();
        return true;
    }

    // The segment of the next value of the innermost open container.
    std::string ChildSegment() const {
        if (m_frames.empty()) return {};
        const Frame& top = m_frames.back();
        if (top.value->is_object()) return "/" + *top.key;
        return "/" + std::to_string(top.value->size());
    }
    // The path of the innermost open container: each one is the value being
    // read in the one around it (an array's last element).
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i + 1 < m_frames.size(); ++i) {
            const Frame& outer = m_frames[i];
            if (outer.value->is_object())
                path += "/" + *outer.key;
            else
                path += "/" + std::to_string(outer.value->size() - 1);
        }
        return path;
    }

    json& m_root;
    std::vector<Frame> m_frames;
};

}  // namespace

DataDocument DataDocument::FromText(std::string_view text, std::string label) {
    DataDocument doc;
    doc.m_label = std::move(label);
    // The JSON library reports every problem by exception (bad syntax, and
    // also a number too large for a double such as 1e400); each ends here as
    // a message naming the file, so no file can abort the game.
    try {
        GuardedTreeBuilder quick(doc.m_impl->json);
        if (!AsciiJsonReader::Read(text, quick)) {
            // Not plain ASCII, or wrong somewhere: the library reads it
            // again from the start and names what it finds.
            doc.m_impl->json = nlohmann::json();
            GuardedTreeBuilder builder(doc.m_impl->json);
            nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
        }
    } catch (const Refused& refused) {
        doc.m_errors.push_back({doc.m_label, refused.path, refused.message});
    } catch (const nlohmann::json::exception& e) {
        doc.m_errors.push_back({doc.m_label, "", fmt::format("not valid JSON ({})", e.what())});
    } catch (const std::exception& e) {
        doc.m_errors.push_back({doc.m_label, "", fmt::format("cannot be read ({})", e.what())});
    }
    if (!doc.m_errors.empty()) {
        doc.m_impl->json = nlohmann::json::object();
        return doc;
    }
    if (!doc.m_impl->json.is_object()) {
        doc.m_errors.push_back({doc.m_label, "", "the top level must be an object"});
    }
    return doc;
}

DataDocument DataDocument::Failed(std::string label, std::string error) {
    DataDocument doc;
    doc.m_label = std::move(label);
    doc.m_errors.push_back({doc.m_label, "", std::move(error)});
    return doc;
}

DataDocument DataDocument::FromFile(const std::filesystem::path& file, std::string label) {
    if (label.empty()) label = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Failed(std::move(label), "file not found");
    // Read in one piece: the file's size is known, so the text is one
    // allocation and one read rather than a stream copied into a string.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(std::move(label), "cannot be read");
    std::string text;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
    }
    // A file that grew since its size was taken is read to its end.
    char rest[4096];
    while (in.read(rest, sizeof rest) || in.gcount() > 0)
        text.append(rest, static_cast<size_t>(in.gcount()));
    if (in.bad()) return Failed(std::move(label), "cannot be read");
    return FromText(text, std::move(label));
}

int DataDocument::version() const {
    const auto& j = m_impl->json;
    if (!j.is_object()) return 0;
    auto it = j.find("version");
    if (it == j.end() || !it->is_number_integer()) return 0;
    // Read wide: 4294967297 must not pass for version 1.
    if (it->is_number_unsigned())
        return static_cast<int>(std::min<uint64_t>(it->get<uint64_t>(), INT32_MAX));
    return it->get<int64_t>() > 0
               ? static_cast<int>(std::min<int64_t>(it->get<int64_t>(), INT32_MAX))
               : 0;
}

const void* DataDocument::root() const {
    return &m_impl->json;
}

bool DataDocument::CheckVersion(int maxVersion, LoadErrors& errors) const {
    if (!ok()) {
        errors.insert(errors.end(), m_errors.begin(), m_errors.end());
        return false;
    }
    const int v = version();
    if (v <= 0) {
        errors.push_back({m_label, "", "missing \"version\" (a positive integer)"});
        return false;
    }
    if (v > maxVersion) {
        errors.push_back(
            {m_label, "",
             fmt::format("version {} is newer than this build reads ({})", v, maxVersion)});
        return false;
    }
    return true;
}

}  // namespace engine
