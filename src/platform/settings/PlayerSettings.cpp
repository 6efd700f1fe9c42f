/*
 * Holds the settings in an array indexed by Choice, with the INFO table giving each one's range
 * and default. The constructor loads what the prefs have; after that set() and setPlayerName()
 * change memory and prefs together, while the two override functions change memory only. All four
 * raise `changes_`, which is how followers notice.
 */
#include "platform/settings/PlayerSettings.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/settings/Prefs.hpp"

namespace platform {

namespace {

// The range is inclusive at both ends; `fallback` is used when the prefs hold no value or one
// outside it.
struct Info {
    Choice choice;
    int minimum, maximum, fallback;
};

// In the order of Choice; their keys are the names of EnumNames<Choice>.
constexpr std::array<Info, CHOICE_COUNT> INFO = {{
    {Choice::MusicVolume, 0, 100, 100},
    {Choice::SfxVolume, 0, 100, 100},
    {Choice::Fullscreen, 0, 1, 0},
    {Choice::Vsync, 0, 1, 1},
    {Choice::ReduceMotion, 0, 1, 0},
    {Choice::TouchButtons, 0, 2, 0},
    {Choice::AdsRemoved, 0, 1, 0},
    {Choice::AutoFire, 0, 1, 0},
    {Choice::Ghost, 0, 1, 1},
    {Choice::Renderer, 0, 2, 0},
}};
// INFO is indexed by the Choice's number, so a row out of order would give one setting another's
// range; this stops the build instead, also when a Choice has no key.
static_assert([] {
    for (std::size_t i = 0; i < CHOICE_COUNT; ++i)
        if (INFO[i].choice != static_cast<Choice>(i) || enumName(INFO[i].choice).empty()) return false;
    return true;
}());

}  // namespace

void PlayerSettings::setPlayerName(const std::string& name) {
    std::string clean = cleanPlayerName(name);
    // A blank name stores the default as if typed, so nameGiven() is true afterwards.
    name_ = clean.empty() ? defaultName_ : clean;
    ++changes_;
    if (prefs_) prefs_->setText(NAME_KEY, name_);
}

void PlayerSettings::overrideNameForRun(const std::string& name) {
    // A blank override leaves the current name as it was.
    if (std::string clean = cleanPlayerName(name); !clean.empty()) name_ = clean;
    ++changes_;
}

std::string_view PlayerSettings::key(Choice s) { return enumName(s); }
int PlayerSettings::minimum(Choice s) { return INFO[idx(s)].minimum; }
int PlayerSettings::maximum(Choice s) { return INFO[idx(s)].maximum; }

std::optional<Choice> PlayerSettings::fromKey(std::string_view key) { return enumFromName<Choice>(key); }

PlayerSettings::PlayerSettings(Prefs* prefs, Log* log) : prefs_(prefs) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < CHOICE_COUNT; ++i) {
        const Info& info = INFO[i];
        // Set first, so each early `continue` and a rejected value leave the default in place.
        values_[i] = info.fallback;
        if (!prefs) continue;
        const std::string key(enumName(info.choice));
        auto it = prefs->all().find(key);
        if (it == prefs->all().end()) continue;
        // "AdsRemoved" is the rules' key: any value but 0 removes the ads.
        int v = static_cast<Choice>(i) == Choice::AdsRemoved ? (it->second != 0) : it->second;
        // Out of range means the default, not the nearest limit: a stored musicVolume of -5
        // becomes 100, not 0. The prefs entry itself is left as it is.
        if (v >= info.minimum && v <= info.maximum)
            values_[i] = v;
        else
            warnings.push_back("prefs: " + key + " " + std::to_string(it->second) + " is not " +
                               std::to_string(info.minimum) + "-" + std::to_string(info.maximum) + "; using " +
                               std::to_string(info.fallback));
    }
    // A missing or blank name leaves `name_` empty, so playerName() gives the default and
    // nameGiven() stays false.
    if (prefs) name_ = cleanPlayerName(prefs->text(NAME_KEY).value_or(""));
    if (log)
        for (const std::string& w : warnings) log->line(w);
}

void PlayerSettings::set(Choice s, int v) {
    // Unlike a value read from the prefs, one set here is clamped: 120 for a volume becomes 100,
    // and that is what gets written.
    v = std::clamp(v, minimum(s), maximum(s));
    values_[idx(s)] = v;
    ++changes_;
    if (prefs_) prefs_->set(std::string(key(s)), v);
}

void PlayerSettings::overrideForRun(Choice s, int v) {
    values_[idx(s)] = std::clamp(v, minimum(s), maximum(s));
    ++changes_;
}

}  // namespace platform
