// What the editor shows each frame: the stand-ins kept up with the stage,
// the camera on the view, and the status, palette, properties and notices.
#include <fmt/format.h>

#include "editor/Editor.hpp"
#include "editor/StageEdit.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"

namespace editor {

using platform::Vec3;

namespace {

// Caps how many problems the notice spells out; the rest are only counted.
constexpr std::size_t ERRORS_LISTED = 3;

}  // namespace

std::string Editor::status() const {
    const StageEdit& s = edit();
    std::string layer = layerTitle(static_cast<Layer>(layer_));
    if (s.hidden[layer_]) layer += " (hidden)";
    if (s.locked[layer_]) layer += " (locked)";
    // The zoom shown is the inverse of the stored one, since a larger s.zoom shows more map: 5
    // reads as 1.0 and 2.5 as 2.0.
    std::string out = fmt::format(
        "{}   x {:.1f}  y {:.1f}   zoom {:.1f}   grid {}  snap {}   layer: {}   undo {}  redo {}", s.name(), s.cursor.x,
        s.cursor.y, 5.f / s.zoom, s.grid ? "on" : "off", s.snap ? "on" : "off", layer, s.undoable(), s.redoable());
    if (boxFrom_) out += "   BOX: B again at the other corner";
    if (pickingReference_) out += "   PICK ON THE MAP: SPACE picks, ESC cancels";
    if (editingPoints_) out += "   POINTS: ENTER moves, I adds, X deletes, ESC ends";
    if (carryFrom_) out += "   CARRYING: M or ENTER drops";
    if (!s.proof().empty()) out += "\n" + s.proof();
    return out;
}

void Editor::refresh() {
    // Without a stage edit there is nothing to show, and edit() below needs one.
    if (!edit_.get()) return;
    StageEdit& s = edit();
    const json& stage = s.stage();
    if (s.version() != shownVersion_) {
        // The costly rebuild runs only when the stage's version changes. shownVersion_ starts at
        // the largest uint64_t, so the first refresh normally rebuilds as well.
        shownVersion_ = s.version();
        (*view_)->rebuild(stage);
        (*view_)->showLayers(stage, s.hidden);
        std::size_t n = objectsOf(stage).size();
        // The selection holds indices into the stage's objects, and a step such as an undo can
        // shorten that list. With 3 objects left, a selection of 1 and 3 becomes just 1. This must
        // come before the properties are chosen, as they depend on how many remain.
        std::erase_if(selected_, [n](std::size_t i) { return i >= n; });
        // Properties are shown for exactly one object. The focus is left alone here, so changing a
        // value doesn't throw the user out of the panel.
        props_.show(world(), stage, selected_.size() == 1 ? std::optional<std::size_t>(selected_[0]) : std::nullopt);
        // The game's view is framed at the height of the stage's camera.
        frameY_ = 0.f;
        for (const json& desc : objectsOf(stage))
            if (desc.is_object() && desc.value("tag", "") == platform::MAIN_CAMERA_TAG) frameY_ = positionOf(desc).y;
    } else if (props_.object() != (selected_.size() == 1 ? std::optional<std::size_t>(selected_[0]) : std::nullopt)) {
        // The stage is the same but the selection differs, so only the panel changes, and the
        // focus goes because it belonged to the previous object's rows.
        props_.show(world(), stage, selected_.size() == 1 ? std::optional<std::size_t>(selected_[0]) : std::nullopt);
        propsFocused_ = false;
    }
    // Only the view is shifted while carrying; the stage itself stays as it was. Carried from (2,
    // 1) with the cursor at (5, 1), the shift is (3, 0).
    if (carryFrom_) (*view_)->offset(stage, selected_, s.cursor - *carryFrom_);
    if (auto* cam = world().findWithTag(platform::MAIN_CAMERA_TAG)) {
        Vec3 p = cam->position();
        // Keeps the camera's own z, since the view only decides x and y.
        cam->setPosition({s.view.x, s.view.y, p.z});
        if (auto* c = cam->get<platform::Camera>()) c->size = s.zoom;
    }
    // An outline belongs to one object, so editing points ends as soon as none or several are
    // selected. It's checked before the points are gathered below.
    if (selected_.size() != 1) editingPoints_ = false;
    std::size_t nearest = 0;
    const std::vector<Vec3> points = editingPoints_ ? outlinePoints(nearest) : std::vector<Vec3>{};
    (*view_)->showPoints(points, nearest);
    (*view_)->overlay(s.cursor, frameY_, s.view, s.zoom, step(), s.grid, selected_, boxFrom_ ? &*boxFrom_ : nullptr);

    if (auto* l = statusText.get()) l->text = status();
    if (auto* l = paletteText.get()) {
        std::string group;
        // The last group starting at or before the item wins, which needs ascending starts: with
        // starts 0, 4 and 9, item 5 falls in the second group.
        for (std::size_t g = 0; g < groupStarts.size() && g < groupNames.size(); ++g)
            if (static_cast<std::size_t>(groupStarts[g]) <= item_) group = groupNames[g];
        // editing_ holds the typed text for every purpose, so the flags decide where it appears.
        // Opening a stage comes first, then a palette search, then the chosen item's name.
        l->text = opening_ && editing_                     ? "OPEN: " + *editing_ + "_"
                  : finding_ && editing_ && !propsFocused_ ? "FIND: " + *editing_ + "_"
                  : item_ < palette.size()                 ? group + ": " + palette[item_].name
                                                           : "";
    }
    if (auto* l = propsText.get()) {
        std::string finding = editing_ && finding_ && propsFocused_ ? "FIND: " + *editing_ + "_\n" : "";
        // Text typed for a search is passed as null here, so it doesn't appear as the focused
        // row's new value.
        l->text = finding + props_.text(stage, editing_ && !finding_ ? &*editing_ : nullptr);
    }
    if (auto* l = noticeText.get()) {
        std::string text = s.notice;
        const auto& problems = s.problems();
        // F8 puts an error in the notice: it is not listed twice.
        for (std::size_t i = 0; i < problems.size() && i < ERRORS_LISTED; ++i)
            if (problems[i].str() != s.notice) text += "\n" + problems[i].str();
        // Counts from the whole list, so 5 problems give "2 more" even if one of the first three
        // was left out as the notice.
        if (problems.size() > ERRORS_LISTED)
            text += fmt::format("\n... {} more (F8 goes to each)", problems.size() - ERRORS_LISTED);
        l->text = text;
    }
}

}  // namespace editor
