#pragma once
// The player's own stages on the title: one chosen at a time, shown with the
// pilot's verdict on its last save, played by the same rules as the shipped
// stages (its own score board comes with the stage's data).
#include <string>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace editor {

class CustomStages final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<CustomStages>& t);

    /// Shows the chosen stage and its verdict.
    platform::CompRef<platform::TextLabel> caption;
    platform::PrefabRef SFX_PressedButton;

    void start() override;
    /// The buttons: play the chosen stage, choose the next or the previous one.
    void playChosen();
    /// Opens the chosen stage in the editor.
    void editChosen();
    void next();
    void previous();

    const std::vector<std::string>& stages() const { return stages_; }
    const std::string& chosen() const;

private:
    void show();
    std::vector<std::string> stages_;
    std::size_t chosen_ = 0;
};

}  // namespace editor
