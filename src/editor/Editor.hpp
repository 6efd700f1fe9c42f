#pragma once
// The editor scene's controller: reads the editor's keys, changes the stage
// through the stage edit's undoable steps, and keeps the view, the palette,
// the properties and the help panel up to date.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorKeys.hpp"
#include "editor/EditorView.hpp"
#include "editor/FreshOnCopy.hpp"
#include "editor/PropertyPanel.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace editor {

class StageEdit;

class Editor final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Editor>& t);

    /// Every prefab a stage may use, group by group, each with its icon on
    /// the canvas; `groupStarts` is where each of `groupNames` begins.
    std::vector<platform::PrefabRef> palette;
    std::vector<platform::ObjectRef> paletteIcons;
    std::vector<std::string> groupNames;
    std::vector<int32_t> groupStarts;
    /// Marks the chosen icon.
    platform::ObjectRef paletteMark;
    platform::CompRef<platform::TextLabel> statusText, paletteText, propsText, noticeText, helpText;
    platform::ObjectRef helpPanel;
    platform::SpriteRef cursorArt, frameArt, selectArt, gridArt, markerArt, missingArt;

    void start() override;
    void frame() override;

    // What the dump shows of the editor.
    const std::vector<std::size_t>& selected() const { return selected_; }
    std::size_t paletteIndex() const { return item_; }
    /// Stand-ins drawn as the marked placeholder of a prefab that is gone.
    int32_t placeholders() const;

private:
    StageEdit& edit() const;
    void act(Act a);
    void moveCursor();
    /// The mouse on the map: left picks (and drags what it picked, or a
    /// box), right places, middle drags the view, the wheel zooms.
    void mouse();
    /// Whether `at` (reference pixels) lies on a panel rather than the map;
    /// `icon` is set when it lies on a palette icon.
    bool onPanel(platform::Vec2 at, std::optional<std::size_t>& icon) const;
    platform::Vec3 mapPoint(platform::Vec2 at) const;
    void typeValue();
    void refresh();
    void place();
    void pick();
    void boxSelect();
    void carry();
    void leave();
    /// The selection's outline in world units and the point nearest the cursor.
    std::vector<platform::Vec3> outlinePoints(std::size_t& nearest) const;
    /// Moves (`Act::Place`), adds or deletes the point nearest the cursor.
    void editPoint(Act a);
    /// Leaves this stage (autosaved) for `typed`: a scene of that name in any
    /// case, else a new stage under that name.
    void openStage(const std::string& typed);
    void nextError();
    void choose(std::size_t item);
    std::string status() const;
    float step() const;

    platform::ObjectRef edit_;
    FreshOnCopy<std::unique_ptr<EditorView>> view_;
    PropertyPanel props_;
    std::vector<std::size_t> selected_;
    std::size_t item_ = 0;
    std::size_t layer_ = 0;
    std::optional<platform::Vec3> boxFrom_, carryFrom_;
    bool propsFocused_ = false;
    std::optional<std::string> editing_;
    bool finding_ = false;           // what is typed names a palette entry, not a value
    bool opening_ = false;           // what is typed names a stage to open
    bool pickingReference_ = false;  // the focused row waits for an object picked on the map
    bool editingPoints_ = false;     // Enter, I and X work on the selection's outline
    uint64_t shownVersion_ = ~uint64_t(0);
    float frameY_ = 0.f;
    std::size_t errorShown_ = 0;
    double heldFor_ = 0.0;
    bool helpShown_ = false;
    bool draggingSelection_ = false, draggingBox_ = false, draggingView_ = false;
    platform::Vec2 lastMouse_{};
};

}  // namespace editor
