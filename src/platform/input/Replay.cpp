/*
 * Writes and reads recorded runs as a compact binary file: a header with the starting conditions,
 * one entry a frame, and a trailer of fixed size. ReplayStream appends frames as they happen and
 * can produce a file at any point; encodeReplay feeds a finished Replay through the same stream.
 * decodeReplay goes the other way, checking the trailer first because it gives the frame count,
 * then the header, then the frames. The put functions and their read counterparts must agree field
 * by field, since apart from item tags nothing in the file says which field comes next.
 */
#include "platform/input/Replay.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr std::string_view MAGIC = "RSREPLAY";
// The length is given because a string_view made from the literal alone would end at the first
// zero byte, with 5 characters instead of 8.
constexpr std::string_view END_MAGIC("RSEND\0\0\0", 8);
// frames, run start, score, stages, game seconds, complete + 3 zero bytes, END_MAGIC
constexpr std::size_t TRAILER_BYTES = 8 + 8 + 4 + 4 + 8 + 4 + 8;
// The writer cuts a frame's events to this and the reader refuses a larger count, so both must use
// the same number.
constexpr uint64_t MAX_ITEMS_A_FRAME = 256;
// The frame clock clamps a frame to a third of a second; nothing longer is played.
constexpr uint32_t MAX_DELTA_TICKS = 33334;

// The tag before each item in a frame. putMark writes the number of ReplayMark::Kind itself, so
// those numbers have to match the ones here for a file to read back.
enum class Item : uint8_t { Event = 1, Checksum = 2, Craft = 3, Shared = 4, Scene = 5 };

// Folds the sign into the lowest bit, so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. unzigzag undoes it: 3 gives 1 ^ -1, which is -2.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02,
// and anything below 128 takes one byte.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// Copies the value's bytes as they lie in memory, so its type decides its width in the file.
// Changing a field's type changes the format.
template <class T>
void putFixed(std::string& out, T v) {
    static_assert(std::endian::native == std::endian::little, "replays are little-endian");
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

void putText(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out += s;
}

bool isPointerKind(InputEvent::Kind k) {
    return k == InputEvent::Kind::Press || k == InputEvent::Kind::Release || k == InputEvent::Kind::Click ||
           k == InputEvent::Kind::Cancel || k == InputEvent::Kind::Slide;
}

// The frame number is not written, as the reader knows it from the position in the file. Kinds
// that are neither keys nor pointer events take just the tag and the kind.
void putEvent(std::string& out, const InputEvent& e) {
    out += static_cast<char>(Item::Event);
    out += static_cast<char>(e.kind);
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Up) putVarint(out, zigzag(e.key));
    if (isPointerKind(e.kind)) putText(out, e.target);
    if (e.kind == InputEvent::Kind::Slide) putFixed(out, e.value);
}

void putMark(std::string& out, const ReplayMark& m) {
    out += static_cast<char>(m.kind);
    switch (m.kind) {
        case ReplayMark::Kind::Checksum:
            putFixed(out, m.checksum);
            putVarint(out, m.objects);
            break;
        case ReplayMark::Kind::Craft:
            putFixed(out, m.x);
            putFixed(out, m.y);
            break;
        case ReplayMark::Kind::Shared:
        case ReplayMark::Kind::Scene: putText(out, m.shared); break;
    }
}

// The version follows the signature directly, so the reader can refuse another format before it
// touches a field whose layout may differ.
void putHeader(std::string& out, const Replay& r) {
    out += MAGIC;
    putFixed(out, Replay::FORMAT_VERSION);
    putText(out, r.gameVersion);
    putFixed(out, r.contentHash);
    putFixed(out, r.seed);
    putText(out, r.startScene);
    putText(out, r.player);
    putFixed(out, r.startedAt);
    out += static_cast<char>(r.autopilot ? 1 : 0);
    putFixed(out, r.fixedDt);
    putVarint(out, r.prefs.size());
    for (auto& [key, value] : r.prefs) {
        putText(out, key);
        putVarint(out, zigzag(value));
    }
    putVarint(out, r.prefTexts.size());
    for (auto& [key, value] : r.prefTexts) {
        putText(out, key);
        putText(out, value);
    }
}

