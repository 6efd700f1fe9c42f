/*
 * Reads component fields from scene-file JSON and writes them to the dump, with one codec for each
 * field type. A read function checks the shape and range of a value and reports a mismatch to the
 * LoadContext under the field's path. References to objects take a second step: the id goes to the
 * context with a callback that fills the field in once the object is known, so the field must stay
 * at its address until then. The codecs hold no state of a load and are made on the first get().
 */
#include "platform/core/Settings.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.hpp"
#include "platform/core/LoadContext.hpp"
#include "platform/core/PhysicsAmount.hpp"
#include "platform/core/World.hpp"

namespace platform {

namespace {

// A codec of one plain type from two functions.
template <class M>
class PlainCodec final : public FieldCodec {
public:
    using Read = void (*)(const json&, M&, LoadContext&, const std::string&);
    using Write = void (*)(const M&, DumpWriter&);
    PlainCodec(const char* kind, Read r, Write w) : FieldCodec(kind), read_(r), write_(w) {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override {
        read_(j, *static_cast<M*>(field), ctx, path);
    }
    void write(const void* field, DumpWriter& out) const override { write_(*static_cast<const M*>(field), out); }

private:
    Read read_;
    Write write_;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void readBool(const json& j, bool& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_boolean()) return ctx.expected(path, "true or false", j);
    out = j.get<bool>();
}

// A JSON number that stays finite as a float (1e300 fits a double, not a
// float: it would become inf in the physics).
bool fitsFloat(const json& j) {
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A number written 5.0 is refused, as the JSON library holds it as a float. Of the integers,
// 2147483648 fails the unsigned check and -2147483649 the signed one below.
void readInt(const json& j, int32_t& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_number_integer()) return ctx.expected(path, "whole number", j);
    // Read as unsigned, 18446744073709551615 would wrap to -1.
    if (j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX) return ctx.expected(path, "32-bit whole number", j);
    auto v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return ctx.expected(path, "32-bit whole number", j);
    out = static_cast<int32_t>(v);
}

void readFloat(const json& j, float& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) return ctx.expected(path, "number", j);
    if (!fitsFloat(j)) return ctx.expected(path, "number within float range", j);
    out = j.get<float>();
}

// The limit counts bytes, not characters: 4096 pass, 4097 are refused. The size is read through a
// reference, so an overlong text is not copied first.
void readString(const json& j, std::string& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) return ctx.expected(path, "string", j);
    if (std::size_t n = j.get_ref<const std::string&>().size(); n > MAX_TEXT_SETTING_BYTES)
        return ctx.error(
            path, "a text of " + std::to_string(n) + " bytes; at most " + std::to_string(MAX_TEXT_SETTING_BYTES));
    out = j.get<std::string>();
}

void readVec3(const json& j, Vec3& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return ctx.expected(path, "[x, y] or [x, y, z]", j);
    // Filled aside and assigned at the end, so an error in a later element leaves `out` whole. A
    // missing z stays 0.
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.expected(path, "[x, y] or [x, y, z]", j);
        if (!fitsFloat(j[i])) return ctx.expected(path, "[x, y] or [x, y, z] within float range", j);
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2]};
}

// Goes through readVec3, so it takes a third number too and drops it: [1, 2, 3] gives (1, 2).
// Starting from `out` keeps the old value when readVec3 reports an error.
void readVec2(const json& j, Vec2& out, LoadContext& ctx, const std::string& path) {
    Vec3 v{out.x, out.y, 0.f};
    readVec3(j, v, ctx, path);
    out = {v.x, v.y};
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
void readColor(const json& j, Color& out, LoadContext& ctx, const std::string& path) {
    const char* what = "colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.expected(path, what, j);
        float ch[4] = {1, 1, 1, 1};
        // For "#ff8000", i is 0, 2 and 4, and the middle pair gives (8 * 16 + 0) / 255, about 0.5.
        // At 6 the loop ends and alpha keeps its 1.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return ctx.expected(path, what, j);
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 1)
                return ctx.expected(path, what, j);
            ch[i] = j[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    ctx.expected(path, what, j);
}

// The name is stored only when the context accepts it; otherwise the field keeps what it had.
void readSprite(const json& j, SpriteRef& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) return ctx.expected(path, "sprite name", j);
    if (ctx.checkSprite(path, j.get<std::string>())) out.name = j.get<std::string>();
}

void readSound(const json& j, SoundRef& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) return ctx.expected(path, "sound name", j);
    if (ctx.checkSound(path, j.get<std::string>())) out.name = j.get<std::string>();
}

void readPrefab(const json& j, PrefabRef& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) return ctx.expected(path, "prefab name", j);
    out = ctx.prefab(path, j.get<std::string>());
}

// "#id" of an object in the same file.
bool readObjectId(const json& j, std::string& id, LoadContext& ctx, const std::string& path) {
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#') {
        ctx.expected(path, "\"#id\" of an object in this file", j);
        return false;
    }
    id = j.get<std::string>().substr(1);
    return true;
}

