// Placeholder until the tween facility lands.
#include "platform/Tweens.hpp"

namespace platform {

// Holds nothing; the constructor allocates it and the destructor frees it.
struct Tweens::Impl {};
Tweens::Tweens(Random&) : impl_(new Impl) {}
Tweens::~Tweens() { delete impl_; }
// This call and those down to stop return at once and leave the object untouched.
void Tweens::moveBy(SceneObject&, const TweenArgs&) {}
void Tweens::moveTo(SceneObject&, const TweenArgs&) {}
void Tweens::rotateTo(SceneObject&, const TweenArgs&) {}
void Tweens::rotateBy(SceneObject&, const TweenArgs&) {}
void Tweens::scaleBy(SceneObject&, const TweenArgs&) {}
void Tweens::scaleTo(SceneObject&, const TweenArgs&) {}
void Tweens::fadeTo(SceneObject&, float, const TweenArgs&) {}
void Tweens::shake(SceneObject&, const TweenArgs&) {}
void Tweens::stop(SceneObject&) {}
void Tweens::advance(float) {}
// Agrees with the calls above, none of which starts a tween.
std::size_t Tweens::count() const { return 0; }

}  // namespace platform
