/*
 * Runs the stage editor's screen: each frame it turns typed keys into actions, moves the cursor,
 * and redraws. The stage, cursor, view and undo history belong to a StageEdit on an object of its
 * own, which this component finds or opens in start(). Changes go through that edit, which can
 * refuse them, and the reason appears as a notice. While text is being typed, typeValue() takes
 * the keys and neither actions nor cursor movement run. Leaving or opening another stage removes
 * the edit and clears the reference to it, so code that runs after an action has to check that the
 * edit is still there.
 */
#include "editor/Editor.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "editor/EditorTuning.hpp"
#include "editor/StageEdit.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace editor {

using platform::MenuKey;
using platform::Vec3;

namespace {

/// A held arrow repeats after this long, then every REPEAT_SECONDS.
constexpr double REPEAT_AFTER = 0.3, REPEAT_SECONDS = 0.05;
// Limits the text typed for a value, a search or a stage name, since all three go through
// typeValue().
constexpr std::size_t MAX_VALUE_CHARS = 200;

}  // namespace

void Editor::describe(platform::TypeBuilder<Editor>& t) {
    using Self = Editor;
    t.setting(RS_FIELD(palette))
        .setting(RS_FIELD(paletteIcons))
        .setting(RS_FIELD(groupNames))
        .setting(RS_FIELD(groupStarts))
        .setting(RS_FIELD(paletteMark))
        .setting(RS_FIELD(statusText))
        .setting(RS_FIELD(paletteText))
        .setting(RS_FIELD(propsText))
        .setting(RS_FIELD(noticeText))
        .setting(RS_FIELD(helpText))
        .setting(RS_FIELD(helpPanel))
        .setting(RS_FIELD(cursorArt))
        .setting(RS_FIELD(frameArt))
        .setting(RS_FIELD(selectArt))
        .setting(RS_FIELD(gridArt))
        .setting(RS_FIELD(markerArt))
        .setting(RS_FIELD(missingArt))
        .shows("placeholders", &Self::placeholders);
}

// The view is built in start(), so the count is 0 before that or when no edit could be opened.
int32_t Editor::placeholders() const { return *view_ ? static_cast<int32_t>((*view_)->placeholders()) : 0; }

// The edit object must still exist. frame() checks this before anything here runs, and again after
// each action.
StageEdit& Editor::edit() const { return *edit_.get()->get<StageEdit>(); }

void Editor::start() {
    // An edit may already be waiting, opened from the title or the command line or left from a
    // playtest. Only without one is a new stage begun under a free name.
    StageEdit* s = StageEdit::find(world());
    if (!s) s = StageEdit::open(world(), StageEdit::freeName(world()));
    if (!s) return;
    s->endPlaytest();
    time().setTargetFps(EDITOR_FPS);
    // Holds a reference that can be asked whether the object still exists, which frame() does
    // before it uses the edit.
    edit_ = s->object().ref();
    *view_ =
        std::make_unique<EditorView>(world(), ViewArt{cursorArt, frameArt, selectArt, gridArt, markerArt, missingArt});
    if (auto* help = helpText.get()) help->text = editor::helpText();
    if (auto* panel = helpPanel.get()) panel->setActive(false);
    choose(0);
    refresh();
}

void Editor::frame() {
    // Nothing is left to do when start() found no edit, or once leave() or openStage() has dropped
    // it.
    if (!edit_.get()) return;
    if (editing_) {
        typeValue();
    } else {
        for (Act a : actionsTyped(input().typed())) {
            act(a);
            // An action may have removed the edit or begun a playtest. The remaining actions and
            // the redraw would then work on an edit that is gone or not in use.
            if (!edit_.get() || edit().testing()) return;
        }
        moveCursor();
        mouse();
    }
    refresh();
}

float Editor::step() const { return edit().snap ? SNAP_STEP : FREE_STEP; }

