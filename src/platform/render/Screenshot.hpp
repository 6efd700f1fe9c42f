#pragma once
#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace platform {

/// Writes what the renderer has drawn so far (before it is presented) as a
/// PNG. False with `error` set when it could not.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);

/// A fresh file name in `folder` for a screenshot taken now.
std::filesystem::path screenshotName(const std::filesystem::path& folder);

}  // namespace platform
