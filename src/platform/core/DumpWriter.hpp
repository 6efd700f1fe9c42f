#pragma once
// The write side of the state dump, free of any JSON library: settings,
// working fields and the dump itself write through this interface. JsonText
// makes the text; RawBytes tells whether anything changed since the last
// trace line.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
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
        if (s.empty()) null();
        else string(s);
    }
};

/// Compact JSON text, appended to `out`. It writes ahead into room kept at
/// the end of `out`, a pointer bump a piece where growing a string every
/// time costs several times the bytes: `out` holds just the text once the
/// writer is gone.
class JsonText final : public DumpWriter {
public:
    explicit JsonText(std::string& out) : out_(out), used_(out.size()) {}
    ~JsonText() { out_.resize(used_); }
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    void beginObject() override { open('{'); }
    void endObject() override { close('}'); }
    void beginArray() override { open('['); }
    void endArray() override { close(']'); }
    void key(std::string_view name) override;
    void null() override {
        separate();
        put("null");
    }
    void boolean(bool b) override {
        separate();
        put(b ? std::string_view("true") : std::string_view("false"));
    }
    void integer(int64_t v) override;
    void number(float v) override;
    void number(double v) override;
    void string(std::string_view s) override;
    void raw(std::string_view json) override {
        separate();
        put(json);
    }
    using DumpWriter::number;
    /// A key made once by quotedKey(name), written without looking at it again.
    void readyKey(std::string_view ready) {
        separate();
        put(ready);
        comma_ = false;
    }
    /// `"name":` as readyKey() takes it.
    static std::string quotedKey(std::string_view name);

private:
    // Room for n more bytes at the end of the text.
    char* room(std::size_t n) {
        if (out_.size() - used_ < n) grow(n);
        return out_.data() + used_;
    }
    void grow(std::size_t n);
    void put(char c) {
        *room(1) = c;
        ++used_;
    }
    void put(std::string_view s) {
        char* to = room(s.size());
        const char* from = s.data();
        const std::size_t n = s.size();
        // Keys and numbers are a few bytes: two loads that may overlap, not a call.
        auto pair = [&](auto word) {
            decltype(word) head, tail;
            std::memcpy(&head, from, sizeof word);
            std::memcpy(&tail, from + n - sizeof word, sizeof word);
            std::memcpy(to, &head, sizeof word);
            std::memcpy(to + n - sizeof word, &tail, sizeof word);
        };
        if (n >= 8 && n <= 16) pair(uint64_t{});
        else if (n >= 4 && n < 8) pair(uint32_t{});
        else std::memcpy(to, from, n);
        used_ += n;
    }
    // Before a value, a key or an opening.
    void separate() {
        if (comma_) put(',');
        comma_ = true;
    }
    void open(char c) {
        separate();
        put(c);
        comma_ = false;
    }
    void close(char c) {
        put(c);
        comma_ = true;
    }
    void quoted(std::string_view s);
    std::string& out_;
    std::size_t used_;  // out_ beyond it is room, not text
    // What was written last was a value or a closing: the next thing in the
    // same container needs a comma first.
    bool comma_ = false;
};

/// The values' bytes, tagged by kind, in a buffer reused from line to line:
/// equal bytes, equal entry, so an object whose bytes have not changed since
/// the last trace line is left out of the next one. Names of keys are not
/// kept; a type writes the same keys every time.
class RawBytes final : public DumpWriter {
public:
    void clear() { used_ = 0; }
    /// A plain value's own bytes, in one go.
    void bytesOf(const void* v, std::size_t n) { put('b', v, n); }
    std::string_view bytes() const { return {buf_.data(), used_}; }
    void beginObject() override { tag('{'); }
    void endObject() override { tag('}'); }
    void beginArray() override { tag('['); }
    void endArray() override { tag(']'); }
    void key(std::string_view) override {}
    void null() override { tag('n'); }
    void boolean(bool b) override { tag(b ? 't' : 'f'); }
    void integer(int64_t v) override { put('i', &v, sizeof v); }
    void number(float v) override { put('g', &v, sizeof v); }
    void number(double v) override { put('d', &v, sizeof v); }
    void string(std::string_view s) override;
    void raw(std::string_view json) override { string(json); }
    using DumpWriter::number;

private:
    void tag(char c) {
        if (used_ == buf_.size()) grow(1);
        buf_[used_++] = c;
    }
    void put(char t, const void* v, std::size_t n) {
        if (used_ + 1 + n > buf_.size()) grow(1 + n);
        buf_[used_] = t;
        std::memcpy(&buf_[used_ + 1], v, n);
        used_ += 1 + n;
    }
    void grow(std::size_t n);
    std::string buf_;
    std::size_t used_ = 0;
};

}  // namespace platform