void Editor::moveCursor() {
    int dx = 0, dy = 0;
    bool pressed = false;
    for (auto [key, x, y] :
         {std::tuple{MenuKey::Left, -1, 0}, {MenuKey::Right, 1, 0}, {MenuKey::Up, 0, 1}, {MenuKey::Down, 0, -1}}) {
        // Keys pressed in this frame count as well as held ones. Opposite arrows add up to zero
        // and are treated below as no movement.
        if (!input().held(key) && !input().pressed(key)) continue;
        dx += x;
        dy += y;
        pressed = pressed || input().pressed(key);
    }
    if (dx == 0 && dy == 0) {
        // Letting go restarts the delay, so the next press moves once and then waits again before
        // repeating.
        heldFor_ = 0.0;
        return;
    }
    double before = heldFor_;
    heldFor_ += time().unscaledDelta();
    // The time after the delay is cut into slices, and a repeat happens when a frame enters a new
    // one. Going from 0.34 to 0.36 seconds moves from slice 0 to slice 1 and repeats, while 0.36
    // to 0.38 stays in slice 1. A long frame that skips several slices still repeats only once.
    bool repeat = heldFor_ >= REPEAT_AFTER && std::floor((heldFor_ - REPEAT_AFTER) / REPEAT_SECONDS) !=
                                                  std::floor((before - REPEAT_AFTER) / REPEAT_SECONDS);
    if (!pressed && !repeat) return;
    // With the properties focused the arrows no longer move the cursor. Up and Down change the row
    // and stop at both ends, and only Left and Right change its value.
    if (propsFocused_) {
        if (dy < 0 && props_.focus + 1 < props_.rows().size()) ++props_.focus;
        if (dy > 0 && props_.focus > 0) --props_.focus;
        // A value changes on a fresh press only, so holding the key does not run through values.
        if (dx != 0 && pressed) {
            std::string why = props_.step(edit(), dx, world().assets().list("prefabs", ".json"));
            if (!why.empty()) edit().notice = "REFUSED: " + why;
        }
        return;
    }
    StageEdit& s = edit();
    float st = step();
    s.cursor.x += float(dx) * st;
    s.cursor.y += float(dy) * st;
    // Rounding brings a cursor that was moved freely back onto the grid. With a step of 0.5, 1.3
    // moves to 1.8 and lands on 2.
    if (s.snap) {
        s.cursor.x = std::round(s.cursor.x / st) * st;
        s.cursor.y = std::round(s.cursor.y / st) * st;
    }
    // The view follows the cursor once it comes near an edge.
    float hw = halfWidth(s.zoom) * 0.8f, hh = s.zoom * 0.8f;
    // The view moves only as far as it must to keep the cursor within 80 percent of the half
    // width. With a half width of 10, a view at 0 and a cursor at 9, the range is 1 to 17 and the
    // view goes to 1.
    s.view.x = std::clamp(s.view.x, s.cursor.x - hw, s.cursor.x + hw);
    s.view.y = std::clamp(s.view.y, s.cursor.y - hh, s.cursor.y + hh);
}

