#pragma once
// A per-process folder for files a target writes on every run. Memory-backed
// when the system has one, so fsync does not dominate the run time.
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path scratchDir(const std::string& name) {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    auto dir = base / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// Empties `dir`: copies set aside by one run must not pile up over millions.
inline void clearDir(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
}
