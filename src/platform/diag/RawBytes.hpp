#pragma once
// The values a DumpWriter is given, as bytes: what a trace compares to tell
// whether a field changed since the line before.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/DumpWriter.hpp"

namespace platform {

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
