#pragma once
// The write side of the state dump, free of any JSON library: settings,
// working fields and the dump itself write through this interface. JsonText
// makes the text; RawBytes makes a compact copy that only serves to tell
// whether anything changed since the last trace line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    /// An empty name is written as null (an empty reference).
    void nameOrNull(std::string_view s) {
        if (s.empty()) null();
        else string(s);
    }
};

/// Compact JSON text, appended to `out`.
class JsonText final : public DumpWriter {
public:
    explicit JsonText(std::string& out) : out_(out) {}
    void beginObject() override;
    void endObject() override;
    void beginArray() override;
    void endArray() override;
    void key(std::string_view name) override;
    void null() override;
    void boolean(bool b) override;
    void integer(int64_t v) override;
    void number(float v) override;
    void number(double v) override;
    void string(std::string_view s) override;
    void raw(std::string_view json) override;
    using DumpWriter::number;

private:
    void separate();
    void quoted(std::string_view s);
    std::string& out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

/// The values' bytes, tagged by kind, appended to `out`: equal bytes, equal dump.
class RawBytes final : public DumpWriter {
public:
    explicit RawBytes(std::string& out) : out_(out) {}
    void beginObject() override { out_ += '{'; }
    void endObject() override { out_ += '}'; }
    void beginArray() override { out_ += '['; }
    void endArray() override { out_ += ']'; }
    void key(std::string_view name) override { string(name); }
    void null() override { out_ += 'n'; }
    void boolean(bool b) override { out_ += b ? 't' : 'f'; }
    void integer(int64_t v) override { put('i', &v, sizeof v); }
    void number(float v) override { put('g', &v, sizeof v); }
    void number(double v) override { put('d', &v, sizeof v); }
    void string(std::string_view s) override;
    void raw(std::string_view json) override { string(json); }
    using DumpWriter::number;

private:
    void put(char tag, const void* bytes, std::size_t n) {
        out_ += tag;
        out_.append(static_cast<const char*>(bytes), n);
    }
    std::string& out_;
};

}  // namespace platform
