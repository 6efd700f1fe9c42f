/*
 * Folds a frame's play state into one 64-bit number and keeps a thinning series of them for a run.
 * The hash runs through the fields in turn, so reordering the calls changes every result. The
 * trail only filters, thins and prints finished numbers.
 */
#include "platform/diag/StateChecksum.hpp"

#include <cstring>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/World.hpp"
#include "platform/diag/JsonText.hpp"

namespace platform {

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void value(T v) {
        // Raw bytes: -0 and 0 hash differently, and a T with padding would add stray bytes.
        bytes(&v, sizeof v);
    }
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    void text(std::string_view s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    void vec(Vec3 v) {
        value(v.x);
        value(v.y);
        value(v.z);
    }
};

}  // namespace

uint64_t stateChecksum(World& world, const SharedWriter& shared) {
    Fnv f;
    f.value(world.time().frameCount());
    f.value(world.time().clock());
    f.text(world.sceneName());
    for (SceneObject* o : world.objects()) {
        f.text(o->name());
        f.text(o->tag());
        f.value(o->activeInHierarchy());
        f.vec(o->position());
        f.vec(o->eulerAngles());
        f.vec(o->localScale());
    }
    std::string text;
    if (shared) {
        JsonText out(text);
        shared(out);
    }
    f.text(text);
    return f.h;
}

void ChecksumTrail::add(uint64_t frame, uint64_t checksum) {
    if (frame % every_ != 0) return;
    kept_.emplace_back(frame, checksum);
    if (kept_.size() < MAX_KEPT) return;
    // Fed from frame 0, the 1024th entry is frame 613800; the interval becomes 1200 and 512
    // entries stay.
    every_ *= 2;
    std::erase_if(kept_, [this](const auto& k) { return k.first % every_ != 0; });
}

nlohmann::json ChecksumTrail::json() const {
    nlohmann::json out = nlohmann::json::array();
    // Text, as many JSON readers round integers above 2^53.
    for (auto& [frame, checksum] : kept_)
        out.push_back({{"frame", frame}, {"checksum", fmt::format("{:016x}", checksum)}});
    return out;
}

}  // namespace platform
