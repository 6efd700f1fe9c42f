#pragma once
// A scene file being staged ahead a slice at a time, so no single frame pays
// for all of it: its file read and parsed off the frame thread, then its
// objects made a few per frame.
#include <vector>

#include "platform/core/LoadError.hpp"

namespace platform {

class SceneObject;

class SceneStaging {
public:
    virtual ~SceneStaging() = default;
    /// Does the next part of the work; true when all of it is done.
    virtual bool step() = 0;
    /// Does whatever is left, then hands over the staged roots (none on errors).
    virtual LoadErrors finish(std::vector<SceneObject*>& roots) = 0;
};

}  // namespace platform
