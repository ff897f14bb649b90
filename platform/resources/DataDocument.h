#pragma once
// A parsed data file (JSON). Keeps the JSON library out of headers: callers
// read it through FieldReader.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldReader.h"
#include "platform/core/LoadError.h"

namespace engine {

class DataDocument {
  public:
    // Deepest nesting of arrays and objects a file may have.
    static constexpr int kMaxNesting = 256;

    // Reads and parses a file. On failure ok() is false and errors() says
    // why, naming the file (and the line for a syntax error).
    static DataDocument FromFile(const std::filesystem::path& file, std::string label = {});
    static DataDocument FromText(std::string_view text, std::string label);
    // A document that could not be had, with the reason.
    static DataDocument Failed(std::string label, std::string error);

    DataDocument();
    ~DataDocument();
    // Copies share the parsed tree, which nothing changes once it is read.
    DataDocument(const DataDocument&);
    DataDocument& operator=(const DataDocument&);
    DataDocument(DataDocument&&) noexcept;
    DataDocument& operator=(DataDocument&&) noexcept;

    bool ok() const { return m_errors.empty(); }
    const LoadErrors& errors() const { return m_errors; }
    const std::string& label() const { return m_label; }
    // The "version" of the file; 0 when absent (an error for versioned reads).
    int version() const;
    // The nlohmann::json root, for FieldReader.
    const void* root() const;

    // Reads a record (a type with Reflect) from the whole document: fields
    // of the record, plus "version" which must be present and at most
    // `maxVersion`. Unknown keys are errors.
    template <typename T>
    LoadResult<T> ReadRecord(int maxVersion) const {
        LoadErrors errors;
        if (!CheckVersion(maxVersion, errors)) return errors;
        T record;
        FieldReader reader(m_label, root(), "");
        record.Reflect(reader);
        reader.CheckUnknownKeys({"version", "format"});
        if (!reader.ok()) return reader.errors();
        return record;
    }
    bool CheckVersion(int maxVersion, LoadErrors& errors) const;

  private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    std::string m_label;
    LoadErrors m_errors;
};

}  // namespace engine
