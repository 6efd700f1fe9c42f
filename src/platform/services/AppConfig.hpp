#pragma once
// The app's own configuration values: assets/config.json, overridden key by
// key by config.json in the player's data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/LoadError.hpp"

namespace platform {

struct AppConfig {
    /// Seven decimal digits.
    std::string adGameId = "0000000";
    /// Plain host name of the app store, e.g. "play.google.com".
    std::string storeHost = "play.google.com";
    /// Package identifier of the app on the store.
    std::string packageId = "com.rotorstorm.game";
    /// The house ad panel may be turned off.
    bool adsEnabled = true;
    /// The online board's server ("": none, the local board only).
    std::string server;

    /// Reads each existing file in order, later ones overriding earlier ones;
    /// every malformed value is an error naming the file and key.
    static AppConfig load(const std::vector<std::filesystem::path>& files, LoadErrors& errors);
    /// The store page: https://<host>/store/apps/details?id=<percent-encoded id>.
    std::string storePageUrl() const;
};

/// A DNS host name: dot-separated labels of letters, digits and '-'.
bool isPlainHostName(const std::string& host);
/// RFC 3986 percent-encoding of everything but unreserved characters.
std::string percentEncode(const std::string& s);

}  // namespace platform
