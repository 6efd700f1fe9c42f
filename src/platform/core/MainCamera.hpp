#pragma once
// The tag of the object whose camera draws the scene: the renderer draws its
// view, the app's listener hears from it, and the tweens count its shakes.
#include <string_view>

namespace platform {

inline constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

}  // namespace platform
