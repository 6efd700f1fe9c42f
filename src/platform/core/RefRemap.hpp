#pragma once
// A cloned template's references to its own objects must name the clone's
// objects: each kind of setting that holds an object reference says how.
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ObjectRef.hpp"

namespace platform {

/// Template object -> clone object, for one clone.
class RefMap {
public:
    void clear() { pairs_.clear(); }
    void add(ObjectRef from, ObjectRef to) { pairs_.emplace_back(from, to); }
    /// A reference into the template becomes one into the clone; any other stays.
    void apply(ObjectRef& r) const {
        for (auto& [from, to] : pairs_)
            if (from == r) {
                r = to;
                return;
            }
    }

private:
    std::vector<std::pair<ObjectRef, ObjectRef>> pairs_;
};

/// Settings without object references need nothing.
template <class M>
struct RefRemap {
    static constexpr bool any = false;
    static void apply(M&, const RefMap&) {}
};

template <>
struct RefRemap<ObjectRef> {
    static constexpr bool any = true;
    static void apply(ObjectRef& r, const RefMap& map) { map.apply(r); }
};

template <class T>
struct CompRef;
struct OpBinding;

template <class T>
struct RefRemap<CompRef<T>> {
    static constexpr bool any = true;
    static void apply(CompRef<T>& r, const RefMap& map) { map.apply(r.object); }
};

template <>
struct RefRemap<OpBinding> {
    static constexpr bool any = true;
    template <class B>
    static void apply(B& b, const RefMap& map) {
        map.apply(b.target);
    }
};

template <class T>
struct RefRemap<std::vector<T>> {
    static constexpr bool any = RefRemap<T>::any;
    static void apply(std::vector<T>& list, const RefMap& map) {
        for (T& item : list) RefRemap<T>::apply(item, map);
    }
};

}  // namespace platform
