/*
 * Builds the app's settings from a list of JSON files and turns the store settings into a link.
 * Each key is checked on its own before it reaches the result, so a wrong value costs only that
 * key and joins the others in the error list. The host check at load lets the link take the host
 * as it is, while the package identifier, checked only for being a non-empty string, is
 * percent-encoded there.
 */
#include "platform/services/AppConfig.hpp"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/LoadContext.hpp"
#include "platform/scene/JsonRead.hpp"
#include "platform/services/HttpClient.hpp"

namespace platform {

// One pass, with `labelLen` counting the characters of the current label. A label has 1 to 63 of
// them and neither starts nor ends with '-': "a-.b" fails at the dot.
bool isPlainHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelLen = 0;
    for (std::size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (c == '.') {
            // The zero length is tested first, so `host[i - 1]` is never read at index 0.
            if (labelLen == 0 || host[i - 1] == '-') return false;
            labelLen = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || (c == '-' && labelLen > 0)) {
            if (++labelLen > 63) return false;
        } else {
            return false;
        }
    }
    // The loop checks a label's end only at a dot, so the last label is checked here; "play."
    // fails with a length of 0.
    return labelLen > 0 && host.back() != '-';
}

std::string percentEncode(const std::string& s) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits, then the low four: '/' is 0x2F and becomes "%2F".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string AppConfig::storePageUrl() const {
    return "https://" + storeHost + "/store/apps/details?id=" + percentEncode(packageId);
}

// One `cfg` passes through all files, and a refused value leaves what was there: with adsEnabled
// false in the first file and "no" in the second, the error is reported and it stays false.
AppConfig AppConfig::load(const std::vector<std::filesystem::path>& files, LoadErrors& errors) {
    AppConfig cfg;
    for (auto& file : files) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string name = file.string();
        nlohmann::json j;
        if (!readJsonFile(file, name, j, errors)) continue;
        if (!j.is_object()) {
            errors.push_back({name, "", "expected a JSON object, got " + describeJson(j)});
            continue;
        }
        for (auto& item : j.items()) {
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            auto bad = [&](const std::string& what) {
                errors.push_back({name, "/" + key, "expected " + what + ", got " + describeJson(value)});
            };
            if (key == "adGameId") {
                // A string, because JSON has no number with leading zeros such as 0012345.
                if (!value.is_string() || value.get<std::string>().size() != 7 ||
                    value.get<std::string>().find_first_not_of("0123456789") != std::string::npos)
                    bad("seven decimal digits as a string");
                else
                    cfg.adGameId = value.get<std::string>();
            } else if (key == "storeHost") {
                if (!value.is_string() || !isPlainHostName(value.get<std::string>()))
                    bad("a plain host name");
                else
                    cfg.storeHost = value.get<std::string>();
            } else if (key == "packageId") {
                if (!value.is_string() || value.get<std::string>().empty())
                    bad("a package identifier");
                else
                    cfg.packageId = value.get<std::string>();
            } else if (key == "adsEnabled") {
                if (!value.is_boolean())
                    bad("true or false");
                else
                    cfg.adsEnabled = value.get<bool>();
            } else if (key == "server") {
                std::string why =
                    value.is_string()
                        ? value.get<std::string>().empty() ? "" : serverUrlProblem(value.get<std::string>())
                        : "a URL as a string";
                if (!why.empty())
                    bad("an https:// URL or \"\" (" + why + ")");
                else
                    cfg.server = value.get<std::string>();
            } else {
                errors.push_back({name, "/" + key, "unknown setting"});
            }
        }
    }
    return cfg;
}

}  // namespace platform
