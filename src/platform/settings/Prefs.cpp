#include "platform/settings/Prefs.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Files.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_PREFS_BYTES = 1u << 20;

bool plainKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (unsigned char c : key)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

struct Reading {
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;  // each names its line
    bool unusable = false;              // nothing in it can be trusted
};

// A text is written between quotes with \\ and \" escaped; nothing else needs it.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string unquote(const std::string& inner) {
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '\\' && i + 1 < inner.size()) c = inner[++i];
        if (static_cast<unsigned char>(c) >= ' ') out += c;
    }
    return out;
}

// Format: a header line, "key value" lines (a value is a number or a quoted
// text), then "end N". Line by line, so a
// bad line costs only its own key.
Reading parse(const std::string& text) {
    Reading r;
    std::vector<std::string> lines;
    bool lastCut = false;  // the last line has no line end
    for (std::size_t at = 0; at < text.size();) {
        std::size_t nl = text.find('\n', at);
        lastCut = nl == std::string::npos;
        std::string line = text.substr(at, lastCut ? std::string::npos : nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = lastCut ? text.size() : nl + 1;
    }
    if (lines.empty() || (lines[0] != Prefs::HEADER && lines[0] != Prefs::OLD_HEADER)) {
        r.unusable = true;
        r.problems.push_back(lines.empty() ? "empty" : "line 1: not a preferences file of this version");
        return r;
    }
    const bool needsEnd = lines[0] == Prefs::HEADER;
    std::optional<long> endCount;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string where = "line " + std::to_string(i + 1);
        if (line.empty()) continue;
        if (endCount) {
            r.problems.push_back(where + ": after the end line");
            continue;
        }
        if (needsEnd && lastCut && i + 1 == lines.size()) {
            // A cut "TopScore 1234" may read as "TopScore 12": never trust it.
            r.problems.push_back(where + ": cut short");
            continue;
        }
        auto space = line.find(' ');
        std::string key = line.substr(0, space);
        std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (plainKey(key) && value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            r.texts[key] = unquote(value.substr(1, value.size() - 2));
            continue;
        }
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        bool number = !value.empty() && ec == std::errc() && ptr == value.data() + value.size();
        if (key == Prefs::END && number) {
            endCount = static_cast<long>(v);
            continue;
        }
        if (!plainKey(key) || !number || v < INT32_MIN || v > INT32_MAX) {
            r.problems.push_back(where + ": \"" + line.substr(0, 40) + "\" is not a key and a 32-bit whole number");
            continue;
        }
        r.values[key] = static_cast<int32_t>(v);
    }
    if (needsEnd && !endCount)
        r.problems.push_back("no end line: the file was cut short");
    else if (endCount && *endCount != static_cast<long>(r.values.size() + r.texts.size()) && r.problems.empty())
        r.problems.push_back("the end line counts " + std::to_string(*endCount) + " values, the file has " +
                             std::to_string(r.values.size() + r.texts.size()));
    return r;
}

std::string format(const std::map<std::string, int32_t>& values, const std::map<std::string, std::string>& texts) {
    std::string text = std::string(Prefs::HEADER) + "\n";
    for (auto& [k, v] : values) text += k + " " + std::to_string(v) + "\n";
    for (auto& [k, t] : texts) text += k + " " + quote(t) + "\n";
    return text + std::string(Prefs::END) + " " + std::to_string(values.size() + texts.size()) + "\n";
}

// Held while one process re-reads, merges and replaces the file; a separate
// file, since the preferences file itself is replaced by each write.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// Under the lock no other writer is inside a write: any temp file left is a
// killed writer's.
void sweepTempFiles(const fs::path& file) {
    std::error_code ec;
    std::string prefix = file.filename().string() + ".tmp.";
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) stale.push_back(it->path());
    for (auto& p : stale) fs::remove(p, ec);
}

// Another copy of the game may have written since this one read the file: its
// values stay unless this store set the key itself, and a rising key keeps the
// higher of the two.
bool mergeAndWrite(const fs::path& file, std::map<std::string, int32_t> values,
                   std::map<std::string, std::string> texts, const std::set<std::string>& changed,
                   const std::set<std::string>& rising, std::string& why) {
    fs::path lockName = file;
    lockName += ".lock";
    FileLock lock(lockName);
    sweepTempFiles(file);
    std::string text, readWhy;
    std::error_code ec;
    if (fs::exists(fs::status(file, ec)) && readRegularFile(file, MAX_PREFS_BYTES, text, readWhy)) {
        Reading disk = parse(text);
        if (disk.problems.empty()) {
            for (auto& [k, v] : disk.values) {
                if (texts.count(k)) continue;
                if (!changed.count(k))
                    values[k] = v;
                else if (rising.count(k))
                    values[k] = std::max(values[k], v);
            }
            for (auto& [k, t] : disk.texts)
                if (!changed.count(k) && !values.count(k)) texts[k] = t;
        }
    }
    return writeFileAtomically(file, format(values, texts), why);
}

}  // namespace

Prefs::Prefs(fs::path file, std::shared_ptr<SaveProblems> problems)
    : file_(std::move(file)), problems_(problems ? std::move(problems) : std::make_shared<SaveProblems>()) {
    std::error_code ec;
    // A link to a file not written yet is no file yet.
    if (!fs::exists(fs::status(file_, ec))) return;
    std::string text, why;
    Reading r;
    if (readRegularFile(file_, MAX_PREFS_BYTES, text, why)) {
        r = parse(text);
    } else {
        r.unusable = true;
        r.problems.push_back(why);
    }
    texts_ = std::move(r.texts);
    if (r.problems.empty()) {
        values_ = std::move(r.values);
        return;
    }
    for (auto& p : r.problems) std::fprintf(stderr, "warning: %s: %s\n", file_.c_str(), p.c_str());
    // Keep what the player had, as it was, before anything rewrites it.
    std::string moveWhy;
    if (auto aside = setAside(file_, moveWhy))
        std::fprintf(stderr, "warning: kept the original %s as %s\n", file_.c_str(), aside->c_str());
    else
        std::fprintf(stderr, "warning: could not move %s aside (%s)\n", file_.c_str(), moveWhy.c_str());
    if (r.unusable) {
        std::fprintf(stderr, "warning: starting from zeros\n");
        return;
    }
    values_ = std::move(r.values);
    std::fprintf(stderr, "warning: kept the other %zu values\n", values_.size());
    save();
}

Prefs::~Prefs() { writer_.flush(); }

int32_t Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Prefs::set(const std::string& key, int32_t value) {
    if (!plainKey(key) || key == END) return;
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    changed_.insert(key);
    save();
}

void Prefs::raise(const std::string& key, int32_t value) {
    if (value <= get(key)) return;
    rising_.insert(key);
    set(key, value);
}

std::optional<std::string> Prefs::text(const std::string& key) const {
    auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

void Prefs::setText(const std::string& key, const std::string& value) {
    if (!plainKey(key) || key == END || values_.count(key)) return;
    std::string clean;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= ' ') clean += c;
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second == clean) return;
    texts_[key] = clean;
    changed_.insert(key);
    save();
}

void Prefs::flush() { writer_.flush(); }

void Prefs::save() {
    if (file_.empty()) return;
    // Only the newest state matters: a write still waiting is replaced.
    writer_.post(
        [file = file_, values = values_, texts = texts_, changed = changed_, rising = rising_, problems = problems_] {
            std::string why;
            if (!mergeAndWrite(file, values, texts, changed, rising, why)) problems->failed(file, why);
        },
        0);
}

}  // namespace platform
