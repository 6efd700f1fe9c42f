#pragma once
// Where every visible widget sits on its canvas, in draw order. Drawing and
// pointer hits both use this, so what the player sees is what they can press.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/widgets/StageView.hpp"

namespace platform {

class SceneObject;
class World;

struct WidgetNode {
    SceneObject* object;
    /// Reference pixels on the 1280x720 canvas, y up.
    Rect rect;
    /// The product of the scales down the tree (text grows with its widget).
    float scale;
};

/// Every active object under an active Canvas, canvases by order then tree
/// order (parents before children). Objects without a RectTransform fill their
/// parent's rectangle. Hidden objects and their children are left out, and
/// so are touch controls unless `touchButtons` (the input's decision, from
/// the player's setting and whether a finger was seen).
std::vector<WidgetNode> layoutWidgets(const World& world, bool touchButtons);
/// The same for the canvases among `objects` (a scene staged ahead, say).
std::vector<WidgetNode> layoutWidgets(const std::vector<SceneObject*>& objects, bool touchButtons);

/// The layout kept from frame to frame: once its lists have grown to the
/// scene's widgets, laying them out again allocates nothing.
class WidgetLayout {
public:
    const std::vector<WidgetNode>& update(const std::vector<SceneObject*>& objects, bool touchButtons);

private:
    std::vector<WidgetNode> nodes_;
    std::vector<std::pair<int32_t, SceneObject*>> canvases_;
};

}  // namespace platform