// Takes typed keys for three purposes: a stage name when opening_ is set, a search when finding_
// is set, and otherwise a value for the focused property. Enter finishes, Escape gives up, and
// either one ends the capture of the keys.
void Editor::typeValue() {
    static const platform::PhysKey enter = *platform::physKeyFromName("return"),
                                   keypadEnter = *platform::physKeyFromName("keypad_enter"),
                                   escape = *platform::physKeyFromName("escape"),
                                   backspace = *platform::physKeyFromName("backspace");
    StageEdit& s = edit();
    for (platform::PhysKey k : input().typed()) {
        if ((k == enter || k == keypadEnter) && opening_) {
            opening_ = false;
            // The name is copied and the typing state closed first, because openStage() may remove
            // the edit. The return that follows keeps the loop from using it again.
            std::string name = *editing_;
            editing_.reset();
            input().endCapture();
            openStage(name);
            return;
        } else if ((k == enter || k == keypadEnter) && finding_) {
            // A space stands for '_', which a key without shift cannot type.
            std::string start = *editing_;
            std::replace(start.begin(), start.end(), ' ', '_');
            if (propsFocused_) {
                // In the properties it finds a row by the start of its setting's name.
                if (auto row = props_.startingWith(start))
                    props_.focus = *row;
                else
                    s.notice = "NO SETTING \"" + *editing_ + "\" HERE";
            } else {
                // The first palette entry whose name begins with the text wins, so an empty text
                // finds the first entry.
                auto it = std::find_if(palette.begin(), palette.end(),
                                       [&](const platform::PrefabRef& p) { return p.name.rfind(start, 0) == 0; });
                if (it != palette.end())
                    choose(static_cast<std::size_t>(it - palette.begin()));
                else
                    s.notice = "NO \"" + *editing_ + "\" IN THE PALETTE";
            }
            editing_.reset();
        } else if (k == enter || k == keypadEnter) {
            std::string why = props_.commit(s, *editing_);
            // The focus is checked along with the result, because the notice below reads the
            // focused row.
            if (!why.empty() || props_.focus >= props_.rows().size()) {
                s.notice = "REFUSED: " + why;
            } else {
                const auto& row = props_.rows()[props_.focus];
                s.notice = "SET " + row.type->name + "." + row.setting;
            }
            editing_.reset();
        } else if (k == escape) {
            editing_.reset();
            // Enter tests opening_ first, so leaving it set would make the next value or search be
            // taken for a stage name.
            opening_ = false;
        } else if (k == backspace) {
            // pop_back on an empty string is undefined, so Backspace does nothing there.
            if (!editing_->empty()) editing_->pop_back();
        } else if (k >= ' ' && k < 0x7f && editing_->size() < MAX_VALUE_CHARS) {
            *editing_ += static_cast<char>(k);
        }
        // An empty editing_ means that the typing is over. Keys left from this frame are dropped
        // and do not reach the actions.
        if (!editing_) {
            input().endCapture();
            return;
        }
    }
}

