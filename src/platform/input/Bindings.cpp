/*
 * Turns physical keys into actions and menu keys, and carries the player's choices to and from the
 * prefs. A set starts from the table of defaults; read lays stored values over it, bind changes a
 * slot or swaps two, and write stores the result. Read and bind both keep a key in at most one
 * slot, so meaningOf can stop at the first match. Menu keys come from a second, constant table, so
 * one key may carry both an action and a menu key.
 */
#include "platform/input/Bindings.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/input/KeyNames.hpp"
#include "platform/settings/Prefs.hpp"

namespace platform {

namespace {

struct ActionInfo {
    std::string_view title;
    std::array<PhysKey, SLOTS> defaults;
};

// In the order of Action. The first keys are the rules' own: "q", "a",
// "space", "b", and Escape and "e" for the exit question.
const std::array<ActionInfo, ACTION_COUNT> ACTIONS = {{
    {"Climb", {SDLK_q, SDLK_UP, padKey(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
    {"Dive", {SDLK_a, SDLK_DOWN, padKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
    {"Fire", {SDLK_SPACE, SDLK_z, padKey(SDL_CONTROLLER_BUTTON_A)}},
    {"Bomb", {SDLK_b, SDLK_x, padKey(SDL_CONTROLLER_BUTTON_B)}},
    {"Pause", {SDLK_p, NO_KEY, padKey(SDL_CONTROLLER_BUTTON_BACK)}},
    {"Exit question", {SDLK_ESCAPE, SDLK_e, padKey(SDL_CONTROLLER_BUTTON_START)}},
}};

struct FixedMenuKey {
    PhysKey key;
    MenuKey menu;
};

// Fixed: a player who rebinds everything can still find the way through the menus.
const FixedMenuKey MENU_KEYS[] = {
    {SDLK_UP, MenuKey::Up},
    {SDLK_w, MenuKey::Up},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_UP), MenuKey::Up},
    {PAD_STICK_UP, MenuKey::Up},
    {SDLK_DOWN, MenuKey::Down},
    {SDLK_s, MenuKey::Down},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN), MenuKey::Down},
    {PAD_STICK_DOWN, MenuKey::Down},
    {SDLK_LEFT, MenuKey::Left},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT), MenuKey::Left},
    {SDLK_RIGHT, MenuKey::Right},
    {padKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), MenuKey::Right},
    {SDLK_RETURN, MenuKey::Accept},
    {SDLK_KP_ENTER, MenuKey::Accept},
    {SDLK_SPACE, MenuKey::Accept},
    {padKey(SDL_CONTROLLER_BUTTON_A), MenuKey::Accept},
    {SDLK_ESCAPE, MenuKey::Back},
    {SDLK_BACKSPACE, MenuKey::Back},
    {padKey(SDL_CONTROLLER_BUTTON_B), MenuKey::Back},
};

// The app's own keys (fullscreen, screenshot) and the stick, which always steers.
bool reserved(PhysKey k) { return k == SDLK_F11 || k == SDLK_F12 || k == PAD_STICK_UP || k == PAD_STICK_DOWN; }

// NO_KEY counts as a keyboard key here, since only codes below zero are pad keys; read therefore
// accepts an empty slot before it asks this.
bool fitsSlot(int slot, PhysKey k) { return (slot == PAD_SLOT) == isPadKey(k); }

// A key SDL can name and read back from its name: not any code a file may hold.
bool knownKey(PhysKey k) { return k != NO_KEY && physKeyFromName(physKeyName(k)) == k; }

}  // namespace

std::string_view actionTitle(Action a) { return ACTIONS[static_cast<std::size_t>(a)].title; }

Bindings Bindings::defaults() {
    Bindings b;
    for (std::size_t i = 0; i < ACTION_COUNT; ++i) b.slots_[i] = ACTIONS[i].defaults;
    return b;
}

// Action and menu key are looked up separately, so both may be set: with the defaults, Space gives
// Fire and Accept.
KeyMeaning Bindings::meaningOf(PhysKey k) const {
    KeyMeaning m;
    // Empty slots hold NO_KEY too, so without this the search would match the first empty one and
    // report its action.
    if (k == NO_KEY) return m;
    // The stick is reserved, so no binding can take it from climb and dive.
    if (k == PAD_STICK_UP) m.action = Action::Climb;
    if (k == PAD_STICK_DOWN) m.action = Action::Dive;
    for (std::size_t i = 0; i < ACTION_COUNT && !m.action; ++i)
        if (std::find(slots_[i].begin(), slots_[i].end(), k) != slots_[i].end()) m.action = static_cast<Action>(i);
    for (const FixedMenuKey& f : MENU_KEYS)
        if (f.key == k) {
            m.menu = f.menu;
            break;
        }
    return m;
}

// Refusals return before any slot is touched. With the defaults, binding Space to Climb's first
// slot hands Q to Fire's first slot.
Bindings::Change Bindings::bind(Action a, int slot, PhysKey k) {
    std::string name = physKeyTitle(k);
    if (!knownKey(k) || reserved(k)) return {false, name + " is the game's own key; pick another"};
    if (!fitsSlot(slot, k))
        return {false,
                slot == PAD_SLOT ? "Press a pad button here" : "Press a key here (pad buttons go in the pad column)"};
    PhysKey& mine = slots_[idx(a)][static_cast<std::size_t>(slot)];
    if (mine == k) return {true, name + " stays " + std::string(actionTitle(a))};
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        for (PhysKey& other : slots_[i])
            if (other == k) {
                // The displaced key suits its new slot, because k passed fitsSlot here and already
                // sat there. If this slot was empty, the other becomes empty and the message
                // leaves out what it takes.
                other = mine;
                std::string was(ACTIONS[i].title);
                mine = k;
                return {true, name + " moved from " + was + " to " + std::string(actionTitle(a)) +
                                  (other != NO_KEY ? "; " + was + " takes " + physKeyTitle(other) : "")};
            }
    mine = k;
    return {true, name + " is now " + std::string(actionTitle(a))};
}

// For Climb, slots 0, 1 and 2 give "bind.climb", "bind.climb.2" and "pad.climb". Read and write
// both go through here, so they agree on the names.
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
    // Values that pass one by one may still clash: a stored Z for Climb meets Fire's default Z
    // when "bind.fire.2" is missing. One clash drops the whole set, valid stored values included.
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

// Empty slots are written too, as 0; if they were left out, the next read would give them their
// defaults back.
void Bindings::write(Prefs& prefs) const {
    for (std::size_t i = 0; i < ACTION_COUNT; ++i)
        for (int slot = 0; slot < SLOTS; ++slot)
            prefs.set(prefKey(static_cast<Action>(i), slot), slots_[i][static_cast<std::size_t>(slot)]);
}

}  // namespace platform
