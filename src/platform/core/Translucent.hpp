#pragma once
// A component whose picture has a transparency of its own: sprite views, text
// meshes, text labels and images. Fades write it through this, so the tweens
// need not know the components that draw.
namespace platform {

class Translucent {
public:
    /// The picture's alpha, 0 (clear) to 1 (opaque).
    virtual float& alpha() = 0;

protected:
    ~Translucent() = default;
};

}  // namespace platform
