// Any bytes as the player's config.json: values or errors naming file and key,
// never a crash, and whatever is accepted builds a safe store address.
#include <cstdint>
#include <fstream>

#include "ScratchDir.hpp"
#include "platform/services/AppConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = scratchDir("rs-config-fuzz");
    auto file = dir / "config.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::LoadErrors errors;
    auto config = platform::AppConfig::load({file}, errors);
    if (!platform::isPlainHostName(config.storeHost) || config.storePageUrl().rfind("https://", 0) != 0)
        __builtin_trap();
    return 0;
}