// Fields of fixed width only, no varints: the reader finds the trailer by counting TRAILER_BYTES
// back from the end of the file. The flag is written as 32 bits to fill the four bytes counted for
// it.
void putTrailer(std::string& out, uint64_t frames, const Replay::End& end) {
    putFixed(out, frames);
    putFixed(out, end.runStartFrame);
    putFixed(out, end.score);
    putFixed(out, end.stages);
    putFixed(out, end.gameSeconds);
    putFixed(out, static_cast<uint32_t>(end.complete ? 1 : 0));
    out += END_MAGIC;
}

// Reads what the writer above wrote, refusing anything else; every failure
// names the byte it was found at.
class Reader {
public:
    // `end` is where reading must stop, which may lie before the end of `bytes`: the frames are
    // read up to the trailer while positions still count from the start of the file.
    Reader(std::string_view bytes, std::size_t end) : b_(bytes), end_(end) {}
    std::size_t at() const { return at_; }
    bool done() const { return at_ == end_; }
    const std::string& why() const { return why_; }

    // Keeps the first reason, and returns false so that a caller can fail and return in one
    // statement.
    bool fail(const std::string& what) {
        if (why_.empty()) why_ = fmt::format("byte {}: {}", at_, what);
        return false;
    }
    bool byte(uint8_t& v, const char* what) {
        if (at_ >= end_) return fail(fmt::format("cut short in {}", what));
        v = static_cast<uint8_t>(b_[at_++]);
        return true;
    }
    template <class T>
    bool fixed(T& v, const char* what) {
        // at_ does not pass end_, so the difference cannot wrap, as a sum of position and size
        // might.
        if (end_ - at_ < sizeof v) return fail(fmt::format("cut short in {}", what));
        std::memcpy(&v, b_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool varint(uint64_t& v, const char* what) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t c;
            if (!byte(c, what)) return false;
            // Nine bytes carry 63 bits, so a tenth has room for one more; a value above 1 there
            // would lose bits or announce yet another byte.
            if (shift == 63 && c > 1) return fail(fmt::format("{} does not fit in 64 bits", what));
            v |= static_cast<uint64_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return true;
        }
        return fail(fmt::format("{} does not fit in 64 bits", what));
    }
    bool text(std::string& s, std::size_t limit, const char* what) {
        uint64_t n;
        if (!varint(n, what)) return false;
        // The length comes from the file, so it is held against the limit and the bytes left
        // before the string is filled; a damaged length cannot ask for a huge allocation.
        if (n > limit) return fail(fmt::format("{} of {} bytes, more than the {} allowed", what, n, limit));
        if (end_ - at_ < n) return fail(fmt::format("cut short in {}", what));
        s.assign(b_.data() + at_, n);
        for (char c : s)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return fail(fmt::format("a control character in {}", what));
        // Moved on after the character check, so a failure there names the byte where the text
        // starts.
        at_ += n;
        return true;
    }

private:
    std::string_view b_;
    std::size_t end_;
    std::size_t at_ = 0;
    std::string why_;
};

