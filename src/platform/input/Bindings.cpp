#include "platform/input/Bindings.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/input/KeyNames.hpp"
#include "platform/settings/Prefs.hpp"

namespace platform {

namespace {

struct ActionInfo {
    std::string_view name, title;
    Key key;
    std::array<PhysKey, SLOTS> defaults;
};

const std::array<ActionInfo, ACTION_COUNT> ACTIONS = {{
    {"climb", "Climb", Key::Q, {SDLK_q, SDLK_UP, padKey(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
    {"dive", "Dive", Key::A, {SDLK_a, SDLK_DOWN, padKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
    {"fire", "Fire", Key::Space, {SDLK_SPACE, SDLK_z, padKey(SDL_CONTROLLER_BUTTON_A)}},
    {"bomb", "Bomb", Key::B, {SDLK_b, SDLK_x, padKey(SDL_CONTROLLER_BUTTON_B)}},
    {"pause", "Pause", Key::Pause, {SDLK_p, NO_KEY, padKey(SDL_CONTROLLER_BUTTON_BACK)}},
    {"exit", "Exit question", Key::Escape, {SDLK_ESCAPE, SDLK_e, padKey(SDL_CONTROLLER_BUTTON_START)}},
}};

struct MenuKey {
    PhysKey key;
    Key menu;
};

// Fixed: a player who rebinds everything can still find the way through the menus.
const MenuKey MENU_KEYS[] = {
    {SDLK_UP, Key::MenuUp},
    {SDLK_w, Key::MenuUp},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::MenuUp},
    {PAD_STICK_UP, Key::MenuUp},
    {SDLK_DOWN, Key::MenuDown},
    {SDLK_s, Key::MenuDown},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Key::MenuDown},
    {PAD_STICK_DOWN, Key::MenuDown},
    {SDLK_LEFT, Key::MenuLeft},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::MenuLeft},
    {SDLK_RIGHT, Key::MenuRight},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Key::MenuRight},
    {SDLK_RETURN, Key::MenuAccept},
    {SDLK_KP_ENTER, Key::MenuAccept},
    {SDLK_SPACE, Key::MenuAccept},
    {padKey(SDL_CONTROLLER_BUTTON_A), Key::MenuAccept},
    {SDLK_ESCAPE, Key::MenuBack},
    {SDLK_BACKSPACE, Key::MenuBack},
    {padKey(SDL_CONTROLLER_BUTTON_B), Key::MenuBack},
};

// The app's own keys (fullscreen, screenshot) and the stick, which always steers.
bool reserved(PhysKey k) { return k == SDLK_F11 || k == SDLK_F12 || k == PAD_STICK_UP || k == PAD_STICK_DOWN; }

bool fitsSlot(int slot, PhysKey k) { return (slot == PAD_SLOT) == isPadKey(k); }

// A key SDL can name and read back from its name: not any code a file may hold.
bool knownKey(PhysKey k) { return k != NO_KEY && physKeyFromName(physKeyName(k)) == k; }

}  // namespace

std::string_view actionName(Action a) { return ACTIONS[static_cast<std::size_t>(a)].name; }
std::string_view actionTitle(Action a) { return ACTIONS[static_cast<std::size_t>(a)].title; }
Key keyOfAction(Action a) { return ACTIONS[static_cast<std::size_t>(a)].key; }

std::optional<Action> actionFromName(std::string_view name) {
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        if (ACTIONS[i].name == name) return static_cast<Action>(i);
    return std::nullopt;
}

Bindings Bindings::defaults() {
    Bindings b;
    for (std::size_t i = 0; i < ACTION_COUNT; ++i) b.slots_[i] = ACTIONS[i].defaults;
    return b;
}

void Bindings::keysOf(PhysKey k, std::vector<Key>& out) const {
    if (k == NO_KEY) return;
    if (k == PAD_STICK_UP) out.push_back(Key::Q);
    if (k == PAD_STICK_DOWN) out.push_back(Key::A);
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        if (std::find(slots_[i].begin(), slots_[i].end(), k) != slots_[i].end()) {
            out.push_back(ACTIONS[i].key);
            break;
        }
    for (const MenuKey& m : MENU_KEYS)
        if (m.key == k) out.push_back(m.menu);
}

Bindings::Change Bindings::bind(Action a, int slot, PhysKey k) {
    std::string name = physKeyTitle(k);
    if (!knownKey(k) || reserved(k)) return {false, name + " is the game's own key; pick another"};
    if (!fitsSlot(slot, k))
        return {false, slot == PAD_SLOT ? "Press a pad button here" : "Press a key here (pad buttons go in the pad column)"};
    PhysKey& mine = slots_[idx(a)][static_cast<std::size_t>(slot)];
    if (mine == k) return {true, name + " stays " + std::string(actionTitle(a))};
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        for (PhysKey& other : slots_[i])
            if (other == k) {
                other = mine;
                std::string was(ACTIONS[i].title);
                mine = k;
                return {true, name + " moved from " + was + " to " + std::string(actionTitle(a)) +
                                  (other != NO_KEY ? "; " + was + " takes " + physKeyTitle(other) : "")};
            }
    mine = k;
    return {true, name + " is now " + std::string(actionTitle(a))};
}

std::string Bindings::prefKey(Action a, int slot) {
    std::string name(actionName(a));
    if (slot == PAD_SLOT) return "pad." + name;
    return "bind." + name + (slot == 0 ? "" : ".2");
}

Bindings Bindings::read(const Prefs& prefs, std::vector<std::string>& warnings) {
    Bindings b = defaults();
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        for (int slot = 0; slot < SLOTS; ++slot) {
            std::string key = prefKey(static_cast<Action>(i), slot);
            auto it = prefs.all().find(key);
            if (it == prefs.all().end()) continue;
            PhysKey k = it->second;
            // 0: the player left this slot empty.
            if (k == NO_KEY || (knownKey(k) && !reserved(k) && fitsSlot(slot, k))) {
                b.slots_[i][static_cast<std::size_t>(slot)] = k;
                continue;
            }
            warnings.push_back("prefs: " + key + " " + std::to_string(k) + " is not a key for this slot; using " +
                               physKeyTitle(ACTIONS[i].defaults[static_cast<std::size_t>(slot)]));
        }
    std::vector<PhysKey> seen;
    for (auto& slots : b.slots_)
        for (PhysKey k : slots) {
            if (k == NO_KEY) continue;
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
                warnings.push_back("prefs: " + physKeyTitle(k) + " is bound twice; using the default bindings");
                return defaults();
            }
            seen.push_back(k);
        }
    return b;
}

void Bindings::write(Prefs& prefs) const {
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        for (int slot = 0; slot < SLOTS; ++slot) prefs.set(prefKey(static_cast<Action>(i), slot), slots_[i][static_cast<std::size_t>(slot)]);
}

}  // namespace platform
