#include "platform/resources/DataDocument.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

struct DataDocument::Impl {
    nlohmann::json json;
};

DataDocument::DataDocument() : m_impl(std::make_unique<Impl>()) {}
DataDocument::~DataDocument() = default;
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;

DataDocument DataDocument::FromText(std::string_view text, std::string label) {
    DataDocument doc;
    doc.m_label = std::move(label);
    // The JSON library reports syntax errors by exception; they end here as a
    // message naming the file and the position.
    try {
        doc.m_impl->json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        doc.m_errors.push_back(fmt::format("{}: not valid JSON ({})", doc.m_label, e.what()));
        doc.m_impl->json = nlohmann::json::object();
        return doc;
    }
    if (!doc.m_impl->json.is_object()) {
        doc.m_errors.push_back(fmt::format("{}: the top level must be an object", doc.m_label));
    }
    return doc;
}

DataDocument DataDocument::Failed(std::string label, std::string error) {
    DataDocument doc;
    doc.m_label = std::move(label);
    doc.m_errors.push_back(fmt::format("{}: {}", doc.m_label, error));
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
    return (it != j.end() && it->is_number_integer()) ? it->get<int>() : 0;
}

const void* DataDocument::root() const {
    return &m_impl->json;
}

bool DataDocument::CheckVersion(int maxVersion, std::vector<std::string>& errors) const {
    if (!ok()) {
        errors.insert(errors.end(), m_errors.begin(), m_errors.end());
        return false;
    }
    const int v = version();
    if (v <= 0) {
        errors.push_back(fmt::format("{}: missing \"version\" (a positive integer)", m_label));
        return false;
    }
    if (v > maxVersion) {
        errors.push_back(fmt::format("{}: version {} is newer than this build reads ({})", m_label,
                                     v, maxVersion));
        return false;
    }
    return true;
}

}  // namespace engine
