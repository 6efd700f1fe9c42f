#pragma once
// Keyboard state per frame: held, pressed this frame, released this frame.
// Fed by the window system, game controllers or a scripted-input file.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Key : uint8_t { Q, A, Space, B, E, Escape, Count };

/// "q", "a", "space", "b", "e", "escape"; nothing for other names.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key k);

class Input {
public:
    /// Engine: starts a frame; pressed/released of the last frame end.
    void beginFrame();
    /// A key went down or up this frame. A press and a release in one frame
    /// both report; the key is then not held.
    void keyDown(Key k);
    void keyUp(Key k);
    /// Lets every held key go (focus lost, scene data asks).
    void releaseAll();

    bool held(Key k) const { return state_[idx(k)].held; }
    bool pressed(Key k) const { return state_[idx(k)].pressed; }
    bool released(Key k) const { return state_[idx(k)].released; }
    /// True when any key or pointer did anything this frame.
    bool anyActivity() const { return activity_; }
    void noteActivity() { activity_ = true; }

private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    struct State {
        bool held = false, pressed = false, released = false;
    };
    std::array<State, static_cast<std::size_t>(Key::Count)> state_{};
    bool activity_ = false;
};

}  // namespace platform
