#pragma once
// Enumerations that data files name: one list gives both the enumeration
// and its table of names, so the two cannot drift apart.
//
//     class ItemController ... {
//         KV_NESTED_ENUM(TYPE_PIN, NONE, PIN, PIN_ROTATE, PIN_MOVE)
//     };
//     KV_ENUM(ForceMode2D, Force, Impulse)   // at namespace scope
//
// declare `enum class TYPE_PIN { NONE, PIN, PIN_ROTATE, PIN_MOVE }` and
// `EnumNames(TYPE_PIN)`, an array of the names in order, found by
// argument-dependent look-up (FieldReader reads enumerations through it).
// Values follow the list from 0: the table is indexed by value, so the list
// may not give values of its own.
#include <array>
#include <cstddef>
#include <string_view>

namespace engine::enum_list {

constexpr size_t Count(std::string_view list) {
    size_t n = 1;
    for (char c : list)
        if (c == ',') ++n;
    return n;
}

constexpr std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

template <size_t N>
constexpr std::array<std::string_view, N> Split(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) {
        const size_t comma = list.find(',');
        names[i] = Trim(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

// Every entry a plain name: no "= value", no empty entry (a trailing comma).
constexpr bool PlainNames(std::string_view list) {
    if (list.find('=') != std::string_view::npos) return false;
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        if (Trim(list.substr(start, comma - start)).empty()) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

}  // namespace engine::enum_list

#define KV_ENUM_NAMES_(Specifier, Name, ...)                                                       \
    static_assert(::engine::enum_list::PlainNames(#__VA_ARGS__),                                   \
                  #Name ": list plain names only; their values are their places from 0");          \
    Specifier constexpr std::array<std::string_view, ::engine::enum_list::Count(#__VA_ARGS__)>     \
    EnumNames(Name) {                                                                              \
        return ::engine::enum_list::Split<::engine::enum_list::Count(#__VA_ARGS__)>(#__VA_ARGS__); \
    }

// An enumeration at namespace scope, with its names.
#define KV_ENUM(Name, ...)           \
    enum class Name { __VA_ARGS__ }; \
    KV_ENUM_NAMES_(inline, Name, __VA_ARGS__)

// An enumeration nested in a class, with its names (a hidden friend of the
// class, which argument-dependent look-up finds for the nested type).
#define KV_NESTED_ENUM(Name, ...)    \
    enum class Name { __VA_ARGS__ }; \
    KV_ENUM_NAMES_(friend, Name, __VA_ARGS__)
