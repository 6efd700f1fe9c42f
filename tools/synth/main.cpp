// synth OUTDIR: writes every sound of the game into OUTDIR as NAME.wav.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Catalogue.hpp"
#include "Wav.hpp"

namespace {
constexpr int RATE = 22050;
}

// Exit status is 2 for wrong arguments, 1 when an exception stops the run and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth OUTDIR\n");
        return 2;
    }
    try {
        std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        auto entries = synth::catalogue();
        // Sounds are made and written one by one, so a failure ends the run but leaves the files
        // already written in place.
        for (const auto& entry : entries) synth::writeWav(dir / (entry.name + ".wav"), entry.make(RATE));
        std::printf("synth: %zu sounds in %s\n", entries.size(), dir.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