void Editor::act(Act a) {
    StageEdit& s = edit();
    const json& stage = s.stage();
    // While an outline is being edited these three actions work on its points, and all others keep
    // their usual meaning.
    if (editingPoints_ && (a == Act::Place || a == Act::InsertPoint || a == Act::Delete)) return editPoint(a);
    switch (a) {
        case Act::Place:
            // A setting that refers to another object is not typed. Focus goes back to the stage
            // so the user can move to the object and pick it.
            if (propsFocused_ && props_.refersToObject()) {
                // The arrows move the cursor again until SPACE picks.
                propsFocused_ = false;
                pickingReference_ = true;
            } else if (propsFocused_) {
                if (props_.rows().empty()) break;
                editing_ = std::string();
                finding_ = false;
                // The matching endCapture() is in typeValue(), which runs from the next frame on
                // because editing_ is now set.
                input().capture();
            } else if (carryFrom_) {
                carry();
            } else {
                place();
            }
            break;
        case Act::Pick:
            if (pickingReference_) {
                pickingReference_ = false;
                propsFocused_ = true;
                auto hit = (*view_)->pick(stage, s.cursor, s.hidden, s.locked);
                std::string why = hit ? props_.refer(s, *hit) : "nothing under the cursor";
                s.notice = why.empty() && props_.focus < props_.rows().size()
                               ? "SET " + props_.rows()[props_.focus].setting
                               : "REFUSED: " + why;
            } else {
                pick();
            }
            break;
        case Act::BoxSelect: boxSelect(); break;
        case Act::Carry: carry(); break;
        case Act::Duplicate: {
            if (selected_.empty()) break;
            // The count is taken before the step, since the copies are expected at the end of the
            // list. With 10 objects and 2 selected, the new selection is 10 and 11.
            std::size_t first = objectsOf(stage).size();
            if (s.apply(duplicateStep(stage, selected_, {2 * step(), 0.f, 0.f}))) {
                std::size_t n = selected_.size();
                selected_.clear();
                for (std::size_t i = 0; i < n; ++i) selected_.push_back(first + i);
                s.notice = fmt::format("DUPLICATED {}", n);
            }
            break;
        }
        case Act::Delete:
            // The selection is cleared only when the step is accepted, and its size is still
            // needed for the notice. A carry in progress ends because its objects are gone.
            if (!selected_.empty() && s.apply(removeStep(stage, selected_))) {
                s.notice = fmt::format("DELETED {}", selected_.size());
                selected_.clear();
                carryFrom_.reset();
            }
            break;
        case Act::Undo: s.notice = s.undo() ? "UNDONE" : "NOTHING TO UNDO"; break;
        case Act::Redo: s.notice = s.redo() ? "REDONE" : "NOTHING TO REDO"; break;
        case Act::NextItem: choose(palette.empty() ? 0 : (item_ + 1) % palette.size()); break;
        // Adding the size before subtracting keeps the unsigned index from wrapping, so the first
        // item leads to the last.
        case Act::PrevItem: choose(palette.empty() ? 0 : (item_ + palette.size() - 1) % palette.size()); break;
        case Act::NextGroup: {
            std::size_t next = 0;
            // Takes the first start beyond the current item, which relies on groupStarts being in
            // rising order. With starts 0, 5 and 12, item 6 goes to 12, and item 13 finds none and
            // returns to 0.
            for (int32_t g : groupStarts)
                if (g > 0 && static_cast<std::size_t>(g) > item_) {
                    next = static_cast<std::size_t>(g);
                    break;
                }
            choose(next < palette.size() ? next : 0);
            break;
        }
        case Act::FindItem:
            editing_ = std::string();
            finding_ = true;
            input().capture();
            break;
        case Act::Open:
            editing_ = std::string();
            finding_ = false;
            opening_ = true;
            input().capture();
            break;
        case Act::Grid: s.grid = !s.grid; break;
        case Act::Snap: s.snap = !s.snap; break;
        // The zoom value is the half height of the view, so a smaller number means closer.
        case Act::ZoomIn: s.zoom = std::max(MIN_ZOOM, s.zoom / ZOOM_FACTOR); break;
        case Act::ZoomOut: s.zoom = std::min(MAX_ZOOM, s.zoom * ZOOM_FACTOR); break;
        case Act::PanLeft:
        case Act::PanRight: {
            // Two half widths are one full screen. The cursor moves by the same amount and so
            // stays at the same place on the screen.
            float by = (a == Act::PanLeft ? -2.f : 2.f) * halfWidth(s.zoom);
            s.view.x += by;
            s.cursor.x += by;
            break;
        }
        case Act::Layer: layer_ = (layer_ + 1) % LAYER_COUNT; break;
        case Act::HideLayer:
        case Act::LockLayer: {
            auto& flags = a == Act::HideLayer ? s.hidden : s.locked;
            flags[layer_] = !flags[layer_];
            (*view_)->showLayers(stage, s.hidden);
            // What can no longer be picked is no longer selected.
            const json& objects = objectsOf(stage);
            // The indices still fit the objects here, because hiding or locking a layer does not
            // change the stage.
            std::erase_if(selected_, [&](std::size_t i) {
                auto l = static_cast<std::size_t>(layerOf(objects[i]));
                return s.hidden[l] || s.locked[l];
            });
            break;
        }
        case Act::Properties:
            if (selected_.size() == 1)
                propsFocused_ = !propsFocused_;
            else
                s.notice = "PROPERTIES: select one object first (SPACE)";
            break;
        case Act::Points:
            if (selected_.size() == 1 && props_.outline())
                editingPoints_ = !editingPoints_;
            else
                s.notice = "POINTS: select one object with an outline (a rock spire)";
            break;
        // Adding a point has a meaning only in outline editing, which is handled before the
        // switch.
        case Act::InsertPoint: break;
        case Act::PlayFromStart: s.playtest(nullptr); break;
        case Act::PlayFromCursor: s.playtest(&s.cursor); break;
        case Act::Save:
            s.save();
            // Saving may change the list of problems, so stepping through them starts again at the
            // first.
            errorShown_ = 0;
            break;
        case Act::NextError: nextError(); break;
        case Act::Help:
            helpShown_ = !helpShown_;
            if (auto* panel = helpPanel.get()) panel->setActive(helpShown_);
            break;
        case Act::Back:
            // Back ends one mode for each press, in the order tested here, and leaves the editor
            // only when no mode, help panel or selection remains.
            if (pickingReference_) {
                pickingReference_ = false;
                propsFocused_ = true;
            } else if (editingPoints_) {
                editingPoints_ = false;
            } else if (boxFrom_)
                boxFrom_.reset();
            else if (carryFrom_) {
                // The carry is given up without a step, and the zero offset draws the objects at
                // their own places again.
                carryFrom_.reset();
                (*view_)->offset(stage, selected_, {});
            } else if (propsFocused_)
                propsFocused_ = false;
            else if (helpShown_)
                act(Act::Help);
            else if (!selected_.empty())
                selected_.clear();
            else
                leave();
            break;
        case Act::Count: break;
    }
}

