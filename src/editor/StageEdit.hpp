#pragma once
// The stage being edited, for as long as the editor is open: it outlives the
// scene loads of a playtest. It holds the stage as data with its undo log,
// where the view was, the autosave, the pilot's proof of the last save, and
// the playtest's way back.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/FreshOnCopy.hpp"
#include "editor/StageData.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/scene/EditLog.hpp"
#include "platform/services/ChildProcess.hpp"

namespace platform {
class Assets;
}  // namespace platform

namespace editor {

/// The tag of the object that holds the stage being edited, and its template.
inline constexpr const char* EDIT_TAG = "StageEdit";
inline constexpr const char* EDIT_PREFAB = "stage_edit";
/// The scene of the editor itself, and the title a clear of a custom stage leads to.
inline constexpr const char* EDITOR_SCENE = "Editor";
inline constexpr const char* TITLE_SCENE = "Tite_New";
/// Undo steps kept.
inline constexpr std::size_t UNDO_STEPS = 1000;
/// Game seconds between autosaves of unsaved changes.
inline constexpr double AUTOSAVE_SECONDS = 60.0;

/// The pilot's verdict on the last save of the player's stage `name`, as the
/// editor showed it ("CLEARED BY THE PILOT in 1:42", "UNPROVEN: ..."); empty
/// when the pilot has not flown it.
std::string savedProof(const platform::Assets& assets, const std::string& name);

class StageEdit final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<StageEdit>& t);

    /// The stage being edited in this run, or nullptr.
    static StageEdit* find(platform::World& world);
    /// Opens `name`: the player's stage of that name (its autosave when that is
    /// newer), a copy of a shipped stage, or a new stage from the template.
    /// nullptr (the reason in the journal) when its prefab does not load.
    static StageEdit* open(platform::World& world, const std::string& name);
    /// A name no stage has yet: "MyStage1", "MyStage2", ...
    static std::string freeName(const platform::World& world);

    void frame() override;
    void onDestroy() override;

    const std::string& name() const { return name_; }
    /// "stages/<name>.json", for messages.
    std::string shownFile() const;
    const json& stage() const { return stage_; }
    /// Changes so far; every change, undo and redo counts one.
    uint64_t version() const { return version_; }

    /// Makes `step` (undoable); false when it changed nothing.
    bool apply(Step step);
    bool undo();
    bool redo();
    std::size_t undoable() const { return log_.undoable(); }
    std::size_t redoable() const { return log_.redoable(); }

    /// Checks the stage as a load would; writes it into the stages folder
    /// when it has no errors and sends the pilot to fly it. The errors, if any.
    platform::LoadErrors save();
    /// The errors found when opening or saving, listed for the player.
    const platform::LoadErrors& problems() const { return problems_; }
    /// The same, a line each.
    std::vector<std::string> problemLines() const;
    /// What the pilot made of the last save: "PILOT FLYING...", "CLEARED BY
    /// THE PILOT in 1:42", "UNPROVEN: ..."; empty before a save.
    const std::string& proof() const { return proof_; }
    /// A line for the player about the last thing that happened.
    std::string notice;

    /// Writes the recovery file now if anything changed since the last one.
    void autosave();
    std::filesystem::path recoveryFile() const;

    /// Replaces the editor with the stage, the craft at `from` (nothing: the
    /// stage's own start); Escape comes back.
    void playtest(const platform::Vec3* from);
    bool testing() const { return testing_; }
    /// The editor scene is back after a playtest: whatever the test left
    /// behind that outlives scenes goes.
    void endPlaytest();

    // Where the view was, so the editor comes back as it was left.
    platform::Vec3 cursor{0.f, 0.f, 0.f};
    platform::Vec3 view{0.f, 0.f, 0.f};
    float zoom = 7.f;
    bool grid = true, snap = true;
    std::vector<bool> hidden = std::vector<bool>(LAYER_COUNT, false);
    std::vector<bool> locked = std::vector<bool>(LAYER_COUNT, false);

private:
    void load(const std::string& name);
    void startProof();
    void readProof();
    std::filesystem::path stageFolder() const;

    std::string name_;
    json stage_;
    platform::EditLog log_{UNDO_STEPS};
    uint64_t version_ = 0, autosaved_ = 0, saved_ = 0;
    double lastAutosave_ = 0.0;
    platform::LoadErrors problems_;
    std::string proof_;
    FreshOnCopy<platform::ChildProcess> pilot_;
    std::filesystem::path proofDir_;
    bool testing_ = false;
    std::vector<platform::ObjectRef> keptBeforeTest_;
};

}  // namespace editor
