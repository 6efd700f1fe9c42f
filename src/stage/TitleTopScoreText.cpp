#include "stage/TitleTopScoreText.hpp"

#include <string>

#include "platform/Prefs.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Services.hpp"
#include "platform/TextLabel.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

void TitleTopScoreText::describe(platform::TypeBuilder<TitleTopScoreText>&) {}

void TitleTopScoreText::start() {
    if (auto* label = object().get<platform::TextLabel>())
        label->text = std::to_string(services().prefs.get(state::TOP_SCORE));
}

}  // namespace stage
