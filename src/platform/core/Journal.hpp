#pragma once
// What happened during a run that the state dump lists and the objects do not
// keep: calls to the outside services, sounds started, camera shakes and the
// errors met while playing. Appended on the frame thread, read by the dump.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.hpp"

namespace platform {

class Journal {
public:
    using Arg = std::variant<bool, int64_t, std::string>;
    struct ServiceCall {
        uint64_t frame;
        const char* service;  ///< "ads", "games" or "store"
        const char* call;
        std::vector<Arg> args;
    };
    struct Sound {
        uint64_t frame;
        std::string clip, object;
        float volume;
        float pan;  ///< where it is heard, -1 (left) to 1 (right)
    };
    struct Shake {
        uint64_t frame;
        Vec3 size;
        float time;
    };
    struct Error {
        uint64_t frame;
        std::string message;
    };
    /// Errors kept; later ones are only counted, so a fault repeated every frame
    /// cannot fill the memory.
    static constexpr std::size_t MAX_ERRORS = 1000;
    /// Sounds, service calls and shakes kept, each; later ones are only
    /// counted (a sound is started every few frames for as long as the game runs).
    static constexpr std::size_t MAX_ENTRIES = 10000;

    Journal() {
        // Room for every sound and shake kept, taken up front (untouched
        // until written), so a spawn's sound never grows the list in play.
        sounds_.reserve(MAX_ENTRIES);
        shakes_.reserve(MAX_ENTRIES);
    }

    /// The frame that entries made from now on belong to (the world sets it).
    void setFrame(uint64_t frame) { frame_ = frame; }
    uint64_t frame() const { return frame_; }

    void service(const char* service, const char* call, std::vector<Arg> args = {}) {
        if (services_.size() < MAX_ENTRIES)
            services_.push_back({frame_, service, call, std::move(args)});
        else
            ++entriesDropped_;
    }
    void sound(std::string clip, std::string object, float volume, float pan) {
        if (sounds_.size() < MAX_ENTRIES)
            sounds_.push_back({frame_, std::move(clip), std::move(object), volume, pan});
        else
            ++entriesDropped_;
    }
    void shake(Vec3 size, float time) {
        if (shakes_.size() < MAX_ENTRIES)
            shakes_.push_back({frame_, size, time});
        else
            ++entriesDropped_;
    }
    /// Keeps the error for the dump and writes it to stderr, control bytes
    /// shown; past MAX_ERRORS it is only counted.
    void error(std::string message);

    const std::vector<ServiceCall>& services() const { return services_; }
    const std::vector<Sound>& sounds() const { return sounds_; }
    const std::vector<Shake>& shakes() const { return shakes_; }
    const std::vector<Error>& errors() const { return errors_; }
    std::size_t errorsDropped() const { return errorsDropped_; }
    /// Sounds, service calls and shakes past MAX_ENTRIES of their kind.
    std::size_t entriesDropped() const { return entriesDropped_; }

private:
    uint64_t frame_ = 0;
    std::vector<ServiceCall> services_;
    std::vector<Sound> sounds_;
    std::vector<Shake> shakes_;
    std::vector<Error> errors_;
    std::size_t errorsDropped_ = 0;
    std::size_t entriesDropped_ = 0;
};

}  // namespace platform