// ASCII letters, digits, '_' and '-' in the default C locale, and at least one of them. Scene
// names and widget ids have to pass this.
bool plainId(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool readHeader(Reader& in, Replay& r) {
    // The signature was checked before the end was read.
    for (std::size_t i = 0; i < MAGIC.size(); ++i) {
        uint8_t b;
        if (!in.byte(b, "the file's signature")) return false;
    }
    uint16_t version;
    if (!in.fixed(version, "the format version")) return false;
    if (version != Replay::FORMAT_VERSION)
        return in.fail(fmt::format("format version {}; this game reads version {}", version, Replay::FORMAT_VERSION));
    if (!in.text(r.gameVersion, MAX_REPLAY_TEXT, "the game version") || !in.fixed(r.contentHash, "the content hash") ||
        !in.fixed(r.seed, "the seed") || !in.text(r.startScene, MAX_REPLAY_TEXT, "the start scene"))
        return false;
    if (!plainId(r.startScene)) return in.fail(fmt::format("start scene \"{}\" is not a scene name", r.startScene));
    uint8_t autopilot;
    if (!in.text(r.player, MAX_REPLAY_TEXT, "the player's name") || !in.fixed(r.startedAt, "the date") ||
        !in.byte(autopilot, "the autopilot flag"))
        return false;
    if (autopilot > 1) return in.fail(fmt::format("autopilot flag {}, expected 0 or 1", autopilot));
    r.autopilot = autopilot == 1;
    if (!in.fixed(r.fixedDt, "the fixed frame time")) return false;
    // Written as a negated range so that NaN is refused too, since each comparison with it is
    // false.
    if (!(r.fixedDt >= 0 && r.fixedDt <= 1.0 / 3.0))
        return in.fail(fmt::format("a fixed frame time of {} s (0 to 1/3)", r.fixedDt));
    uint64_t count;
    if (!in.varint(count, "the number of prefs")) return false;
    if (count > 4096) return in.fail(fmt::format("{} prefs, more than the 4096 allowed", count));
    for (uint64_t i = 0; i < count; ++i) {
        std::string key;
        uint64_t value;
        if (!in.text(key, MAX_REPLAY_TEXT, "a pref's key") || !in.varint(value, "a pref's value")) return false;
        int64_t v = unzigzag(value);
        // The varint holds 64 bits, so the range is checked before the cast below would cut the
        // value.
        if (v < INT32_MIN || v > INT32_MAX)
            return in.fail(fmt::format("pref \"{}\" = {} is not a 32-bit number", key, v));
        if (key.empty() || key.find(' ') != std::string::npos)
            return in.fail(fmt::format("pref key \"{}\" is not a word", key));
        // emplace does not overwrite: a repeated key reports false, and the file is refused rather
        // than one value chosen.
        if (!r.prefs.emplace(key, static_cast<int32_t>(v)).second)
            return in.fail(fmt::format("pref \"{}\" twice", key));
    }
    if (!in.varint(count, "the number of text prefs")) return false;
    if (count > 64) return in.fail(fmt::format("{} text prefs, more than the 64 allowed", count));
    for (uint64_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!in.text(key, MAX_REPLAY_TEXT, "a text pref's key") || !in.text(value, MAX_REPLAY_TEXT, "a text pref"))
            return false;
        if (key.empty() || key.find(' ') != std::string::npos)
            return in.fail(fmt::format("pref key \"{}\" is not a word", key));
        if (!r.prefTexts.emplace(key, value).second) return in.fail(fmt::format("pref \"{}\" twice", key));
    }
    return true;
}

bool readEvent(Reader& in, uint64_t frame, InputEvent& e) {
    uint8_t kind;
    if (!in.byte(kind, "an event's kind")) return false;
    // Checked before the cast to the enum. FocusKept is the upper bound, so a kind numbered after
    // it is refused until this line changes.
    if (kind > static_cast<uint8_t>(InputEvent::Kind::FocusKept))
        return in.fail(fmt::format("frame {}: unknown event kind {}", frame, kind));
    e.frame = frame;
    e.kind = static_cast<InputEvent::Kind>(kind);
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Up) {
        uint64_t key;
        if (!in.varint(key, "an event's key")) return false;
        int64_t k = unzigzag(key);
        if (k == NO_KEY || k < INT32_MIN || k > INT32_MAX)
            return in.fail(fmt::format("frame {}: key {} is not a key", frame, k));
        e.key = static_cast<PhysKey>(k);
    }
    if (isPointerKind(e.kind)) {
        if (!in.text(e.target, MAX_REPLAY_TEXT, "an event's widget id")) return false;
        if (!plainId(e.target)) return in.fail(fmt::format("frame {}: widget id \"{}\" is not an id", frame, e.target));
    }
    if (e.kind == InputEvent::Kind::Slide) {
        if (!in.fixed(e.value, "a slider's value")) return false;
        if (!std::isfinite(e.value))
            return in.fail(fmt::format("frame {}: a slider value that is not a number", frame));
    }
    return true;
}

