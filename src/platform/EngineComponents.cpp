/*
 * Fills a component registry with the engine's own component types, each stored under the
 * TYPE_NAME its class declares. The caller owns the registry and can add further types to it
 * afterwards, as runApp does with the game's.
 */
#include "platform/EngineComponents.hpp"

#include "platform/AudioSource.hpp"
#include "platform/Body.hpp"
#include "platform/Button.hpp"
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/Collider.hpp"
#include "platform/FocusScope.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Slider.hpp"
#include "platform/SpriteView.hpp"
#include "platform/TextLabel.hpp"
#include "platform/TextMesh.hpp"

namespace platform {

// Type and name are passed separately, so each line must name the same class twice; a mismatch
// would still compile.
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