// The callback writes through a reference to `out`, so a list that holds this field must not be
// resized between the reading and the resolving.
void readObject(const json& j, ObjectRef& out, LoadContext& ctx, const std::string& path) {
    std::string id;
    if (!readObjectId(j, id, ctx, path)) return;
    ctx.deferRef(id, path, [&out](SceneObject& o) { out = o.ref(); });
}

// Only reports: both callers go on to store the reference, whether or not the component is there.
void checkCarries(LoadContext& ctx, const std::string& path, SceneObject& o, bool carries, const char* what) {
    if (!carries)
        ctx.error(path, "expected an object with a " + std::string(what) + ", \"#" + o.fileId() + "\" has none");
}

// Type and operation are looked up at once, the target later. An unknown key is reported without
// stopping, while an unknown type or operation returns before `out` is touched.
void readBinding(const json& j, OpBinding& out, LoadContext& ctx, const std::string& path) {
    const char* what = "{\"target\": \"#id\", \"call\": \"Type.Operation\"}";
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) return ctx.expected(path, what, j);
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "call") ctx.error(path + "/" + k, "unknown key");
    std::string call = j["call"].get<std::string>();
    auto dot = call.find('.');
    // Split at the first dot: "Door.Open" asks the registry for "Door" and that type for "Open".
    // Text without a dot gets the same error as an unknown type.
    const ComponentType* type = dot == std::string::npos ? nullptr : ctx.world().registry().find(call.substr(0, dot));
    if (!type) return ctx.error(path + "/call", "expected \"Type.Operation\" of a known type, got \"" + call + "\"");
    const Operation* op = type->operation(call.substr(dot + 1));
    if (!op) return ctx.error(path + "/call", type->name + " has no operation \"" + call.substr(dot + 1) + "\"");
    out.type = type;
    out.op = op;
    out.text = call;
    // The callback can outlive this call, so it holds `path` and `type` by value; `out` and `ctx`
    // are references and must last until it has run.
    auto bind = [&out, &ctx, path, type](SceneObject& o) {
        bool has = false;
        for (auto& c : o.components())
            if (c->type() == type) has = true;
        checkCarries(ctx, path + "/target", o, has, type->name.c_str());
        out.target = o.ref();
    };
    if (j.contains("target")) {
        std::string id;
        if (readObjectId(j["target"], id, ctx, path + "/target")) ctx.deferRef(id, path + "/target", bind);
    } else if (ctx.current) {
        // With no target named, the binding goes to the current object. When there is none either,
        // the target is left alone, and invoke does nothing while it is empty.
        ctx.deferOn(ctx.current->ref(), path, bind);
    }
}

void writeVec3(const Vec3& v, DumpWriter& out) { out.vec3(v); }

void writeVec2(const Vec2& v, DumpWriter& out) {
    out.beginArray();
    out.number(v.x);
    out.number(v.y);
    out.endArray();
}

// Four numbers even for a colour read from "#rrggbb"; readColor takes this form too.
void writeColor(const Color& c, DumpWriter& out) {
    out.beginArray();
    out.number(c.r);
    out.number(c.g);
    out.number(c.b);
    out.number(c.a);
    out.endArray();
}

void writeBinding(const OpBinding& b, DumpWriter& out) {
    out.beginObject();
    out.key("target");
    writeObjectRef(b.target, out);
    out.key("call");
    out.string(b.text);
    out.endObject();
}

}  // namespace

void writeObjectRef(const ObjectRef& ref, DumpWriter& out) {
    const SceneObject* o = ref.get();
    if (!o || o->removed()) return out.null();
    out.string(o->fileId().empty() ? o->name() : o->fileId());
}

// Defines the get() that RS_DECLARE_CODEC declares in the header, so a new type needs a line in
// both places. The static makes one codec per type.
#define RS_CODEC(Type, kind, readFn, writeFn)                       \
    const FieldCodec& CodecFor<Type>::get() {                       \
        static const PlainCodec<Type> codec(kind, readFn, writeFn); \
        return codec;                                               \
    }

// A lambda given here must capture nothing, as PlainCodec keeps plain function pointers, and a
// comma outside parentheses in its body would split the macro argument.
RS_CODEC(bool, "bool", readBool, [](const bool& v, DumpWriter& out) { out.boolean(v); })
RS_CODEC(int32_t, "int", readInt, [](const int32_t& v, DumpWriter& out) { out.integer(v); })
RS_CODEC(float, "float", readFloat, [](const float& v, DumpWriter& out) { out.number(v); })
RS_CODEC(std::string, "string", readString, [](const std::string& v, DumpWriter& out) { out.string(v); })
RS_CODEC(Vec2, "vector", readVec2, writeVec2)
RS_CODEC(Vec3, "vector", readVec3, writeVec3)
RS_CODEC(Color, "colour", readColor, writeColor)
RS_CODEC(SpriteRef, "sprite", readSprite, [](const SpriteRef& v, DumpWriter& out) { out.nameOrNull(v.name); })
RS_CODEC(SoundRef, "sound", readSound, [](const SoundRef& v, DumpWriter& out) { out.nameOrNull(v.name); })
RS_CODEC(PrefabRef, "template", readPrefab, [](const PrefabRef& v, DumpWriter& out) { out.nameOrNull(v.name); })
RS_CODEC(ObjectRef, "object", readObject, writeObjectRef)

