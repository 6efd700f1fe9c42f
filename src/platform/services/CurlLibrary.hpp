#pragma once
// libcurl, opened when the first request goes out rather than linked: it and
// what it brings are a quarter of the libraries the game would otherwise load
// at every start, and most runs never speak to a server.
#include <string>

#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;

    /// The library, opened and initialised once (any thread), or null when it
    /// cannot be: then `why` says so ("libcurl.so.4: cannot open shared object file ...").
    static const CurlLibrary* get(std::string& why);
};

}  // namespace platform
