/*
 * Holds one stage as JSON while the editor is open and keeps it recoverable, checked and testable.
 * Loading fills the stage from a file, a copy or the template; after that, edits pass through the
 * undo log and raise a version counter, which the autosave compares with the version it last
 * wrote. Saving and playtesting both run the scene check first and stop on any error. A successful
 * save starts a separate pilot process, and the frame step polls it and stores its verdict beside
 * the stage.
 */
#include "editor/StageEdit.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/Files.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/core/Journal.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/JsonRead.hpp"

namespace editor {

namespace fs = std::filesystem;
using platform::LoadErrors;

namespace {

/// What a new stage starts from.
constexpr const char* TEMPLATE_STAGE = "Stage01";

std::string minutes(double seconds) {
    int s = static_cast<int>(std::lround(seconds));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

// Without a readable time for a the answer is false; if only b's time cannot be read, a counts as
// newer. Equal times give false.
bool newer(const fs::path& a, const fs::path& b) {
    std::error_code ec1, ec2;
    auto ta = fs::last_write_time(a, ec1), tb = fs::last_write_time(b, ec2);
    return !ec1 && (ec2 || ta > tb);
}

}  // namespace

// The name is checked before it becomes part of a path. A missing or unreadable verdict file gives
// an empty string and its errors are dropped, because a stage that was never flown is an ordinary
// case.
std::string savedProof(const platform::Assets& assets, const std::string& name) {
    if (!assets.stageFolder() || !platform::Assets::isPlainName(name)) return {};
    json proof;
    LoadErrors ignored;
    if (!platform::readJsonFile(*assets.stageFolder() / (name + ".proof.json"), name, proof, ignored) ||
        !proof.is_object())
        return {};
    auto it = proof.find("proof");
    return it != proof.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void StageEdit::describe(platform::TypeBuilder<StageEdit>& t) {
    using Self = StageEdit;
    t.shows("stage", &Self::name)
        .shows("proof", &Self::proof)
        .shows("notice", &Self::notice)
        .shows("problems", &Self::problemLines)
        .shows("testing", &Self::testing)
        .shows(RS_FIELD(cursor));
}

StageEdit* StageEdit::find(platform::World& world) {
    platform::SceneObject* o = world.findWithTag(EDIT_TAG);
    return o ? o->get<StageEdit>() : nullptr;
}

StageEdit* StageEdit::open(platform::World& world, const std::string& name) {
    platform::LoadErrors errors;
    platform::PrefabRef prefab{EDIT_PREFAB, world.prefab(EDIT_PREFAB, errors)};
    platform::SceneObject* o = prefab ? world.spawnInPlace(prefab) : nullptr;
    StageEdit* s = o ? o->get<StageEdit>() : nullptr;
    if (!s) {
        world.services().journal.error(
            "The stage editor cannot open: " +
            (errors.empty() ? std::string("no StageEdit in its prefab") : platform::describe(errors)));
        return nullptr;
    }
    s->load(platform::Assets::isPlainName(name) ? name : freeName(world));
    return s;
}

// Returns the first gap: with MyStage1 and MyStage3 taken it gives MyStage2. Nothing is reserved,
// so until a stage file exists under that name a second call returns the same one.
std::string StageEdit::freeName(const platform::World& world) {
    for (int n = 1;; ++n) {
        std::string name = "MyStage" + std::to_string(n);
        if (!world.assets().find("scenes", name, ".json")) return name;
    }
}

fs::path StageEdit::stageFolder() const {
    const auto& folder = world().assets().stageFolder();
    return folder ? *folder : fs::path("stages");
}

std::string StageEdit::shownFile() const { return "stages/" + name_ + ".json"; }

fs::path StageEdit::recoveryFile() const { return stageFolder() / (name_ + ".recovery.json"); }

void StageEdit::load(const std::string& wanted) {
    const platform::Assets& assets = world().assets();
    name_ = wanted;
    LoadErrors errors;
    auto file = assets.find("scenes", wanted, ".json");
    if (file && assets.isCustomStage(wanted)) {
        if (!platform::readJsonFile(*file, shownFile(), stage_, errors)) {
            // The broken file stays as it is: the work goes under another name.
            problems_ = errors;
            name_ = freeName(world());
            notice = "stages/" + wanted + ".json does not read; this is a new stage, " + name_;
            // Emptying file leads into the template branch below, whatever the failed read left in
            // stage_.
            file.reset();
        } else if (fs::exists(recoveryFile()) && newer(recoveryFile(), *file)) {
            LoadErrors ignored;
            if (platform::readJsonFile(recoveryFile(), shownFile(), stage_, ignored))
                notice = "RECOVERED FROM THE AUTOSAVE";
        }
    } else if (file) {
        platform::readJsonFile(*file, assets.display(*file), stage_, errors);
        std::string base = wanted + "-copy";
        name_ = base;
        // The first copy has no number and counting starts at 2: Stage01-copy, then Stage01-copy2,
        // Stage01-copy3.
        for (int n = 2; assets.find("scenes", name_, ".json"); ++n) name_ = base + std::to_string(n);
        makeOwn(stage_, name_, TITLE_SCENE);
        notice = "A COPY OF " + wanted + ": " + name_;
    }
    // Reached for a name without a file, for a custom stage that did not read, and when reading
    // left the stage null.
    if (!file || stage_.is_null()) {
        json from;
        if (auto t = assets.find("scenes", TEMPLATE_STAGE, ".json"))
            platform::readJsonFile(*t, TEMPLATE_STAGE, from, errors);
        stage_ = templateOf(from);
        makeOwn(stage_, name_, TITLE_SCENE);
        if (notice.empty()) notice = "A NEW STAGE: " + name_;
        LoadErrors ignored;
        // A stage that was autosaved but never saved has only its recovery file, so there is no
        // other file time to compare with here.
        if (fs::exists(recoveryFile()) && platform::readJsonFile(recoveryFile(), shownFile(), stage_, ignored))
            notice = "RECOVERED FROM THE AUTOSAVE";
    }
    // Read errors from above are kept, since a check of the replacement stage would hide why the
    // wanted one did not open.
    if (problems_.empty()) problems_ = world().checkSceneJson(stage_, shownFile());
    // The cursor and view start at the craft's spawn object; without a spawn id, or an object
    // carrying it, they keep their values.
    const std::string spawn = spawnId(stage_);
    for (const json& desc : objectsOf(stage_))
        if (!spawn.empty() && desc.is_object() && desc.value("id", "") == spawn) cursor = view = positionOf(desc);
    view.z = cursor.z = 0.f;
    // Counts the first autosave interval from the opening, not from zero on the clock.
    lastAutosave_ = time().clock();
}

std::vector<std::string> StageEdit::problemLines() const {
    std::vector<std::string> out;
    for (const auto& e : problems_) out.push_back(e.str());
    return out;
}

// An empty or refused step leaves the version alone, so it never causes an autosave.
bool StageEdit::apply(Step step) {
    if (step.empty() || !log_.apply(stage_, std::move(step))) return false;
    ++version_;
    return true;
}

// The version goes up on an undo too, never back: undoing after an autosave at version 5 gives 6,
// so the next autosave writes the undone state.
bool StageEdit::undo() {
    if (!log_.undo(stage_)) return false;
    ++version_;
    return true;
}

bool StageEdit::redo() {
    if (!log_.redo(stage_)) return false;
    ++version_;
    return true;
}

// The returned list holds only the errors of the check; a failed write is told through notice
// alone.
LoadErrors StageEdit::save() {
    problems_ = world().checkSceneJson(stage_, shownFile());
    if (!problems_.empty()) {
        notice =
            fmt::format("NOT SAVED: {} error{} (F8 goes to each)", problems_.size(), problems_.size() == 1 ? "" : "s");
        return problems_;
    }
    std::error_code ec;
    fs::create_directories(stageFolder(), ec);
    std::string why;
    if (!platform::writeFileAtomically(stageFolder() / (name_ + ".json"), stage_.dump(1) + "\n", why)) {
        notice = "NOT SAVED: " + (stageFolder() / (name_ + ".json")).string() + ": " + why;
        return problems_;
    }
    // Marking this version as autosaved keeps the next autosave from writing again the recovery
    // file removed below, which goes only once the stage itself is written.
    saved_ = autosaved_ = version_;
    fs::remove(recoveryFile(), ec);
    notice = "SAVED " + shownFile();
    startProof();
    return problems_;
}

// Any earlier flight is stopped before its folder is removed, so the verdict belongs to the newest
// save.
void StageEdit::startProof() {
    pilot_->stop();
    std::error_code ec;
    if (!proofDir_.empty()) fs::remove_all(proofDir_, ec);
    std::string dir = (fs::temp_directory_path(ec) / "rotorstorm-proof-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, which is why dir is a string
    // of its own with writable data.
    if (!::mkdtemp(dir.data())) {
        proof_ = "UNPROVEN: no room for the pilot's flight";
        return;
    }
    proofDir_ = dir;
    fs::create_directories(proofDir_ / "stages", ec);
    // The pilot flies a private copy, so a later save cannot change the stage under it.
    fs::copy_file(stageFolder() / (name_ + ".json"), proofDir_ / "stages" / (name_ + ".json"), ec);
    std::string why;
    std::vector<std::string> args{
        "--prove", (proofDir_ / "result.json").string(), "--data-dir", proofDir_.string(), "--scene", name_};
    if (!pilot_->start(platform::ownExecutable(), args, proofDir_ / "pilot.log", why)) {
        proof_ = "UNPROVEN: the pilot could not start (" + why + ")";
        return;
    }
    proof_ = "PILOT FLYING...";
}

// Called each frame and returns at once until the poll has something to report. The status value
// itself is not examined: result.json decides the verdict, and "cleared" is looked at before
// "diedAt".
void StageEdit::readProof() {
    auto status = pilot_->poll();
    if (!status) return;
    json result;
    LoadErrors errors;
    if (!platform::readJsonFile(proofDir_ / "result.json", "result.json", result, errors) || !result.is_object()) {
        proof_ = "UNPROVEN: the pilot's flight ended without a result";
    } else if (result.value("cleared", false)) {
        proof_ = "CLEARED BY THE PILOT in " + minutes(result.value("seconds", 0.0));
    } else if (result.contains("diedAt") && result["diedAt"].is_array() && result["diedAt"].size() == 2) {
        proof_ = fmt::format("UNPROVEN: the pilot died at x {:.1f}, y {:.1f}", result["diedAt"][0].get<double>(),
                             result["diedAt"][1].get<double>());
    } else {
        proof_ = fmt::format("UNPROVEN: the pilot got no further than x {:.1f}", result.value("reachedX", 0.0));
    }
    // The flight's folder goes first: a kill between the two leaves nothing behind but the verdict.
    std::error_code ec;
    fs::remove_all(proofDir_, ec);
    // An empty path tells startProof and onDestroy that there is no flight folder left to remove.
    proofDir_.clear();
    std::string why;
    if (!platform::writeFileAtomically(stageFolder() / (name_ + ".proof.json"), json{{"proof", proof_}}.dump() + "\n",
                                       why))
        std::fprintf(stderr, "%s: the pilot's verdict was not kept: %s\n", name_.c_str(), why.c_str());
}

// autosaved_ moves only after a successful write, so a failed one is tried again at the next
// interval.
void StageEdit::autosave() {
    if (version_ == autosaved_) return;
    std::error_code ec;
    fs::create_directories(stageFolder(), ec);
    std::string why;
    if (platform::writeFileAtomically(recoveryFile(), stage_.dump(1) + "\n", why)) autosaved_ = version_;
}

void StageEdit::frame() {
    readProof();
    if (time().clock() - lastAutosave_ >= AUTOSAVE_SECONDS) {
        lastAutosave_ = time().clock();
        autosave();
    }
    // Esc, or a pad's Start, ends a playtest.
    static const platform::PhysKey escape = *platform::physKeyFromName("escape"),
                                   start = *platform::physKeyFromName("pad:start");
    // The verdict and the autosave above go on during a playtest; only the keys below depend on
    // one.
    if (!testing_) return;
    for (platform::PhysKey k : input().typed())
        if (k == escape || k == start) world().loadScene(EDITOR_SCENE);
}

// Plays the stage from memory, so unsaved changes are included and the stage file is not touched.
void StageEdit::playtest(const platform::Vec3* from) {
    problems_ = world().checkSceneJson(stage_, shownFile());
    if (!problems_.empty()) {
        notice = fmt::format("CANNOT PLAY: {} error{} (F8 goes to each)", problems_.size(),
                             problems_.size() == 1 ? "" : "s");
        return;
    }
    // Must be listed before the test scene loads: endPlaytest removes the persistent objects that
    // are not in this list.
    keptBeforeTest_.clear();
    for (platform::SceneObject* o : world().objects())
        if (o->persistent()) keptBeforeTest_.push_back(o->ref());
    testing_ = true;
    world().loadSceneData(from ? playFrom(stage_, *from) : stage_, name_, shownFile());
}

void StageEdit::endPlaytest() {
    if (!testing_) return;
    testing_ = false;
    for (platform::SceneObject* o : world().objects()) {
        // Only persistent objects without a parent are judged here; children are passed over.
        if (!o->persistent() || o->parent()) continue;
        bool kept = false;
        for (auto& r : keptBeforeTest_) kept = kept || r.get() == o;
        if (!kept) world().remove(*o);
    }
    keptBeforeTest_.clear();
}

// Unsaved changes are written first, then the pilot is stopped before the folder it works in is
// removed.
void StageEdit::onDestroy() {
    autosave();
    pilot_->stop();
    std::error_code ec;
    if (!proofDir_.empty()) fs::remove_all(proofDir_, ec);
}

}  // namespace editor
