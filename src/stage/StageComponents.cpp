#include "stage/StageComponents.hpp"

#include "platform/ComponentType.hpp"

namespace stage {

void registerStageComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace stage
