#pragma once
// An enum's names as scene files and prefs write them: one table per enum,
// which the scene codec reads and code that names a value looks up.
#include <optional>
#include <string_view>

namespace platform {

/// Names for an enum: specialise with a constexpr `values` array of {name, value}.
template <class E>
struct EnumNames;

/// The name of `e` in its table; "" for a value the table leaves out.
template <class E>
constexpr std::string_view enumName(E e) {
    for (const auto& [name, value] : EnumNames<E>::values)
        if (value == e) return name;
    return {};
}

/// The value called `name` in its table; nothing for a name it does not have.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (const auto& [n, value] : EnumNames<E>::values)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace platform
