#pragma once
// One HTTP request at a time over libcurl, for the online games service:
// TLS always verified, no redirects, bounded in time and in the size of the
// answer. Plain http:// only to this machine (tests, local play).
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct HttpResponse {
    /// 0 when no answer came (no route, refused, timed out, too large).
    long status = 0;
    std::string body;
    /// Why no answer came, or "".
    std::string error;
    /// Seconds the server asked to wait (Retry-After), or -1.
    long retryAfter = -1;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  ///< "Name: value"
    std::string body;
    std::size_t maxAnswerBytes = 1u << 20;
    /// The whole exchange, connecting included.
    long timeoutSeconds = 60;
    /// Set from another thread, it ends the exchange at once (the game is quitting).
    const std::atomic<bool>* cancel = nullptr;
};

/// "" when `url` is a server the game may speak to: https://HOST[:PORT][/PATH],
/// or http:// to 127.0.0.1, [::1] or localhost; else what is wrong with it.
std::string serverUrlProblem(const std::string& url);

/// Sends `request` and waits for its answer (at most a few seconds to connect,
/// `timeoutSeconds` in all). Never call it on the frame thread.
HttpResponse httpSend(const HttpRequest& request);

}  // namespace platform
