/*
 * Turns lines of text into input events and plays them into a world frame by frame; a single event
 * can also be written back as such a line. parse() checks each line, keeps the good events and
 * sorts them by frame. apply() then walks that list with a cursor, sending key and focus events to
 * the world's input and the others to pointerOnWidget(), which finds the widget by its object's
 * id. The cursor only moves forward, so frames must be passed in rising order and each event is
 * delivered once.
 */
#include "platform/input/ScriptedInput.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Printable.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Slider.hpp"

namespace platform {

// Both focus kinds give the same word; str() adds "lost" or "kept" to tell them apart.
static const char* kindName(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Down: return "down";
        case InputEvent::Kind::Up: return "up";
        case InputEvent::Kind::Press: return "press";
        case InputEvent::Kind::Release: return "release";
        case InputEvent::Kind::Click: return "click";
        case InputEvent::Kind::Cancel: return "cancel";
        case InputEvent::Kind::Slide: return "slide";
        case InputEvent::Kind::FocusLost:
        case InputEvent::Kind::FocusKept: return "focus";
    }
    return "?";
}

// A Slide of "music" to 0.5 in frame 70 becomes "70 slide #music 0.5", without a line break. Focus
// events return early, as they have neither a key nor a widget id.
std::string InputEvent::str() const {
    bool key = kind == Kind::Down || kind == Kind::Up;
    std::string line = std::to_string(frame) + " " + kindName(kind) + " ";
    if (kind == Kind::FocusLost || kind == Kind::FocusKept) return line + (kind == Kind::FocusLost ? "lost" : "kept");
    line += key ? physKeyName(this->key) : "#" + target;
    if (kind == Kind::Slide) {
        // Nine significant digits bring a float back exactly.
        char number[32];
        // The longest finite result is a space, a sign, nine digits with a point and a
        // four-character exponent: 16 characters and the closing zero, which fits in 32.
        std::snprintf(number, sizeof number, " %.9g", value);
        line += number;
    }
    return line;
}

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& file, LoadErrors& errors) {
    ScriptedInput out;
    out.file_ = file;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Counts every bad line, also those past the limit that get no message of their own.
    std::size_t bads = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string frameText, event, target, extra;
        words >> frameText;
        // Blank lines and comment lines end here, after lineNo was raised, so the numbers in
        // messages match the file.
        if (frameText.empty() || frameText[0] == '#') continue;
        auto where = "line " + std::to_string(lineNo);
        auto bad = [&](const std::string& msg) {
            if (++bads <= SHOWN_ERRORS) errors.push_back({file, where, msg});
        };
        InputEvent e;
        e.line = lineNo;
        auto [p, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), e.frame);
        // The number must fill the whole word: "12x" stops early at the x, "-1" is no unsigned
        // number, and one too large for 64 bits sets ec.
        if (ec != std::errc() || p != frameText.data() + frameText.size()) {
            bad("expected a frame number, got " + quotedForMessage(frameText));
            continue;
        }
        words >> event >> target;
        // The value has to be taken before the check for extra words below, which would otherwise
        // report it as unexpected.
        if (event == "slide") {
            std::string number;
            words >> number;
            char* end = nullptr;
            e.value = std::strtof(number.c_str(), &end);
            // An empty word needs its own test, because strtof() would leave end at the closing
            // zero and give 0. The finite test refuses "inf", "nan" and numbers too large for a
            // float.
            if (number.empty() || *end != '\0' || !std::isfinite(e.value)) {
                bad("expected the slider's new value after " + quotedForMessage(target) + ", got " +
                    quotedForMessage(number));
                continue;
            }
        }
        // A line without a target reads nothing here and goes on to the checks below, which report
        // the empty target.
        if (words >> extra && extra[0] != '#') {
            bad("unexpected " + quotedForMessage(extra) + " after the target");
            continue;
        }
        if (event == "down" || event == "up") {
            auto k = physKeyFromName(target);
            if (!k) {
                bad("unknown key " + quotedForMessage(target) +
                    " (a key's name such as q, space, up, return, escape, or pad:a)");
                continue;
            }
            e.kind = event == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Up;
            e.key = *k;
        } else if (event == "focus") {
            if (target != "lost" && target != "kept") {
                bad("expected \"lost\" or \"kept\" after \"focus\", got " + quotedForMessage(target));
                continue;
            }
            e.kind = target == "lost" ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusKept;
        } else if (event == "press" || event == "release" || event == "click" || event == "cancel" ||
                   event == "slide") {
            // The size test refuses a lone "#", which would leave an empty id.
            if (target.size() < 2 || target[0] != '#') {
                bad("expected \"#id\" of a widget, got " + quotedForMessage(target));
                continue;
            }
            e.kind = event == "press"     ? InputEvent::Kind::Press
                     : event == "release" ? InputEvent::Kind::Release
                     : event == "click"   ? InputEvent::Kind::Click
                     : event == "cancel"  ? InputEvent::Kind::Cancel
                                          : InputEvent::Kind::Slide;
            e.target = target.substr(1);
        } else {
            bad("unknown event " + quotedForMessage(event) +
                " (down, up, press, release, click, cancel, slide, focus)");
            continue;
        }
        // Reached only by lines that passed every check, so a bad line adds no event and the good
        // ones around it still count.
        out.events_.push_back(std::move(e));
    }
    // With 23 bad lines the caller gets 20 messages and then "and 3 more bad lines".
    if (bads > SHOWN_ERRORS)
        errors.push_back({file, "", "and " + std::to_string(bads - SHOWN_ERRORS) + " more bad lines"});
    // apply() stops at the first event of a later frame, so the list must be in frame order. The
    // sort is stable to keep the file's order within a frame, where a press must stay ahead of its
    // release.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return out;
}

