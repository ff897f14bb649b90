#pragma once
// Reads a component's (or a record's) reflected fields from a data file.
// The reader walks one JSON object at a time; the JSON library stays inside
// FieldReader.cpp so that component headers stay cheap. A field absent from
// the file keeps its default; a key no field reads, or a value of the wrong
// kind, is an error that names the file and the path to the value.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/LoadError.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;

// Defined in GameObject.h: the object, or its component of type T.
template <typename T>
Object* ResolveReferenceTarget(GameObject& object);

class FieldReader {
  public:
    // Resolves the id a reference field names to an object of the file.
    using IdLookup = GameObject* (*)(void* context, std::string_view id);

    // `json` points to an nlohmann::json object; `path` is where it is in
    // the file (for messages).
    FieldReader(std::string file, const void* json, std::string path);
    ~FieldReader();
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    template <typename T>
    void operator()(std::string_view name, T& value) {
        if (!EnterMember(name)) return;
        Read(value);
        Leave();
    }

    // A field that has no sensible default: its absence is an error naming it.
    void Require(std::string_view name);

    // Keys of the current object that no field read are reported as errors;
    // `ignored` lists keys that belong to the caller (such as "type").
    void CheckUnknownKeys(std::initializer_list<std::string_view> ignored = {});

    // Resolves the references met so far; ids not found are errors.
    void ResolveReferences(IdLookup lookup, void* context);

    const LoadErrors& errors() const { return m_errors; }
    bool ok() const { return m_errors.empty(); }
    void Error(std::string_view message);

    // Primitives for value types that read themselves (a `ReadField(reader)`
    // member): the value under the cursor.
    bool IsString() const;
    bool IsNumber() const;
    bool IsArray() const;
    int ArraySize();
    void EnterIndex(int index);
    void Leave();
    std::string ReadStringValue();
    void Read(int& v);
    void Read(uint32_t& v);
    void Read(float& v);
    void Read(bool& v);
    void Read(std::string& v);
    void Read(Vec2& v);
    void Read(Vec3& v);
    void Read(Color& v);

    template <typename E>
    requires std::is_enum_v<E>
    void Read(E& value) {
        int v = static_cast<int>(value);
        if constexpr (requires { EnumNames(E{}); }) {
            const auto names = EnumNames(E{});
            std::vector<std::string_view> list(std::begin(names), std::end(names));
            ReadEnum(v, list);
        } else {
            ReadEnum(v, {});
        }
        value = static_cast<E>(v);
    }
    template <typename T>
    void Read(std::vector<T>& list) {
        const int n = ArraySize();
        if (n < 0) return;
        list.clear();
        list.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            EnterIndex(i);
            Read(list[static_cast<size_t>(i)]);
            Leave();
        }
    }
    template <typename T>
    void Read(Ref<T>& ref) {
        ReadReference(&ref, &ResolveReferenceTarget<T>, [](void* slot, Object* target) {
            *static_cast<Ref<T>*>(slot) = static_cast<T*>(target);
        });
    }
    template <typename T>
    requires requires(T& t, FieldReader& r) { t.ReadField(r); }
    void Read(T& value) { value.ReadField(*this); }
    template <typename T>
    requires requires(T& t, FieldReader& r) { t.Reflect(r); }
    void Read(T& record) {
        if (!BeginRecord()) return;
        record.Reflect(*this);
        CheckUnknownKeys();
        EndRecord();
    }

  private:
    using Resolver = Object* (*)(GameObject&);
    using Assigner = void (*)(void*, Object*);
    struct PendingReference {
        void* slot;
        std::string id;
        std::string path;
        Resolver resolve;
        Assigner assign;
    };
    struct Frame;

    bool EnterMember(std::string_view name);
    bool BeginRecord();
    void EndRecord();
    void ReadEnum(int& value, const std::vector<std::string_view>& names);
    void ReadReference(void* slot, Resolver resolve, Assigner assign);
    std::string CurrentPath() const;

    std::string m_file;
    std::vector<Frame>* m_stack;
    std::vector<PendingReference> m_pending;
    LoadErrors m_errors;
};

}  // namespace engine
