#pragma once
// Plays a sound. On a sound template it plays once when spawned and the
// object goes when the sound ends; music loops and can change volume while
// playing. The player's music and effects volumes scale what is heard. A
// positional effect is heard from where its object is on screen, within limits.
#include "platform/core/AudioOut.hpp"
#include "platform/core/ComponentType.hpp"

namespace platform {

class AudioSource final : public Component {
public:
    static constexpr const char* TYPE_NAME = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& t) {
        using Self = AudioSource;
        t.setting(RS_FIELD(clip))
            .setting("volume", &Self::volume_)
            .setting(RS_FIELD(loop))
            .setting(RS_FIELD(playOnSpawn))
            .setting(RS_FIELD(removeWhenDone))
            .setting(RS_FIELD(positional))
            .shows(RS_FIELD(playing));
    }
    SoundRef clip;
    bool loop = false;
    bool playOnSpawn = true;
    /// Remove the object once a one-shot sound has ended (sound templates).
    bool removeWhenDone = true;
    /// Heard from where its object is on screen (a shot, an explosion);
    /// clear for sounds that belong to no place (buttons, jingles).
    bool positional = false;

    void play();
    void stop();
    bool isPlaying() const;
    /// Asked to play and neither stopped nor ended; without a sound device a
    /// started sound counts as playing until stopped.
    bool playing() const;
    float volume() const { return volume_; }
    /// 0..1; acts on the playing sound at once.
    void setVolume(float v);
    /// What the output plays: the volume times the player's music volume
    /// (looping sources) or effects volume (one-shots).
    float heardVolume() const;
    /// Where a positional one-shot is heard: its object's place across the
    /// listener's view (the app's: the main camera's), from -PAN_LIMIT (left edge) to PAN_LIMIT (right
    /// edge); music, other sounds and a scene without a camera stay in the middle.
    float pan() const;

    /// How far to a side a sound may go: far enough to place it, near enough
    /// that the other ear still hears it and the mix stays centred.
    static constexpr float PAN_LIMIT = 0.6f;
    /// The view's width over its height, as the canvas is laid out.
    static constexpr float VIEW_ASPECT = 16.f / 9.f;

    void start() override;
    void frame() override;
    void onDestroy() override;

private:
    float volume_ = 1.f;
    uint32_t handle_ = 0;
    bool asked_ = false;
    uint32_t settingsSeen_ = 0;
};

}  // namespace platform
