// The real mixer, heard through SDL's disk audio driver: what it writes is
// what a player's speakers would get. Effects play bit for bit as the synth
// wrote them (nothing resampled), pans place them, a pile of explosions is
// held under full scale, and music loops without a gap.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Ogg.hpp"
#include "Song.hpp"
#include "Voice.hpp"
#include "platform/audio/MixerAudio.hpp"
#include "platform/scene/Assets.hpp"
#include "support/SoundFile.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::SoundFile;

namespace {

constexpr std::size_t FRAME_BYTES = 2 * sizeof(float);

// A mixer whose device is a file. A millisecond per 1024-frame buffer keeps it
// some twenty times faster than real time without filling the disk.
class DiskMixer {
public:
    explicit DiskMixer(Assets assets) : assets_(std::move(assets)) {
        file_ = testing_support::tempDir("disk_audio") / "out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        std::string why;
        mixer_ = MixerAudio::open(assets_, why);
        if (!mixer_) ADD_FAILURE() << "no disk audio: " << why;
    }
    ~DiskMixer() {
        mixer_.reset();
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) ::unsetenv(name);
    }
    DiskMixer(const DiskMixer&) = delete;
    DiskMixer& operator=(const DiskMixer&) = delete;
    MixerAudio* operator->() { return mixer_.get(); }
    explicit operator bool() const { return mixer_ != nullptr; }

    /// Frames written so far.
    std::size_t written() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(file_, ec);
        return ec ? 0 : std::size_t(size) / FRAME_BYTES;
    }
    /// Waits (a bounded while) until `done` holds.
    template <class F>
    bool await(F done) {
        for (int i = 0; i < 20000; ++i) {
            if (done()) return true;
            SDL_Delay(1);
        }
        return false;
    }
    /// Closes the device and returns everything it wrote, interleaved stereo.
    std::vector<float> finish() {
        mixer_.reset();
        return testing_support::readFloatRecording(file_);
    }

private:
    Assets assets_;
    std::filesystem::path file_;
    std::unique_ptr<MixerAudio> mixer_;
};

// The first frame where anything sounds.
std::size_t firstSound(const std::vector<float>& rec, float above = 0.f) {
    for (std::size_t i = 0; i < rec.size(); ++i)
        if (std::fabs(rec[i]) > above) return i / 2;
    return rec.size() / 2;
}

SoundFile shipped(const Assets& assets, const std::string& name) {
    SoundFile s;
    std::string why;
    auto path = assets.findSound(name);
    EXPECT_TRUE(path && testing_support::readSoundFile(*path, s, why)) << name << ": " << why;
    return s;
}

}  // namespace

TEST(MixerAudio, AnEffectPlaysBitForBitAndItsPanPlacesIt) {
    Assets assets = Assets::discover(std::nullopt);
    const SoundFile shot = shipped(assets, "explode_small");
    ASSERT_GT(shot.frames(), 0u);
    const struct {
        float pan;
        float left, right;  // the gains each side should hear
    } cases[] = {{0.f, 1.f, 1.f}, {0.6f, 0.4f, 1.f}, {-0.6f, 1.f, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        DiskMixer mixer(assets);
        ASSERT_TRUE(mixer);
        uint32_t h = mixer->play({"explode_small"}, 1.f, false, c.pan);
        ASSERT_NE(h, 0u);
        ASSERT_TRUE(mixer.await([&] { return !mixer->isPlaying(h); }));
        const std::vector<float> rec = mixer.finish();
        const std::size_t at = firstSound(rec);
        ASSERT_GE(rec.size() / 2, at + shot.frames());
        // The first sample of the file may be silent: line up on the file's own first sound.
        const std::size_t lead = firstSound(shot.samples);
        double worst = 0;
        for (std::size_t i = lead; i < shot.frames(); ++i) {
            worst = std::max(worst, double(std::fabs(rec[2 * (at + i - lead)] - shot.at(i, 0) * c.left)));
            worst = std::max(worst, double(std::fabs(rec[2 * (at + i - lead) + 1] - shot.at(i, 1) * c.right)));
        }
        EXPECT_LT(worst, 0.01) << "what plays differs from the file";
        if (c.pan == 0.f) {
            EXPECT_EQ(worst, 0.0) << "centred at full volume it is the file, sample for sample";
        }
    }
}

TEST(MixerAudio, TenExplosionsAtOnceNeverClip) {
    Assets assets = Assets::discover(std::nullopt);
    DiskMixer mixer(assets);
    ASSERT_TRUE(mixer);
    // A bomb that takes out a row of enemies: all in the same frame, all loud.
    std::vector<uint32_t> plays;
    for (int i = 0; i < 10; ++i) plays.push_back(mixer->play({i % 2 ? "explode_big" : "bomb_blast"}, 1.f, false, 0.f));
    for (uint32_t h : plays) ASSERT_NE(h, 0u);
    ASSERT_TRUE(mixer.await(
        [&] { return std::none_of(plays.begin(), plays.end(), [&](uint32_t h) { return mixer->isPlaying(h); }); }));
    const std::vector<float> rec = mixer.finish();
    float peak = 0;
    for (float v : rec) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.98f + 1e-6f) << "the mix went past the limiter's ceiling";
    EXPECT_GT(peak, 0.9f) << "held down, not silenced";
}

TEST(MixerAudio, MusicLoopsWithoutAGap) {
    // A two-second loop written as the synth writes the shipped tunes, with a
    // note ringing across its seam.
    const auto dir = testing_support::tempDir("loop_assets");
    std::filesystem::create_directories(dir / "sounds");
    synth::Song song{.name = "loop",
                     .bpm = 120,
                     .instruments = {
                         {.name = "lead",
                          .sound = {.wave = synth::Wave::Triangle, .gain = 0.5},
                          .notes = "A4:4 C5:4 E5:4 A5:4 |",
                          .legato = 1.2},
                     }};
    const synth::Track track = synth::render(song, MixerAudio::RATE);
    synth::writeOgg(dir / "sounds" / "loop.ogg", track);
    SoundFile file;
    std::string why;
    ASSERT_TRUE(testing_support::readSoundFile(dir / "sounds" / "loop.ogg", file, why)) << why;
    const std::size_t lap = file.frames();
    ASSERT_EQ(lap, track.size());

    DiskMixer mixer(Assets({dir}));
    ASSERT_TRUE(mixer);
    const std::size_t before = mixer.written();
    uint32_t h = mixer->play({"loop"}, 1.f, true, 0.f);
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(mixer.await([&] { return mixer.written() > before + 4 * lap; }));
    EXPECT_TRUE(mixer->isPlaying(h));
    const std::vector<float> rec = mixer.finish();

    // Line the recording up with the file on its first sound, then follow it
    // across two seams: a lost or added sample anywhere shows at once.
    const std::size_t from = firstSound(rec, 1e-3f);
    const std::size_t lead = firstSound(file.samples, 1e-3f);
    ASSERT_GE(from, lead);
    const std::size_t start = from - lead;
    ASSERT_GE(rec.size() / 2, start + 3 * lap);
    double worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < 3 * lap; ++i)
        for (int c = 0; c < 2; ++c) {
            double d = std::fabs(rec[2 * (start + i) + std::size_t(c)] - file.at(i % lap, c));
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
    EXPECT_LT(worst, 1e-3) << "off the file at frame " << worstAt << " of a " << lap << "-frame loop";
}
