#include "stage/PracticeSign.hpp"

#include "platform/core/SceneObject.hpp"
#include "state/SharedState.hpp"

namespace stage {

void PracticeSign::describe(platform::TypeBuilder<PracticeSign>&) {}

// A run is practice or not from its first stage on, so once is enough.
void PracticeSign::start() { object().setActive(state::StagePracticeState::practice); }

}  // namespace stage
