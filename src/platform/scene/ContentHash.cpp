/*
 * Folds the names and contents of the scene and prefab files into one 64-bit number that depends
 * on neither disk order nor folder location.
 */
#include "platform/scene/ContentHash.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Files.hpp"
#include "platform/scene/Assets.hpp"

namespace platform {

namespace {

constexpr std::size_t MAX_DATA_FILE_BYTES = 64u << 20;

void mix(uint64_t& h, const std::string& bytes) {
    // Unsigned, because a negative char would be sign-extended and flip the upper bits of the hash
    // too.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xff;  // ends each piece, so "ab"+"c" and "a"+"bc" differ
    h *= 1099511628211ull;
}

}  // namespace

uint64_t contentHash(const Assets& assets) {
    uint64_t h = 1469598103934665603ull;
    for (const char* folder : {"scenes", "prefabs"}) {
        std::vector<std::string> names = assets.list(folder, ".json");
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // The folder is part of the name, so moving a file from scenes to prefabs changes the
            // hash.
            mix(h, std::string(folder) + "/" + name);
            std::string text, why;
            if (auto file = assets.find(folder, name, ".json")) readRegularFile(*file, MAX_DATA_FILE_BYTES, text, why);
            mix(h, text);
        }
    }
    return h;
}

}  // namespace platform
