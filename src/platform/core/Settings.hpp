#pragma once
// How each kind of setting is read from JSON. A component type lists its
// settings once (ComponentType.hpp); the loader reads them with these codecs.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadContext.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

using nlohmann::json;

/// Reference to a component of type T on another object of the same file,
/// written "#id" (a widget setting: a text label, a slider, ...).
template <class T>
struct CompRef {
    ObjectRef object;
    T* get() const {
        SceneObject* o = object.get();
        return o ? o->get<T>() : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

/// A call a widget makes: a named public operation of a component type on a
/// target object. Written {"target": "#id", "call": "Type.Op"}; the target
/// defaults to the widget's own object.
struct OpBinding {
    ObjectRef target;
    const class ComponentType* type = nullptr;
    const struct Operation* op = nullptr;
    std::string text;  ///< "Type.Op", for messages and dumps
    /// Calls the operation on the target's first component of that type, if both still exist.
    void invoke() const;
};

/// Names for an enum setting: specialise with a `values` array of {name, value}.
template <class E>
struct EnumNames;

template <class M, class Enable = void>
struct SettingCodec;

/// A JSON number that stays finite as a float (1e300 fits a double, not a
/// float: it would become inf in the physics).
inline bool fitsFloat(const json& j) {
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

template <>
struct SettingCodec<bool> {
    static constexpr const char* kind = "bool";
    static void read(const json& j, bool& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) return ctx.expected(path, "true or false", j);
        out = j.get<bool>();
    }
};

template <>
struct SettingCodec<int32_t> {
    static constexpr const char* kind = "int";
    static void read(const json& j, int32_t& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_number_integer()) return ctx.expected(path, "whole number", j);
        // Read as unsigned, 18446744073709551615 would wrap to -1.
        if (j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX) return ctx.expected(path, "32-bit whole number", j);
        auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return ctx.expected(path, "32-bit whole number", j);
        out = static_cast<int32_t>(v);
    }
};

template <>
struct SettingCodec<float> {
    static constexpr const char* kind = "float";
    static void read(const json& j, float& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_number()) return ctx.expected(path, "number", j);
        if (!fitsFloat(j)) return ctx.expected(path, "number within float range", j);
        out = j.get<float>();
    }
};

template <>
struct SettingCodec<std::string> {
    static constexpr const char* kind = "string";
    static void read(const json& j, std::string& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.expected(path, "string", j);
        out = j.get<std::string>();
    }
};

template <>
struct SettingCodec<Vec3> {
    static constexpr const char* kind = "vector";
    static void read(const json& j, Vec3& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return ctx.expected(path, "[x, y] or [x, y, z]", j);
        float v[3] = {0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.expected(path, "[x, y] or [x, y, z]", j);
            if (!fitsFloat(j[i])) return ctx.expected(path, "[x, y] or [x, y, z] within float range", j);
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2]};
    }
};

template <>
struct SettingCodec<Color> {
    static constexpr const char* kind = "colour";
    /// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    static void read(const json& j, Color& out, LoadContext& ctx, const std::string& path);
};

template <>
struct SettingCodec<SpriteRef> {
    static constexpr const char* kind = "sprite";
    static void read(const json& j, SpriteRef& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.expected(path, "sprite name", j);
        if (ctx.checkSprite(path, j.get<std::string>())) out.name = j.get<std::string>();
    }
};

template <>
struct SettingCodec<SoundRef> {
    static constexpr const char* kind = "sound";
    static void read(const json& j, SoundRef& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.expected(path, "sound name", j);
        if (ctx.checkSound(path, j.get<std::string>())) out.name = j.get<std::string>();
    }
};

template <>
struct SettingCodec<PrefabRef> {
    static constexpr const char* kind = "template";
    static void read(const json& j, PrefabRef& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.expected(path, "prefab name", j);
        out = ctx.prefab(path, j.get<std::string>());
    }
};

/// "#id" of an object in the same file.
bool readObjectId(const json& j, std::string& id, LoadContext& ctx, const std::string& path);

template <>
struct SettingCodec<ObjectRef> {
    static constexpr const char* kind = "object";
    static void read(const json& j, ObjectRef& out, LoadContext& ctx, const std::string& path) {
        std::string id;
        if (!readObjectId(j, id, ctx, path)) return;
        ctx.deferRef(id, path, [&out](SceneObject& o) { out = o.ref(); });
    }
};

/// Checks that the object carries a T; "expected <what>" otherwise.
void checkCarries(LoadContext& ctx, const std::string& path, SceneObject& o, bool carries, const char* what);

template <class T>
struct SettingCodec<CompRef<T>> {
    static constexpr const char* kind = "widget";
    static void read(const json& j, CompRef<T>& out, LoadContext& ctx, const std::string& path) {
        std::string id;
        if (!readObjectId(j, id, ctx, path)) return;
        ctx.deferRef(id, path, [&out, &ctx, path](SceneObject& o) {
            checkCarries(ctx, path, o, o.get<T>() != nullptr, T::TYPE_NAME);
            out.object = o.ref();
        });
    }
};

template <>
struct SettingCodec<OpBinding> {
    static constexpr const char* kind = "binding";
    static void read(const json& j, OpBinding& out, LoadContext& ctx, const std::string& path);
};

template <class T>
struct SettingCodec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static void read(const json& j, std::vector<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.expected(path, "list", j);
        // Elements may be resolved later by address, so size the list first.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) SettingCodec<T>::read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

template <class E>
struct SettingCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "choice";
    static void read(const json& j, E& out, LoadContext& ctx, const std::string& path) {
        std::string all;
        for (auto& [name, value] : EnumNames<E>::values) {
            if (j.is_string() && j.get<std::string>() == name) {
                out = value;
                return;
            }
            all += std::string(all.empty() ? "" : " or ") + "\"" + name + "\"";
        }
        ctx.expected(path, all, j);
    }
};

}  // namespace platform