// The result says whether the widget exists, not whether it reacted: a slider that is not
// interactable or not active keeps its value and still gives true, so apply() prints no warning
// for it.
bool pointerOnWidget(World& world, const std::string& id, InputEvent::Kind kind, float value) {
    SceneObject* o = world.findByFileId(id);
    if (kind == InputEvent::Kind::Slide) {
        Slider* s = o ? o->get<Slider>() : nullptr;
        if (!s) return false;
        world.input().noteActivity();
        if (s->interactable && o->activeInHierarchy()) s->setValue(value);
        return true;
    }
    Button* b = o ? o->get<Button>() : nullptr;
    if (!b) return false;
    world.input().noteActivity();
    if (kind == InputEvent::Kind::Press) b->press();
    // The flag says whether the release counts as a click; Cancel passes false.
    if (kind == InputEvent::Kind::Release) b->release(true);
    if (kind == InputEvent::Kind::Click) b->click();
    if (kind == InputEvent::Kind::Cancel) b->release(false);
    return true;
}

void ScriptedInput::apply(uint64_t frame, World& world) {
    // Events of frames that were passed over are caught up here: with events at 12 and 14, a first
    // call with 13 delivers the one at 12 and leaves the other for a later call.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputEvent& e = events_[next_++];
        switch (e.kind) {
            // Pad buttons come from the first pad.
            case InputEvent::Kind::Down:
                world.input().physicalDown(e.key, isPadKey(e.key) ? 0 : Input::KEYBOARD);
                break;
            case InputEvent::Kind::Up: world.input().physicalUp(e.key, isPadKey(e.key) ? 0 : Input::KEYBOARD); break;
            case InputEvent::Kind::FocusLost: world.input().loseFocus(true); break;
            case InputEvent::Kind::FocusKept: world.input().loseFocus(false); break;
            default:
                // The event is tried every time; missing_ is asked only after a failure, and
                // insert() reports true just for the first failure of an id. The set is not
                // emptied between scenes, so an id is named once in the life of this object.
                if (!pointerOnWidget(world, e.target, e.kind, e.value) && missing_.insert(e.target).second)
                    std::fprintf(stderr, "%s: line %d: no button or slider %s in scene \"%s\"; skipped\n",
                                 printable(file_).c_str(), e.line, printable(quotedForMessage("#" + e.target)).c_str(),
                                 world.sceneName().c_str());
                break;
        }
    }
}

}  // namespace platform
