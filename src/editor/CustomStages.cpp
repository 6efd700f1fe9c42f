/*
 * Lets the player step through the custom stages found among the assets and play or edit the
 * chosen one. start() collects the names, and next() and previous() move an index round the list
 * and redraw the caption through show(). Every button does nothing while the list is empty, which
 * keeps the index from being used on it.
 */
#include "editor/CustomStages.hpp"

#include "editor/StageEdit.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"

namespace editor {

void CustomStages::describe(platform::TypeBuilder<CustomStages>& t) {
    using Self = CustomStages;
    t.setting(RS_FIELD(caption))
        .setting(RS_FIELD(SFX_PressedButton))
        .op(RS_OP(playChosen))
        .op(RS_OP(next))
        .op(RS_OP(previous))
        .op(RS_OP(editChosen))
        .shows("stages", &Self::stages)
        .shows("chosen", &Self::chosen);
}

const std::string& CustomStages::chosen() const {
    // The result is a reference, so an empty list needs a string that outlives the call.
    static const std::string none;
    return stages_.empty() ? none : stages_[chosen_];
}

void CustomStages::start() {
    const platform::Assets& assets = world().assets();
    stages_.clear();
    for (const std::string& name : assets.list("scenes", ".json"))
        if (assets.isCustomStage(name)) stages_.push_back(name);
    show();
}

void CustomStages::show() {
    auto* label = caption.get();
    if (!label) return;
    if (stages_.empty()) {
        label->text = "MY STAGES: none\nyet; EDITOR\nmakes one";
        return;
    }
    std::string proof = savedProof(world().assets(), stages_[chosen_]);
    // A verdict is long: "CLEARED BY THE PILOT in 1:42" goes on a line of its own.
    auto split = proof.find(" in ");
    if (split != std::string::npos) proof.replace(split, 1, "\n");
    // The index counts from 0 and the caption from 1, so the first of three stages reads "MY
    // STAGES 1/3".
    label->text = "MY STAGES " + std::to_string(chosen_ + 1) + "/" + std::to_string(stages_.size()) + "\n" +
                  stages_[chosen_] + "\n" + (proof.empty() ? "UNPROVEN" : proof);
}

void CustomStages::playChosen() {
    if (stages_.empty()) return;
    world().spawnInPlace(SFX_PressedButton);
    world().loadScene(stages_[chosen_]);
}

void CustomStages::editChosen() {
    // When the edit cannot be opened, the title stays as it is, without a sound or a scene change.
    if (stages_.empty() || !StageEdit::open(world(), stages_[chosen_])) return;
    world().spawnInPlace(SFX_PressedButton);
    world().loadScene(EDITOR_SCENE);
}

void CustomStages::next() {
    if (stages_.empty()) return;
    chosen_ = (chosen_ + 1) % stages_.size();
    show();
}

void CustomStages::previous() {
    if (stages_.empty()) return;
    // Adding the size first keeps the unsigned index from going below zero: with three stages, 0
    // becomes (0 + 3 - 1) % 3 = 2.
    chosen_ = (chosen_ + stages_.size() - 1) % stages_.size();
    show();
}

}  // namespace editor
