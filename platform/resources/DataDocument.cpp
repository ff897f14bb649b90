#include "platform/resources/DataDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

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

// Watches the parse for what the JSON library would accept but a data file
// must not hold: a key given twice in one object (the library keeps the
// last one, so an edit would silently lose to an older line) and nesting so
// deep that a reader walking the tree could run out of stack.
class ParseGuard {
  public:
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: {
                std::string segment = ChildSegment();
                if (static_cast<int>(m_frames.size()) >= DataDocument::kMaxNesting)
                    throw Refused{Path() + segment, fmt::format("nested deeper than {} levels",
                                                                DataDocument::kMaxNesting)};
                Frame& frame = m_frames.emplace_back();
                frame.object = event == Event::object_start;
                frame.segment = std::move(segment);
                break;
            }
            case Event::object_end:
            case Event::array_end:
                if (!m_frames.empty()) m_frames.pop_back();
                break;
            case Event::key: {
                Frame& top = m_frames.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    throw Refused{Path() + "/" + top.key, "the key is given twice"};
                break;
            }
            case Event::value:
                if (!m_frames.empty() && !m_frames.back().object) ++m_frames.back().count;
                break;
        }
        return true;
    }

  private:
    struct Frame {
        bool object = false;
        std::string segment;
        std::string key;  // objects: the key of the value being read
        int count = 0;    // arrays: elements so far
        std::set<std::string, std::less<>> keys;
    };
    std::string ChildSegment() {
        if (m_frames.empty()) return {};
        Frame& top = m_frames.back();
        if (top.object) return "/" + top.key;
        return "/" + std::to_string(top.count++);
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : m_frames) path += f.segment;
        return path;
    }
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
        doc.m_impl->json = nlohmann::json::parse(text, ParseGuard{});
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
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return Failed(std::move(label), "cannot be read");
    return FromText(text.str(), std::move(label));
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
