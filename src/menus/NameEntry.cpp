/*
 * Edits the player's name from captured keys and shows it in a label. Edit copies the stored name
 * into text_ and captures the input, frame applies the typed keys to that copy, and finish
 * releases the input and stores the result where needed. Until then the settings keep the old
 * name, so leaving midway loses only the copy.
 */
#include "menus/NameEntry.hpp"

#include <cctype>

#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/settings/PlayerName.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace menus {

void NameEntry::describe(platform::TypeBuilder<NameEntry>& t) {
    using Self = NameEntry;
    t.setting(RS_FIELD(TEXT_Name))
        .setting(RS_FIELD(prompt))
        .setting(RS_FIELD(askAtStart))
        .setting(RS_FIELD(SFX_PressedButton))
        .op(RS_OP(Edit));
}

void NameEntry::start() {
    if (!askAtStart) return;
    // A practice run reaches no board, so it asks for no name for one.
    bool ask = !services().settings.nameGiven() && state::UI_TextManagerState::presScre > 0 &&
               !state::StagePracticeState::practice;
    // Set either way, so a prompt left active in the scene is hidden when there is nothing to ask.
    if (auto* p = prompt.get()) p->setActive(ask);
    if (ask) Edit();
}

void NameEntry::Edit() {
    // Refuses to start while a key binding row holds the capture, since both would be waiting for
    // the same keys.
    if (editing_ || input().capturing()) return;
    world().spawnInPlace(SFX_PressedButton);
    editing_ = true;
    text_ = services().settings.playerName();
    input().capture();
}

// Enter passes true and stores text_; Escape passes false. From the options, Escape stores
// nothing; where askAtStart is set, it writes the current name back as the player's choice.
void NameEntry::finish(bool keep) {
    editing_ = false;
    input().endCapture();
    // Escape on the game over keeps the name offered: it asks only once.
    if (keep || askAtStart) {
        services().settings.setPlayerName(keep ? text_ : services().settings.playerName());
        // The games service gets the name as read back from the settings, so both hold the same
        // one.
        services().games.setPlayerName(services().settings.playerName());
    }
    if (askAtStart)
        if (auto* p = prompt.get()) p->setActive(false);
}

void NameEntry::onDestroy() {
    // Removing the object while typing must give the keys back, or the input would stay captured
    // with nobody to end it.
    if (editing_) input().endCapture();
}

void NameEntry::frame() {
    // Looked up once, on the first frame, and then shared by all instances.
    static const platform::PhysKey enter = *platform::physKeyFromName("return"),
                                   keypadEnter = *platform::physKeyFromName("keypad_enter"),
                                   escape = *platform::physKeyFromName("escape"),
                                   backspace = *platform::physKeyFromName("backspace"),
                                   leftShift = *platform::physKeyFromName("left_shift"),
                                   rightShift = *platform::physKeyFromName("right_shift");
    if (editing_) {
        for (platform::PhysKey k : input().typed()) {
            if (k == enter || k == keypadEnter || k == escape) {
                finish(k != escape);
                // Keys typed after Enter or Escape in the same frame are dropped, as editing has
                // ended.
                break;
            }
            // The name offered may be a login name with letters past ASCII:
            // characters are counted and taken back whole.
            if (k == backspace) {
                platform::dropLastChar(text_);
            } else if (k > 0 && k < 0x7f && platform::nameChars(text_) < platform::PLAYER_NAME_CHARS) {
                // The range check above makes this cast fit: only codes 1 to 126 get here, and
                // only while the name has room.
                char c = static_cast<char>(k);
                // Letters as typed: a shift held makes a capital.
                bool shift = input().physicalHeld(leftShift) || input().physicalHeld(rightShift);
                // Shift changes letters only: with it held, 'a' gives 'A' but '-' stays '-'.
                if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' || c == '.')
                    text_ += shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            }
        }
    }
    auto* o = TEXT_Name.get();
    if (auto* label = o ? o->get<platform::TextLabel>() : nullptr)
        label->text = editing_ ? text_ + "_" : services().settings.playerName();
}

}  // namespace menus
