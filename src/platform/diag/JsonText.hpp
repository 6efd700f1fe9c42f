#pragma once
// Compact JSON text of the dump, the trace and every other writer of JSON
// that goes through DumpWriter.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/DumpWriter.hpp"

namespace platform {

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
        if (n >= 8 && n <= 16)
            pair(uint64_t{});
        else if (n >= 4 && n < 8)
            pair(uint32_t{});
        else
            std::memcpy(to, from, n);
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

}  // namespace platform