// Reads one tagged item and files it under the given frame: events go to r.events, the rest to
// r.marks. Their order in the file is kept within each list, but not between the two.
bool readItem(Reader& in, uint64_t frame, Replay& r) {
    uint8_t tag;
    if (!in.byte(tag, "an item's kind")) return false;
    ReplayMark m;
    m.frame = frame;
    switch (static_cast<Item>(tag)) {
        case Item::Event: {
            InputEvent e;
            if (!readEvent(in, frame, e)) return false;
            r.events.push_back(std::move(e));
            return true;
        }
        case Item::Checksum:
            m.kind = ReplayMark::Kind::Checksum;
            if (!in.fixed(m.checksum, "a checksum") || !in.varint(m.objects, "an object count")) return false;
            break;
        case Item::Craft:
            m.kind = ReplayMark::Kind::Craft;
            if (!in.fixed(m.x, "the craft's x") || !in.fixed(m.y, "the craft's y")) return false;
            if (!std::isfinite(m.x) || !std::isfinite(m.y))
                return in.fail(fmt::format("frame {}: a craft position that is not a number", frame));
            break;
        case Item::Shared:
            m.kind = ReplayMark::Kind::Shared;
            if (!in.text(m.shared, MAX_REPLAY_SHARED, "the shared fields")) return false;
            break;
        case Item::Scene:
            m.kind = ReplayMark::Kind::Scene;
            if (!in.text(m.shared, MAX_REPLAY_TEXT, "a scene's name")) return false;
            if (!plainId(m.shared))
                return in.fail(fmt::format("frame {}: scene \"{}\" is not a scene name", frame, m.shared));
            break;
        default: return in.fail(fmt::format("frame {}: unknown item kind {}", frame, tag));
    }
    r.marks.push_back(std::move(m));
    return true;
}

bool readFrames(Reader& in, Replay& r, uint64_t framesSaid) {
    uint32_t last = 0;
    while (!in.done()) {
        // Frames count from 1, so this is the number of the frame about to be read. Testing it
        // first stops a file with extra frames before they are stored.
        uint64_t frame = r.deltaTicks.size() + 1;
        if (frame > framesSaid) return in.fail(fmt::format("more frames than the {} the end says", framesSaid));
        uint64_t v;
        if (!in.varint(v, "a frame's delta")) return false;
        // The low bit is the items flag; the rest is the change from the last delta. 6669 gives
        // 3334 above the flag, a step of 1667, and items follow. The shift leaves 63 bits, so the
        // step is small enough that the sum cannot overflow.
        int64_t delta = static_cast<int64_t>(last) + unzigzag(v >> 1);
        if (delta < 0 || delta > MAX_DELTA_TICKS)
            return in.fail(fmt::format("frame {}: a delta of {} ticks of 10 microseconds (0 to {})", frame, delta,
                                       MAX_DELTA_TICKS));
        last = static_cast<uint32_t>(delta);
        r.deltaTicks.push_back(last);
        if (!(v & 1)) continue;
        uint64_t items;
        if (!in.varint(items, "a frame's item count")) return false;
        // A count of 0 is refused because the flag has already said that there are items.
        if (items == 0 || items > MAX_ITEMS_A_FRAME)
            return in.fail(fmt::format("frame {}: {} items (1 to {})", frame, items, MAX_ITEMS_A_FRAME));
        for (uint64_t i = 0; i < items; ++i)
            if (!readItem(in, frame, r)) return false;
    }
    if (r.deltaTicks.size() != framesSaid)
        return in.fail(fmt::format("{} frames where the end says {}", r.deltaTicks.size(), framesSaid));
    return true;
}

}  // namespace

ReplayStream::ReplayStream(const Replay& start) { putHeader(bytes_, start); }

// To be called once a frame, in order, as both the frame number and the delta depend on the calls
// before.
void ReplayStream::frame(uint32_t deltaTicks, const std::vector<InputEvent>& events,
                         const std::vector<ReplayMark>& marks) {
    ++frames_;
    std::size_t items = events.size() + marks.size();
    int64_t step = static_cast<int64_t>(deltaTicks) - static_cast<int64_t>(lastDelta_);
    lastDelta_ = deltaTicks;
    // Steps between deltas are stored rather than deltas: 1667, 1667, 1700 without items become
    // 6668, 0, 132. A steady frame rate thus costs one byte a frame.
    putVarint(bytes_, zigzag(step) << 1 | (items ? 1 : 0));
    if (!items) return;
    // A frame with more than the reader takes is cut: its excess events are
    // dropped here rather than make the whole run unreadable.
    putVarint(bytes_, std::min<std::size_t>(items, MAX_ITEMS_A_FRAME));
    std::size_t left = MAX_ITEMS_A_FRAME;
    // Marks go first, so the events are what gives way: 2 marks and 300 events write a count of
    // 256, both marks and the first 254 events.
    for (const ReplayMark& m : marks) {
        putMark(bytes_, m);
        --left;
    }
    for (std::size_t i = 0; i < events.size() && left > 0; ++i, --left) putEvent(bytes_, events[i]);
}