void Editor::place() {
    if (palette.empty()) return;
    StageEdit& s = edit();
    const platform::PrefabRef& p = palette[item_];
    if (s.apply(placeStep(s.stage(), p.name, s.cursor))) {
        // The new object is the last in the list. If the step is refused, the old selection and
        // notice stay as they are.
        selected_ = {objectsOf(s.stage()).size() - 1};
        s.notice = "PLACED " + p.name;
    }
}

void Editor::pick() {
    StageEdit& s = edit();
    auto hit = (*view_)->pick(s.stage(), s.cursor, s.hidden, s.locked);
    selected_.clear();
    if (hit) selected_.push_back(*hit);
    propsFocused_ = false;
    // The hit may be empty, and it is passed on so that the properties follow the selection in
    // that case too.
    props_.show(world(), s.stage(), hit);
}

void Editor::boxSelect() {
    StageEdit& s = edit();
    // The first press marks one corner and the second selects what lies between it and the cursor.
    if (!boxFrom_) {
        boxFrom_ = s.cursor;
        return;
    }
    selected_ = (*view_)->pickBox(s.stage(), *boxFrom_, s.cursor, s.hidden, s.locked);
    boxFrom_.reset();
    s.notice = fmt::format("{} SELECTED", selected_.size());
}

void Editor::carry() {
    StageEdit& s = edit();
    // The first call only remembers where the cursor is, and the second moves the selection by the
    // distance travelled since then.
    if (!carryFrom_) {
        if (selected_.empty())
            s.notice = "CARRY: select something first";
        else
            carryFrom_ = s.cursor;
        return;
    }
    Vec3 by = s.cursor - *carryFrom_;
    carryFrom_.reset();
    // A carry that ends where it began applies no step, so only the drawn offset has to be put
    // back.
    if (by.x != 0.f || by.y != 0.f)
        s.apply(moveStep(s.stage(), selected_, by));
    else
        (*view_)->offset(s.stage(), selected_, {});
}

void Editor::leave() {
    StageEdit& s = edit();
    // The autosave has to come before the removal, because the edit is reached through the object
    // being removed.
    s.autosave();
    world().remove(s.object());
    edit_ = {};
    world().loadScene(TITLE_SCENE);
}

// Returns the outline of the one selected object in stage coordinates and sets nearest to the
// index of the point closest to the cursor. Without an outline or a single selection the result is
// empty and nearest is 0, so callers must check before using it as an index.
std::vector<Vec3> Editor::outlinePoints(std::size_t& nearest) const {
    nearest = 0;
    auto local = props_.outline();
    if (!local || selected_.size() != 1) return {};
    const StageEdit& s = edit();
    Vec3 at = positionOf(objectsOf(s.stage())[selected_[0]]);
    std::vector<Vec3> out;
    float best = 1e30f;
    for (const Vec3& p : *local) {
        Vec3 w{at.x + p.x, at.y + p.y, 0.f};
        // The squared distance is enough to find the smallest, so no root is taken.
        float d = (w.x - s.cursor.x) * (w.x - s.cursor.x) + (w.y - s.cursor.y) * (w.y - s.cursor.y);
        if (d < best) {
            best = d;
            // The point is not in the list yet, so the current size is its index.
            nearest = out.size();
        }
        out.push_back(w);
    }
    return out;
}

