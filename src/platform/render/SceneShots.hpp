#pragma once
// --scene-shots DIR: one picture of every scene the run shows, taken once the
// scene has had a moment to settle. The headless demo of `make run` uses it.
#include <cstddef>
#include <filesystem>

namespace platform {

class World;

class SceneShots {
public:
    /// Game seconds a scene runs before its picture is taken.
    static constexpr double SETTLE = 2.5;

    explicit SceneShots(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// True on the frame the current scene's picture is due.
    bool due(const World& world);
    /// Where that picture goes: DIR/NN-Scene.png, numbered in order of showing.
    std::filesystem::path file(const World& world) const;

private:
    std::filesystem::path folder_;
    std::size_t shown_ = 0;  // scenes seen so far
    double since_ = 0.0;     // clock when the current scene came in
    bool taken_ = true;
};

}  // namespace platform