namespace {

// A scene the game goes on to: it must be named, and exist.
class SceneCodec final : public FieldCodec {
public:
    SceneCodec() : FieldCodec("scene") {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override {
        if (!j.is_string()) return ctx.expected(path, "scene name", j);
        if (ctx.checkScene(path, j.get<std::string>())) static_cast<SceneRef*>(field)->name = j.get<std::string>();
    }
    void write(const void* field, DumpWriter& out) const override {
        out.nameOrNull(static_cast<const SceneRef*>(field)->name);
    }
    // PlainCodec leaves this false, which is why scenes need a class of their own.
    bool required() const override { return true; }
};

}  // namespace

const FieldCodec& CodecFor<SceneRef>::get() {
    static const SceneCodec codec;
    return codec;
}
RS_CODEC(OpBinding, "binding", readBinding, writeBinding)

template <bool ZERO_ALLOWED>
static void readAmount(const json& j, PhysicsAmount<ZERO_ALLOWED>& out, LoadContext& ctx, const std::string& path) {
    float v = 0.f;
    // readFloat returns nothing, so a grown error count is how its failure shows. Without the
    // test, v would still be 0 and be stored as an amount or reported a second time.
    std::size_t before = ctx.errorCount();
    readFloat(j, v, ctx, path);
    if (ctx.errorCount() != before) return;
    if (ZERO_ALLOWED ? v < 0.f : !(v > 0.f))
        return ctx.expected(path, ZERO_ALLOWED ? "number not below 0" : "number above 0", j);
    out = v;
}

template <bool ZERO_ALLOWED>
static void writeAmount(const PhysicsAmount<ZERO_ALLOWED>& v, DumpWriter& out) {
    out.number(v.value);
}

template <>
const FieldCodec& CodecFor<PositiveAmount>::get() {
    static const PlainCodec<PositiveAmount> codec("float", readAmount<false>, writeAmount<false>);
    return codec;
}

template <>
const FieldCodec& CodecFor<NonNegativeAmount>::get() {
    static const PlainCodec<NonNegativeAmount> codec("float", readAmount<true>, writeAmount<true>);
    return codec;
}

void ListCodec::read(const json& j, void* field, LoadContext& ctx, const std::string& path) const {
    if (!j.is_array()) return ctx.expected(path, "list", j);
    // Elements may be resolved later by address, so size the list first.
    resize(field, 0);
    // Emptied first, so the elements are fresh: one whose read fails holds its default, not a
    // value from the old list.
    resize(field, j.size());
    for (std::size_t i = 0; i < j.size(); ++i) element_.read(j[i], at(field, i), ctx, path + "/" + std::to_string(i));
}

void ListCodec::write(const void* field, DumpWriter& out) const {
    void* list = const_cast<void*>(field);
    out.beginArray();
    for (std::size_t i = 0, n = size(field); i < n; ++i) element_.write(at(list, i), out);
    out.endArray();
}

void ChoiceCodec::read(const json& j, void* field, LoadContext& ctx, const std::string& path) const {
    std::string all;
    // Names must match exactly, case included. The message is gathered on the way, so it lists
    // every name by the time none has matched.
    for (std::size_t i = 0; i < count_; ++i) {
        if (j.is_string() && j.get<std::string>() == choices_[i].name) {
            set(field, choices_[i].value);
            return;
        }
        all += std::string(all.empty() ? "" : " or ") + "\"" + choices_[i].name + "\"";
    }
    ctx.expected(path, all, j);
}

void ChoiceCodec::write(const void* field, DumpWriter& out) const {
    int v = get(field);
    // Where two names share a value, the first in the table is written. A value outside the table
    // comes out as null.
    for (std::size_t i = 0; i < count_; ++i)
        if (choices_[i].value == v) return out.string(choices_[i].name);
    out.null();
}

void WidgetCodec::read(const json& j, void* field, LoadContext& ctx, const std::string& path) const {
    std::string id;
    if (!readObjectId(j, id, ctx, path)) return;
    ObjectRef& ref = object(field);
    // The lambda keeps `this`, so the codec must outlive the load, as the static one in CodecFor
    // does.
    ctx.deferRef(id, path, [this, &ref, &ctx, path](SceneObject& o) {
        checkCarries(ctx, path, o, carries(o), typeName_);
        // Set even when the widget is missing; CompRef::get() then finds no component and gives
        // null.
        ref = o.ref();
    });
}

void WidgetCodec::write(const void* field, DumpWriter& out) const {
    writeObjectRef(object(const_cast<void*>(field)), out);
}

void OpBinding::invoke() const {
    // Looked up again on every call, so a target that has since gone makes this do nothing, as
    // does a binding that was never read.
    SceneObject* o = target.get();
    if (!o || !op) return;
    for (auto& c : o->components())
        if (c->type() == type) {
            // Returns at once, so one component is called and the loop does not go on over a list
            // that the operation may have changed.
            op->call(*c);
            return;
        }
}

}  // namespace platform
