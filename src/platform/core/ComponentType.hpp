#pragma once
// A component type as scene files see it: its name, how to make one, its
// settings and its named operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Hooks.hpp"
#include "platform/core/RefRemap.hpp"
#include "platform/core/Settings.hpp"

namespace platform {

struct Setting {
    std::string name;
    std::string kind;
    std::function<void(Component&, const json&, LoadContext&, const std::string& path)> read;
    /// Points a clone's references to its template's objects at its own; empty
    /// for kinds that hold no object reference.
    std::function<void(Component&, const RefMap&)> remap;
};

/// A public operation without arguments: scheduled by name or bound to a widget.
struct Operation {
    std::string name;
    std::function<void(Component&)> call;
};

class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// A copy of a template's component: its settings, none of its world state.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    uint32_t hooks = 0;
    std::vector<Setting> settings;
    std::vector<Operation> operations;

    const Setting* setting(std::string_view n) const;
    const Operation* operation(std::string_view n) const;
};

/// Declares a type's settings and operations; used in each type's describe().
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class C>
    TypeBuilder& setting(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.settings.push_back({std::move(name), SettingCodec<M>::kind,
                                  [member](Component& c, const json& j, LoadContext& ctx, const std::string& path) {
                                      SettingCodec<M>::read(j, static_cast<T&>(c).*member, ctx, path);
                                  },
                                  {}});
        if constexpr (RefRemap<M>::any)
            type_.settings.back().remap = [member](Component& c, const RefMap& map) {
                RefRemap<M>::apply(static_cast<T&>(c).*member, map);
            };
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        type_.operations.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

/// `t.setting(RS_FIELD(isFstStg))` inside describe(), where `Self` is the type.
#define RS_FIELD(member) #member, &Self::member
/// `t.op(RS_OP(SpnChopper))`
#define RS_OP(member) #member, &Self::member

/// Every component type the game knows, by name.
class ComponentRegistry {
public:
    /// Registers T under `name`; T provides `static void describe(TypeBuilder<T>&)`.
    template <class T>
    ComponentType& add(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->create = [] { return std::unique_ptr<Component>(new T()); };
        t->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        t->hooks = hookMaskOf<T>();
        TypeBuilder<T> b(*t);
        T::describe(b);
        ComponentType& ref = *t;
        byName_[ref.name] = &ref;
        byType_[std::type_index(typeid(T))] = &ref;
        types_.push_back(std::move(t));
        return ref;
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* typeOf(const Component& c) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace platform