// Works on a copy and leaves the stream as it was, so more frames can follow and a later call
// gives a longer file.
std::string ReplayStream::file(const Replay::End& end) const {
    std::string out;
    out.reserve(bytes_.size() + TRAILER_BYTES);
    out = bytes_;
    putTrailer(out, frames_, end);
    return out;
}

// Walks both lists once with a cursor each, so they must be sorted by frame. An item marked frame
// 0 goes out with frame 1, and one past the last frame is not written.
std::string encodeReplay(const Replay& r) {
    ReplayStream stream(r);
    std::size_t e = 0, m = 0;
    std::vector<InputEvent> events;
    std::vector<ReplayMark> marks;
    for (uint64_t frame = 1; frame <= r.frames(); ++frame) {
        events.clear();
        marks.clear();
        for (; e < r.events.size() && r.events[e].frame <= frame; ++e) events.push_back(r.events[e]);
        for (; m < r.marks.size() && r.marks[m].frame <= frame; ++m) marks.push_back(r.marks[m]);
        stream.frame(r.deltaTicks[frame - 1], events, marks);
    }
    return stream.file(r.end);
}

// Fills a local Replay and moves it to `out` at the very end, so after a failure `out` is
// unchanged and `why` holds the reason.
bool decodeReplay(std::string_view bytes, Replay& out, std::string& why) {
    Replay r;
    if (bytes.size() > MAX_REPLAY_BYTES) {
        why = fmt::format("{} bytes, more than the {} a replay may have", bytes.size(), MAX_REPLAY_BYTES);
        return false;
    }
    // Also keeps the subtraction below from wrapping round.
    if (bytes.size() < MAGIC.size() + TRAILER_BYTES) {
        why = fmt::format("{} bytes: too short to be a replay", bytes.size());
        return false;
    }
    std::size_t trailerAt = bytes.size() - TRAILER_BYTES;
    if (bytes.substr(0, MAGIC.size()) != MAGIC) {
        why = "byte 0: not a Rotorstorm replay (no RSREPLAY signature)";
        return false;
    }
    // The end next: it says how many frames the middle holds, and a cut file shows there.
    Reader end(bytes.substr(trailerAt), TRAILER_BYTES);
    uint64_t frames = 0;
    uint32_t complete = 0;
    char magic[8];
    Replay::End& e = r.end;
    // The results are not looked at because the reads cannot run short: the view holds exactly
    // TRAILER_BYTES, and these fields add up to that.
    end.fixed(frames, "");
    end.fixed(e.runStartFrame, "");
    end.fixed(e.score, "");
    end.fixed(e.stages, "");
    end.fixed(e.gameSeconds, "");
    end.fixed(complete, "");
    end.fixed(magic, "");
    if (std::string_view(magic, 8) != END_MAGIC) {
        // The end mark starts 36 bytes into the trailer, after fields of 8, 8, 4, 4, 8 and 4
        // bytes.
        why = fmt::format("byte {}: no end mark (RSEND): the file is cut short or has bytes after its end",
                          trailerAt + 36);
        return false;
    }
    // A frame takes at least one byte, so more frames than the largest file has bytes cannot be
    // true.
    if (complete > 1 || e.stages < 0 || e.score < 0 || !std::isfinite(e.gameSeconds) || e.gameSeconds < 0 ||
        e.runStartFrame > frames || frames > MAX_REPLAY_BYTES) {
        why = fmt::format(
            "byte {}: the end's facts make no sense ({} frames, run from frame {}, score {}, stages {}, {} s)",
            trailerAt, frames, e.runStartFrame, e.score, e.stages, e.gameSeconds);
        return false;
    }
    // Given the whole file rather than a slice, so that the positions in its messages are
    // positions in the file.
    Reader in(bytes, trailerAt);
    if (!readHeader(in, r)) {
        why = in.why();
        return false;
    }
    e.complete = complete == 1;
    if (!readFrames(in, r, frames)) {
        why = in.why();
        return false;
    }
    out = std::move(r);
    return true;
}

}  // namespace platform
