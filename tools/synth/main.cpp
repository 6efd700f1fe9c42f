// synth OUTDIR: writes every sound of the game into OUTDIR, effects as
// NAME.wav and music as NAME.ogg.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Catalogue.hpp"
#include "Ogg.hpp"
#include "Wav.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth OUTDIR\n");
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        const auto entries = synth::catalogue();
        // A few sounds at once: the long tunes take most of the time, and the
        // build shares the machine with the compilers.
        std::atomic<std::size_t> next{0};
        std::mutex failing;
        std::string failure;
        auto work = [&] {
            for (std::size_t i; (i = next++) < entries.size();) {
                const auto& entry = entries[i];
                try {
                    synth::Track t = entry.make(synth::RATE);
                    if (entry.music)
                        synth::writeOgg(dir / (entry.name + ".ogg"), t);
                    else
                        synth::writeWav(dir / (entry.name + ".wav"), t);
                } catch (const std::exception& e) {
                    std::lock_guard lock(failing);
                    if (failure.empty()) failure = e.what();
                }
            }
        };
        std::vector<std::thread> threads;
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
        for (unsigned k = 0; k < count; ++k) threads.emplace_back(work);
        for (auto& t : threads) t.join();
        if (!failure.empty()) throw std::runtime_error(failure);
        std::printf("synth: %zu sounds in %s\n", entries.size(), dir.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
