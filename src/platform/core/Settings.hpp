#pragma once
// How each kind of field is read from a scene file and written to the dump.
// A component type lists its fields once (ComponentType.hpp); the codecs'
// bodies live in Settings.cpp, so this header needs no JSON library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/DumpWriter.hpp"
#include "platform/core/EnumNames.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

/// Longest text a scene or prefab file may give a setting (a label, a name):
/// the shipped files' longest is about 100; drawing 300,000 would take gigabytes.
inline constexpr std::size_t MAX_TEXT_SETTING_BYTES = 4096;

using nlohmann::json;
class LoadContext;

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

/// Reads one kind of field from scene-file JSON (errors go to the context)
/// and writes it to the dump under the same shape.
class FieldCodec {
public:
    explicit FieldCodec(const char* kind) : kind_(kind) {}
    virtual ~FieldCodec() = default;
    const char* kind() const { return kind_; }
    virtual void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const = 0;
    virtual void write(const void* field, DumpWriter& out) const = 0;
    /// A field of this kind may not be left out of a component (a load error).
    virtual bool required() const { return false; }

private:
    const char* kind_;
};

/// `CodecFor<M>::get()`: the codec of a field of type M.
template <class M, class Enable = void>
struct CodecFor;

#define RS_DECLARE_CODEC(...)           \
    template <>                         \
    struct CodecFor<__VA_ARGS__> {      \
        static const FieldCodec& get(); \
    }

RS_DECLARE_CODEC(bool);
RS_DECLARE_CODEC(int32_t);
RS_DECLARE_CODEC(float);
RS_DECLARE_CODEC(std::string);
RS_DECLARE_CODEC(Vec2);
RS_DECLARE_CODEC(Vec3);
RS_DECLARE_CODEC(Color);
RS_DECLARE_CODEC(SpriteRef);
RS_DECLARE_CODEC(SoundRef);
RS_DECLARE_CODEC(PrefabRef);
RS_DECLARE_CODEC(SceneRef);
RS_DECLARE_CODEC(ObjectRef);
RS_DECLARE_CODEC(OpBinding);

/// Lists: a JSON array of the element's kind.
class ListCodec : public FieldCodec {
public:
    explicit ListCodec(const FieldCodec& element) : FieldCodec("list"), element_(element) {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override;
    void write(const void* field, DumpWriter& out) const override;

protected:
    virtual std::size_t size(const void* list) const = 0;
    virtual void resize(void* list, std::size_t n) const = 0;
    virtual void* at(void* list, std::size_t i) const = 0;

private:
    const FieldCodec& element_;
};

template <class T>
struct CodecFor<std::vector<T>> {
    struct Codec final : ListCodec {
        Codec() : ListCodec(CodecFor<T>::get()) {}
        std::size_t size(const void* l) const override { return static_cast<const std::vector<T>*>(l)->size(); }
        void resize(void* l, std::size_t n) const override { static_cast<std::vector<T>*>(l)->resize(n); }
        void* at(void* l, std::size_t i) const override { return &(*static_cast<std::vector<T>*>(l))[i]; }
    };
    static const FieldCodec& get() {
        static const Codec codec;
        return codec;
    }
};

/// Enums: one of a fixed set of names.
class ChoiceCodec : public FieldCodec {
public:
    struct Choice {
        const char* name;
        int value;
    };
    ChoiceCodec(const Choice* choices, std::size_t count) : FieldCodec("choice"), choices_(choices), count_(count) {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override;
    void write(const void* field, DumpWriter& out) const override;

protected:
    virtual int get(const void* field) const = 0;
    virtual void set(void* field, int value) const = 0;

private:
    const Choice* choices_;
    std::size_t count_;
};

template <class E>
struct CodecFor<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr std::size_t N = EnumNames<E>::values.size();
    static constexpr std::array<ChoiceCodec::Choice, N> choices() {
        std::array<ChoiceCodec::Choice, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = {EnumNames<E>::values[i].first, static_cast<int>(EnumNames<E>::values[i].second)};
        return out;
    }
    static constexpr std::array<ChoiceCodec::Choice, N> CHOICES = choices();
    struct Codec final : ChoiceCodec {
        Codec() : ChoiceCodec(CHOICES.data(), N) {}
        int get(const void* f) const override { return static_cast<int>(*static_cast<const E*>(f)); }
        void set(void* f, int v) const override { *static_cast<E*>(f) = static_cast<E>(v); }
    };
    static const FieldCodec& get() {
        static const Codec codec;
        return codec;
    }
};

/// Widget references: "#id" of an object that must carry the widget.
class WidgetCodec : public FieldCodec {
public:
    explicit WidgetCodec(const char* typeName) : FieldCodec("widget"), typeName_(typeName) {}
    void read(const json& j, void* field, LoadContext& ctx, const std::string& path) const override;
    void write(const void* field, DumpWriter& out) const override;

protected:
    virtual ObjectRef& object(void* field) const = 0;
    virtual bool carries(SceneObject& o) const = 0;

private:
    const char* typeName_;
};

template <class T>
struct CodecFor<CompRef<T>> {
    struct Codec final : WidgetCodec {
        Codec() : WidgetCodec(T::TYPE_NAME) {}
        ObjectRef& object(void* f) const override { return static_cast<CompRef<T>*>(f)->object; }
        bool carries(SceneObject& o) const override { return o.get<T>() != nullptr; }
    };
    static const FieldCodec& get() {
        static const Codec codec;
        return codec;
    }
};

/// Writes an object reference as the dump shows it: the object's "#id" without
/// the '#', else its name, null when empty or removed.
void writeObjectRef(const ObjectRef& ref, DumpWriter& out);

}  // namespace platform
