/*
 * Translates physical keys to text and back, in two forms: a lower-case name that files can carry,
 * and titles for the player. The two name functions are a pair, as reading a keyboard name writes
 * the found key again and accepts it when the result matches. The title functions build on each
 * other: the bound-key ones look up an action's slots and hand the key on, and a pad button
 * without a printed name of its own falls back to the general title. Nothing here keeps state.
 */
#include "platform/input/KeyNames.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform {

static constexpr std::string_view PAD = "pad:";

std::optional<PhysKey> physKeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string text(name);
    // A prefix test: searching backwards from position 0 can match at the very start and nowhere
    // else. The two stick directions are compared before SDL is asked, since SDL has no buttons by
    // those names.
    if (text.rfind(PAD, 0) == 0) {
        std::string button = text.substr(PAD.size());
        if (button == "stickup") return PAD_STICK_UP;
        if (button == "stickdown") return PAD_STICK_DOWN;
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
        return padKey(b);
    }
    std::replace(text.begin(), text.end(), '_', ' ');
    SDL_Keycode code = SDL_GetKeyFromName(text.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    // Only a key's own name: SDL also reads stray bytes as a character, whose
    // name would not read back (a recorded file must replay as it was).
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The comparison is with the name as given, before '_' became a space. So "Keypad_Enter"
    // passes, while "keypad enter" is refused although SDL finds the key.
    if (physKeyName(static_cast<PhysKey>(code)) != lower) return std::nullopt;
    return static_cast<PhysKey>(code);
}

std::string physKeyName(PhysKey k) {
    if (k == NO_KEY) return "";
    if (k == PAD_STICK_UP) return "pad:stickup";
    if (k == PAD_STICK_DOWN) return "pad:stickdown";
    if (isPadKey(k)) {
        // Turns a key back into SDL's button number: -1 gives 0 (A), -12 gives 11 (D-pad up). SDL
        // returns null for a number it has no name for, which becomes "".
        const char* b = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(-1 - k));
        return b ? std::string(PAD) + b : "";
    }
    std::string text = SDL_GetKeyName(static_cast<SDL_Keycode>(k));
    // The cast to unsigned char matters for UTF-8 key names, as tolower is undefined for negative
    // values.
    for (char& ch : text) ch = ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string physKeyTitle(PhysKey k) {
    if (k == NO_KEY) return "-";
    if (k == PAD_STICK_UP) return "Pad Stick Up";
    if (k == PAD_STICK_DOWN) return "Pad Stick Down";
    if (isPadKey(k)) {
        // Names not listed just get a capital first letter: "dpup" becomes "Pad Up", "start"
        // becomes "Pad Start". No title equals a name in the table, so one replacement cannot set
        // off another.
        static const std::pair<std::string_view, std::string_view> SHORT[] = {
            {"dpup", "Up"},         {"dpdown", "Down"},      {"dpleft", "Left"},  {"dpright", "Right"},
            {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"leftstick", "L3"}, {"rightstick", "R3"}};
        std::string b = physKeyName(k).substr(PAD.size());
        for (auto [name, title] : SHORT)
            if (b == name) b = title;
        if (!b.empty()) b[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(b[0])));
        return "Pad " + b;
    }
    return SDL_GetKeyName(static_cast<SDL_Keycode>(k));
}

std::string padButtonTitle(PhysKey k, PadKind kind) {
    if (k == PAD_STICK_UP) return "Stick Up";
    if (k == PAD_STICK_DOWN) return "Stick Down";
    if (!isPadKey(k)) return "";
    // By SDL's button: Xbox's name, then PlayStation's and Nintendo's where
    // they print something else (SDL names Nintendo's by their labels).
    struct Names {
        SDL_GameControllerButton button;
        const char *xbox, *playStation, *nintendo;
    };
    static constexpr Names NAMES[] = {
        {SDL_CONTROLLER_BUTTON_A, "A", "Cross", nullptr},
        {SDL_CONTROLLER_BUTTON_B, "B", "Circle", nullptr},
        {SDL_CONTROLLER_BUTTON_X, "X", "Square", nullptr},
        {SDL_CONTROLLER_BUTTON_Y, "Y", "Triangle", nullptr},
        {SDL_CONTROLLER_BUTTON_BACK, "Back", "Share", "Minus"},
        {SDL_CONTROLLER_BUTTON_GUIDE, "Guide", "PS", "Home"},
        {SDL_CONTROLLER_BUTTON_START, "Start", "Options", "Plus"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3", nullptr, "Left Stick"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3", nullptr, "Right Stick"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB", "L1", "L"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB", "R1", "R"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad Up", nullptr, nullptr},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad Down", nullptr, nullptr},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad Left", nullptr, nullptr},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad Right", nullptr, nullptr},
        {SDL_CONTROLLER_BUTTON_MISC1, "Share", "Mic", "Capture"},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad", nullptr, nullptr},
    };
    for (const Names& n : NAMES) {
        if (padKey(n.button) != k) continue;
        const char* own = kind == PadKind::PlayStation ? n.playStation
                          : kind == PadKind::Nintendo  ? n.nintendo
                                                       : nullptr;
        // A null entry means the first column's name holds there too: the left stick is "L3" for
        // PlayStation but "Left Stick" for Nintendo.
        return own ? own : n.xbox;
    }
    // Pad buttons outside the table, such as paddles, end here and so carry the "Pad " prefix.
    return physKeyTitle(k);
}

std::string boundKeysTitle(const Bindings& b, Action a) {
    std::string out;
    // The slash is added once something stands before it, so an empty first slot gives "Up" and
    // not "/Up".
    for (int slot = 0; slot < KEY_SLOTS; ++slot)
        if (PhysKey k = b.at(a, slot); k != NO_KEY) out += (out.empty() ? "" : "/") + physKeyTitle(k);
    return out.empty() ? "-" : out;
}

std::string boundPadTitle(const Bindings& b, Action a, PadKind kind) {
    PhysKey k = b.at(a, PAD_SLOT);
    return k == NO_KEY ? "-" : padButtonTitle(k, kind);
}

}  // namespace platform
