#pragma once
// The write side of settings and working fields, free of any JSON library:
// a codec writes a field's value through this interface, and whoever shows
// it (the dump, the editor) decides what the values become.
#include <cstdint>
#include <string_view>

#include "platform/core/Math.hpp"

namespace platform {

class DumpWriter {
public:
    virtual ~DumpWriter() = default;
    virtual void beginObject() = 0;
    virtual void endObject() = 0;
    virtual void beginArray() = 0;
    virtual void endArray() = 0;
    /// The next value's name inside an object.
    virtual void key(std::string_view name) = 0;
    virtual void null() = 0;
    virtual void boolean(bool b) = 0;
    virtual void integer(int64_t v) = 0;
    /// Written in the fewest digits that read back the same float; null when not finite.
    virtual void number(float v) = 0;
    virtual void number(double v) = 0;
    virtual void string(std::string_view s) = 0;
    /// A value already written as JSON text.
    virtual void raw(std::string_view json) = 0;

    void number(int v) { integer(v); }
    void number(int64_t v) { integer(v); }
    void number(uint64_t v) { integer(static_cast<int64_t>(v)); }
    /// [x, y, z]
    void vec3(Vec3 v) {
        beginArray();
        number(v.x);
        number(v.y);
        number(v.z);
        endArray();
    }
    /// An empty name is written as null (an empty reference).
    void nameOrNull(std::string_view s) {
        if (s.empty())
            null();
        else
            string(s);
    }
};

}  // namespace platform
