#pragma once
// Shows the stored best score once on the title scene's label.
#include "platform/core/ComponentType.hpp"

namespace stage {

class TitleTopScoreText final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<TitleTopScoreText>& t);
    void start() override;
};

}  // namespace stage