void Editor::editPoint(Act a) {
    StageEdit& s = edit();
    auto local = props_.outline();
    if (!local || local->empty() || selected_.size() != 1) {
        // An undo or a new selection can take the outline away, and then the mode ends without a
        // change.
        editingPoints_ = false;
        return;
    }
    std::size_t n = 0;
    // Only the index is wanted here, and the check above makes sure that it names a point.
    outlinePoints(n);
    Vec3 at = positionOf(objectsOf(s.stage())[selected_[0]]);
    // Outline points are relative to their object. With the object at (10, 4) and the cursor at
    // (12, 5), the point becomes (2, 1).
    Vec3 here{s.cursor.x - at.x, s.cursor.y - at.y, 0.f};
    std::vector<Vec3> points = *local;
    const char* done = "POINT MOVED";
    if (a == Act::Place) {
        points[n] = here;
    } else if (a == Act::InsertPoint) {
        // The new point goes right after the nearest one, so with n = 2 it gets index 3.
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(n + 1), here);
        done = "POINT ADDED";
    } else {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(n));
        done = "POINT DELETED";
    }
    // The outline is refused as the loader refuses it: no change is made.
    std::string why = props_.setOutline(s, points);
    s.notice = why.empty() ? done : "REFUSED: " + why;
}

void Editor::openStage(const std::string& typed) {
    std::string name = typed;
    std::replace(name.begin(), name.end(), ' ', '_');
    // Names are compared without regard to case, so "my cave" opens an existing "My_Cave" instead
    // of starting a second stage. The casts are needed because tolower is undefined for negative
    // char values.
    auto same = [&](const std::string& scene) {
        return scene.size() == name.size() && std::equal(scene.begin(), scene.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const std::string& scene : world().assets().list("scenes", ".json"))
        if (same(scene)) name = scene;
    // The name is checked before the current edit is touched, so a refused one leaves the user
    // where they were. The editor's own scene is not a stage and is refused too.
    if (!platform::Assets::isPlainName(name) || name == EDITOR_SCENE) {
        edit().notice = "\"" + typed + "\" cannot be a stage's name";
        return;
    }
    // The editor comes in afresh on the new edit; this one goes at the frame's end.
    StageEdit& s = edit();
    s.autosave();
    world().remove(s.object());
    edit_ = {};
    // The new edit is opened after the old one is removed and before the scene loads, so that the
    // next start() finds it.
    StageEdit::open(world(), name);
    world().loadScene(EDITOR_SCENE);
}

void Editor::nextError() {
    StageEdit& s = edit();
    const auto& problems = s.problems();
    if (problems.empty()) {
        s.notice = "NO ERRORS";
        return;
    }
    // The counter keeps rising and the remainder wraps it, so three problems are shown as 0, 1, 2
    // and then 0 again.
    const platform::LoadError& e = problems[errorShown_++ % problems.size()];
    s.notice = e.str();
    auto index = objectOfPath(e.path);
    // A problem that names no object, or one no longer in the stage, is shown as a notice without
    // moving the view.
    if (!index || *index >= objectsOf(s.stage()).size()) return;
    s.cursor = positionOf(objectsOf(s.stage())[*index]);
    s.cursor.z = 0.f;
    s.view = s.cursor;
    selected_ = {*index};
    props_.show(world(), s.stage(), *index);
}

void Editor::choose(std::size_t item) {
    // The item is set even when the mark or the icon is absent, since place() uses the index and
    // not the mark.
    item_ = item;
    auto* mark = paletteMark.get();
    auto* icon = item < paletteIcons.size() ? paletteIcons[item].get() : nullptr;
    if (!mark || !icon) return;
    auto* to = mark->get<platform::RectTransform>();
    auto* from = icon->get<platform::RectTransform>();
    if (to && from) {
        // The mark takes over the anchor and offset of the icon, so it sits on it wherever the
        // scene has put it.
        to->anchor = from->anchor;
        to->offset = from->offset;
    }
}

}  // namespace editor
