/*
 * Looks up settings, operations and types by name or class, giving null for no match, and writes a
 * component's fields to the dump.
 */
#include "platform/core/ComponentType.hpp"

namespace platform {

const Setting* ComponentType::setting(std::string_view n) const {
    // The first match wins; the pointer lies in the vector, so adding settings later can
    // invalidate it.
    for (auto& s : settings)
        if (s.name == n) return &s;
    return nullptr;
}

const Operation* ComponentType::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

void ComponentType::write(const Component& c, DumpWriter& out) const {
    out.beginObject();
    for (auto& s : settings) {
        out.key(s.name);
        s.write(c, out);
    }
    for (auto& f : shown) {
        out.key(f.name);
        f.write(c, out);
    }
    out.endObject();
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::typeOf(const Component& c) const {
    // typeid gives the object's own class, so a subclass that was never registered gets null even
    // if its base was.
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace platform
