/*
 * Keeps one table that ties each editor action to its key names and a line of help, and derives
 * everything else from it. Typed keys go through a lookup map built from the table and come out as
 * a list of actions, while the help text walks the same rows in order. A key changed in the table
 * therefore changes both what the editor obeys and what it tells the user. The table and the map
 * are built on first use and stay unchanged afterwards.
 */
#include "editor/EditorKeys.hpp"

#include <unordered_map>

#include "platform/input/KeyNames.hpp"

namespace editor {

const std::vector<KeyRow>& keyTable() {
    // The rows hold string_views, which stay valid because they point at string literals. A new
    // Act without a row here can't be typed and is missing from the help.
    static const std::vector<KeyRow> table = {
        {Act::Place,
         {"return", "keypad_enter", "pad:a"},
         "place the palette's object at the cursor (or drop what is carried)"},
        {Act::Pick, {"space", "pad:x"}, "select the object under the cursor"},
        {Act::BoxSelect, {"b", "pad:misc1"}, "box select: once at one corner, again at the other"},
        {Act::Carry, {"m", "pad:y"}, "carry the selection with the cursor; again to drop it"},
        {Act::Duplicate, {"d", "pad:paddle3"}, "duplicate the selection"},
        {Act::Delete, {"delete", "x", "pad:paddle4"}, "delete the selection"},
        {Act::Undo, {"u", "pad:back"}, "undo"},
        {Act::Redo, {"r", "pad:leftstick"}, "redo"},
        {Act::NextItem, {"tab", "pad:rightshoulder"}, "next object of the palette"},
        {Act::PrevItem, {"backspace", "pad:leftshoulder"}, "previous object of the palette"},
        {Act::NextGroup, {"f"}, "next group of the palette"},
        {Act::FindItem, {"/"}, "find by the start of a name, Enter: in the palette, or a row of the properties"},
        {Act::Grid, {"g"}, "grid on or off"},
        {Act::Snap, {"n"}, "snap to the grid on or off"},
        {Act::ZoomIn, {"=", "keypad_+", "pad:paddle1"}, "zoom in"},
        {Act::ZoomOut, {"-", "keypad_-", "pad:paddle2"}, "zoom out"},
        {Act::PanLeft, {"pageup"}, "pan a screen left"},
        {Act::PanRight, {"pagedown"}, "pan a screen right"},
        {Act::Layer, {"l"}, "next layer (terrain, scenery, enemies and items, markers)"},
        {Act::HideLayer, {"h"}, "hide or show the layer"},
        {Act::LockLayer, {"k"}, "lock or unlock the layer"},
        {Act::Properties,
         {"p", "pad:rightstick"},
         "properties: Up/Down a row, Left/Right flip or step it, Enter types a value (an object: pick it)"},
        {Act::Points,
         {"e"},
         "edit the points of the selection's outline: Enter moves the nearest to the cursor, I adds one, X deletes it"},
        {Act::InsertPoint, {"i"}, "editing points: add one at the cursor, after the nearest"},
        {Act::PlayFromStart, {"f5"}, "playtest from the stage's start (Esc or pad Start comes back)"},
        {Act::PlayFromCursor, {"f6", "pad:start"}, "playtest from the cursor (Esc or pad Start comes back)"},
        {Act::Save, {"f2", "pad:touchpad"}, "check, save and send the pilot to fly the stage"},
        {Act::NextError, {"f8"}, "go to the next error"},
        {Act::Open, {"o"}, "open another stage by name, Enter: yours, a copy of a shipped one, or a new one"},
        {Act::Help, {"f1", "pad:guide"}, "this help"},
        {Act::Back, {"escape", "pad:b"}, "back: stop editing a value, clear the selection, leave"},
    };
    return table;
}

std::vector<Act> actionsTyped(const std::vector<platform::PhysKey>& typed) {
    // Inverts the table once, so a lookup costs one hash probe instead of a walk through the rows.
    // A name that physKeyFromName doesn't know is skipped. emplace keeps the first entry, so if
    // two rows named the same key the earlier row would win.
    static const std::unordered_map<platform::PhysKey, Act> byKey = [] {
        std::unordered_map<platform::PhysKey, Act> m;
        for (const KeyRow& row : keyTable())
            for (std::string_view k : row.keys)
                if (auto key = platform::physKeyFromName(k)) m.emplace(*key, row.act);
        return m;
    }();
    std::vector<Act> out;
    // Keys bound to nothing are dropped, and a key typed twice gives its action twice: u, u, r
    // yields Undo, Undo, Redo.
    for (platform::PhysKey k : typed)
        if (auto it = byKey.find(k); it != byKey.end()) out.push_back(it->second);
    return out;
}

std::string helpText() {
    // The mouse and the arrows have no rows in the table, so this part is kept in step with their
    // handling by hand.
    std::string out =
        "MOUSE: right places, left picks and drags what it picked (a box over nothing),\n"
        "    middle drags the view, the wheel zooms, a palette icon chooses\n"
        "ARROWS, D-PAD: move the cursor (the view follows)\n";
    for (const KeyRow& row : keyTable()) {
        std::string keys;
        // The separator goes before each key but the first, so a row with one key gets no comma.
        for (std::string_view k : row.keys)
            keys += (keys.empty() ? "" : ", ") + platform::physKeyTitle(*platform::physKeyFromName(k));
        out += keys + ": " + std::string(row.does) + "\n";
    }
    return out;
}

}  // namespace editor
