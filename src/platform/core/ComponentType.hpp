#pragma once
// A component type as scene files and the dump see it: its name, how to make
// one, its settings, the working fields it shows and its named operations.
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

/// A field scene files set; the dump shows it under the same name.
struct Setting {
    std::string name;
    const FieldCodec* codec;
    std::function<void*(Component&)> field;
    /// Points a clone's references to its template's objects at its own; empty
    /// for kinds that hold no object reference.
    std::function<void(Component&, const RefMap&)> remap;

    const char* kind() const { return codec->kind(); }
    void read(Component& c, const json& j, LoadContext& ctx, const std::string& path) const {
        codec->read(j, field(c), ctx, path);
    }
    void write(const Component& c, DumpWriter& out) const { codec->write(field(const_cast<Component&>(c)), out); }
};

/// A working field the dump shows and scene files cannot set.
struct ShownField {
    std::string name;
    std::function<void(const Component&, DumpWriter&)> write;
    /// For a member, its codec and where it lies, as a setting has them;
    /// empty for a value read through a call.
    const FieldCodec* codec = nullptr;
    std::function<const void*(const Component&)> field;
};

/// A public operation without arguments: scheduled by name or bound to a widget.
struct Operation {
    std::string name;
    std::function<void(Component&)> call;
    /// True when `memberFn` points at a `void (T::*)()`, T being `owner`, that is this operation.
    std::function<bool(const std::type_info& owner, const void* memberFn)> is;
};

class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// A copy of a template's component: its settings, none of its world state.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    uint32_t hooks = 0;
    std::vector<Setting> settings;
    std::vector<ShownField> shown;
    std::vector<Operation> operations;

    const Setting* setting(std::string_view n) const;
    const Operation* operation(std::string_view n) const;
    /// Settings, then shown fields, each under its name.
    void write(const Component& c, DumpWriter& out) const;
};

/// Declares a type's settings, shown working fields and operations; used in
/// each type's describe().
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class C>
    TypeBuilder& setting(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.settings.push_back({std::move(name),
                                  &CodecFor<M>::get(),
                                  [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); },
                                  {}});
        if constexpr (RefRemap<M>::any)
            type_.settings.back().remap = [member](Component& c, const RefMap& map) {
                RefRemap<M>::apply(static_cast<T&>(c).*member, map);
            };
        return *this;
    }
    /// A working field, read straight from the member.
    template <class M, class C>
    TypeBuilder& shows(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.shown.push_back(
            {std::move(name),
             [member](const Component& c, DumpWriter& out) {
                 CodecFor<M>::get().write(&(static_cast<const T&>(c).*member), out);
             },
             &CodecFor<M>::get(),
             [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); }});
        return *this;
    }
    /// A working field, read through a const call.
    template <class R, class C>
    TypeBuilder& shows(std::string name, R (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cvref_t<R>;
        type_.shown.push_back({std::move(name),
                               [getter](const Component& c, DumpWriter& out) {
                                   const V& v = (static_cast<const T&>(c).*getter)();
                                   CodecFor<V>::get().write(&v, out);
                               },
                               nullptr,
                               {}});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        type_.operations.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); },
                                    [fn](const std::type_info& owner, const void* p) {
                                        return owner == typeid(T) && *static_cast<void (T::*const*)()>(p) == fn;
                                    }});
        return *this;
    }

private:
    ComponentType& type_;
};

/// `t.setting(RS_FIELD(isFstStg))` or `t.shows(RS_FIELD(freTmr))` inside
/// describe(), where `Self` is the type.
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
