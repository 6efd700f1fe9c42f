// Sound sources against an audio output that tells when a sound ends.
#include <gtest/gtest.h>

#include <map>

#include "platform/app/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Stands in for a sound device whose sounds have no length of their own: one lasts until stop() is
// called or a test erases its entry from the map, so a test picks the exact frame on which it
// ends.
class FakeAudio final : public AudioOut {
public:
    uint32_t play(const SoundRef& sound, float volume, bool loop, float pan) override {
        // The handle is the count of plays so far, from 1. Tests lean on this: the first source to
        // play can be ended with erase(1) and the second looked up with at(2).
        playing[next] = {sound.name, volume, loop, pan};
        return next++;
    }
    void setVolume(uint32_t h, float v) override {
        // Without the check, operator[] would add an entry for a handle that has ended, and
        // isPlaying() would report it as sounding again.
        if (playing.count(h)) playing[h].volume = v;
    }
    void stop(uint32_t h) override { playing.erase(h); }
    bool isPlaying(uint32_t h) const override { return playing.count(h) > 0; }

    struct Sound {
        std::string name;
        float volume;
        bool loop;
        float pan;
    };
    // Ordered by handle, and handles only rise, so rbegin() is the sound started last.
    std::map<uint32_t, Sound> playing;
    uint32_t next = 1;
};

// Members are built in the order declared: the services take parts of tw, the engine takes the
// services, and world refers into the engine. Reordering them would use a member before it exists.
// The output is passed in and must outlive this, so tests declare it first.
struct AudioWorld {
    explicit AudioWorld(AudioOut& out)
        : services{tw.prefs,  tw.random, tw.log,      tw.ads,     tw.games,    out,
                   tw.system, tw.config, tw.settings, tw.journal, tw.bindings, tw.listener},
          engine(services, tw.registry, *tw.assets) {}
    AudioSource& source(const std::string& clip, bool loop, bool positional = false) {
        SceneObject& o = world.create(clip);
        auto& s = o.add<AudioSource>();
        s.clip.name = clip;
        s.loop = loop;
        s.positional = positional;
        return s;
    }
    void frame() { world.runFrame(0.01); }
    TestWorld tw;
    Services services;
    Engine engine;
    World& world = engine.world();
};

TEST(AudioSource, ASoundTemplateGoesWhenItsSoundEndsAndMusicStays) {
    FakeAudio out;
    AudioWorld w(out);
    // Held as an ObjectRef because the object is removed during the test; get() then gives null,
    // where a plain reference would dangle.
    ObjectRef bang = w.source("bang", false).object().ref();
    auto& music = w.source("theme", true);
    w.frame();
    ASSERT_EQ(out.playing.size(), 2u);
    w.frame();
    EXPECT_TRUE(bang.get()) << "still playing";
    out.playing.erase(1);  // the bang ends
    w.frame();
    EXPECT_FALSE(bang.get());
    music.setVolume(0.25f);
    EXPECT_EQ(out.playing.at(2).volume, 0.25f) << "the music's volume changes while it plays";
    music.setVolume(3.f);
    // A volume above 1 reaches the output as 1.
    EXPECT_EQ(out.playing.at(2).volume, 1.f);
    for (int i = 0; i < 50; ++i) w.frame();
    EXPECT_TRUE(music.isPlaying());
    w.world.remove(music.object());
    w.frame();
    EXPECT_TRUE(out.playing.empty()) << "a removed source stops its sound";
}

TEST(AudioSource, WithoutASoundDeviceTemplatesStillGo) {
    SilentAudio out;
    AudioWorld w(out);
    ObjectRef bang = w.source("bang", false).object().ref();
    auto& music = w.source("theme", true);
    w.frame();
    w.frame();
    EXPECT_FALSE(bang.get());
    music.setVolume(0.5f);
    EXPECT_EQ(music.volume(), 0.5f);
    EXPECT_TRUE(music.object().ref().get());
}

// Pan grows evenly with the distance from the camera's x: half way to the left edge gives half the
// limit, negative, and three edges out gives the same as one.
TEST(AudioSource, AnEffectIsHeardFromItsPlaceAcrossTheViewWithinTheLimit) {
    FakeAudio out;
    AudioWorld w(out);
    SceneObject& eye = w.world.create("eye");
    eye.setTag(std::string(MAIN_CAMERA_TAG));
    eye.add<Camera>().size = 5.f;  // 10 units tall, so 8.9 either side at 16:9
    eye.setPosition({40.f, 2.f, -27.f});
    const float edge = 5.f * AudioSource::VIEW_ASPECT;
    const struct {
        float x;
        bool loop, positional;
        float pan;
    } cases[] = {
        {40.f, false, true, 0.f},
        {40.f + edge, false, true, AudioSource::PAN_LIMIT},
        {40.f - edge / 2, false, true, -AudioSource::PAN_LIMIT / 2},
        {40.f + 3 * edge, false, true, AudioSource::PAN_LIMIT},  // off screen: no further than the edge
        {40.f + edge, true, true, 0.f},                          // music stays in the middle
        {-20.f, false, false, 0.f},                              // a button's click belongs to no place
    };
    for (const auto& c : cases) {
        AudioSource& s = w.source("bang", c.loop, c.positional);
        // Placed before the frame that starts the sound, since the output takes a pan only in
        // play().
        s.object().setPosition({c.x, -3.f, 0.f});
        w.frame();
        ASSERT_FALSE(out.playing.empty());
        EXPECT_NEAR(out.playing.rbegin()->second.pan, c.pan, 1e-5) << "at x " << c.x << (c.loop ? " (loop)" : "");
        // Emptied so that the next case cannot pass on this one's sound.
        out.playing.clear();
    }

    // At x 60 the old camera at 40 would have given the full right pan, so a 0 shows that it is no
    // longer used.
    w.world.remove(eye);
    w.frame();
    w.source("bang", false, true).object().setPosition({60.f, 0.f, 0.f});
    w.frame();
    ASSERT_FALSE(out.playing.empty());
    EXPECT_EQ(out.playing.rbegin()->second.pan, 0.f) << "no camera: nowhere to place it";
}

}  // namespace
