/*
 * Checks a server address and carries out one blocking HTTP exchange through the libcurl table.
 * The address is checked before libcurl is even loaded. During the transfer libcurl calls back
 * into the functions here, which fill the response, limit its size and watch for cancellation. An
 * exchange that fails leaves the status at 0 with a reason in the error field, while an HTTP error
 * such as 404 is an ordinary answer with its status and body.
 */
#include "platform/services/HttpClient.hpp"

#include <algorithm>
#include <cctype>

#include "platform/services/CurlLibrary.hpp"

namespace platform {

static constexpr long CONNECT_SECONDS = 4;

std::string serverUrlProblem(const std::string& url) {
    std::string rest;
    bool tls = false;
    if (url.rfind("https://", 0) == 0) {
        tls = true;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return "expected an https:// URL";
    }
    std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string host = authority;
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:80" gives "[::1]" and
    // ":80".
    if (!authority.empty() && authority[0] == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string::npos) return "the host's [ is never closed";
        host = authority.substr(0, close + 1);
        authority = authority.substr(close + 1);
    } else {
        std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        authority = colon == std::string::npos ? "" : authority.substr(colon);
    }
    if (host.empty()) return "no host";
    if (!authority.empty()) {
        std::string port = authority.substr(1);
        // The length is checked before the conversion, so `std::stol` gets at most five digits and
        // cannot overflow.
        if (authority[0] != ':' || port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos || std::stol(port) > 65535)
            return "a port is a number up to 65535";
    }
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '@' || c == '\\' ||
            static_cast<unsigned char>(c) >= 0x7F)
            return "no spaces, queries, user names or non-ASCII characters";
    // The host must match exactly, so "localhost.example.org" is refused over plain http.
    if (!tls && host != "127.0.0.1" && host != "localhost" && host != "[::1]")
        return "plain http:// only to 127.0.0.1 or localhost; use https://";
    return "";
}

// Called once for each piece of the body; `user` holds the target string and its limit. An answer
// of exactly the limit still fits. Returning less than `n` makes libcurl stop with
// CURLE_WRITE_ERROR, which httpSend turns into the "larger than" message.
static size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::pair<std::string*, std::size_t>*>(user);
    std::size_t n = size * count;
    if (out->first->size() + n > out->second) return 0;  // too large: curl stops
    out->first->append(data, n);
    return n;
}

// Called for each header line, which does not end in a null, hence the copy with its length.
// "Retry-After: 120" stores 120; a date such as "Wed, 21 Oct" stops at its first letter and leaves
// the value as it was.
static size_t header(char* data, size_t size, size_t count, void* user) {
    std::size_t n = size * count;
    std::string line(data, n);
    static const std::string NAME = "retry-after:";
    if (line.size() > NAME.size()) {
        std::string lower;
        for (std::size_t i = 0; i < NAME.size(); ++i)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        if (lower == NAME) {
            long seconds = 0;
            bool digits = false;
            for (std::size_t i = NAME.size(); i < line.size(); ++i) {
                char c = line[i];
                if (c >= '0' && c <= '9') {
                    digits = true;
                    // Digits are dropped once the value reaches 100000, so it stays below 1000000
                    // and cannot overflow: "1234567" gives 123456.
                    if (seconds < 100000) seconds = seconds * 10 + (c - '0');
                } else if (digits || (c != ' ' && c != '\t')) {
                    break;
                }
            }
            if (digits) *static_cast<long*>(user) = seconds;
        }
    }
    // Any other count would make libcurl abort the transfer.
    return n;
}

static int progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

HttpResponse httpSend(const HttpRequest& request) {
    HttpResponse r;
    // The server's own address must pass; what the client adds after it is a query.
    if (std::string why = serverUrlProblem(request.url.substr(0, request.url.find('?'))); !why.empty()) {
        r.error = request.url + ": " + why;
        return r;
    }
    const CurlLibrary* lib = CurlLibrary::get(r.error);
    if (!lib) return r;
    CURL* curl = lib->easy_init();
    if (!curl) {
        r.error = "libcurl could not start";
        return r;
    }
    std::pair<std::string*, std::size_t> sink{&r.body, request.maxAnswerBytes};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = lib->slist_append(headers, h.c_str());
    lib->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // For GET and DELETE the request's body is ignored.
    if (request.method != "GET" && request.method != "DELETE") {
        // libcurl does not copy this data, so `request` must stay unchanged until the transfer
        // ends. The explicit size lets the body contain null bytes.
        lib->easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an answer with its 3xx status.
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would not suit calls from several
    // threads.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A shorter total limit also shortens connecting: 60 seconds allow 4 to connect, 2 allow 2.
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(CONNECT_SECONDS, request.timeoutSeconds));
    lib->easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, header);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, &r.retryAfter);
    if (request.cancel) {
        lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        lib->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
        // Without this libcurl never calls `progress`, and a cancel would go unseen.
        lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "rotorstorm");
    CURLcode code = lib->easy_perform(curl);
    if (code == CURLE_OK) {
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    } else {
        r.error = code == CURLE_WRITE_ERROR
                      ? "the answer is larger than " + std::to_string(request.maxAnswerBytes) + " bytes"
                      : lib->easy_strerror(code);
        // Drops what arrived before the failure, so a cut-off body cannot pass for an answer.
        r.body.clear();
    }
    // Freed only now, because libcurl uses the list during the transfer without copying it.
    lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
    return r;
}

}  // namespace platform
