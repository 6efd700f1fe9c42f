/*
 * Fills a component registry with the engine's own types, each under the TYPE_NAME its class
 * declares, so a name is changed in the class and not here.
 */
#include "platform/app/EngineComponents.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/FocusScope.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace platform {

// An engine component type that has no line here is not added by this call. The three collider
// shapes are registered one by one, as separate types with their own names. Call it on a registry
// before anything looks these names up in it.
void registerEngineComponents(ComponentRegistry& r) {
    r.add<Camera>(Camera::TYPE_NAME);
    r.add<SpriteView>(SpriteView::TYPE_NAME);
    r.add<TextMesh>(TextMesh::TYPE_NAME);
    r.add<Body>(Body::TYPE_NAME);
    r.add<BoxCollider>(BoxCollider::TYPE_NAME);
    r.add<PolygonCollider>(PolygonCollider::TYPE_NAME);
    r.add<CircleCollider>(CircleCollider::TYPE_NAME);
    r.add<AudioSource>(AudioSource::TYPE_NAME);
    r.add<Canvas>(Canvas::TYPE_NAME);
    r.add<RectTransform>(RectTransform::TYPE_NAME);
    r.add<TextLabel>(TextLabel::TYPE_NAME);
    r.add<Image>(Image::TYPE_NAME);
    r.add<Slider>(Slider::TYPE_NAME);
    r.add<Button>(Button::TYPE_NAME);
    r.add<FocusScope>(FocusScope::TYPE_NAME);
}

}  // namespace platform
