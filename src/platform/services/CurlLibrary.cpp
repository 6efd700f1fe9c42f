/*
 * Loads libcurl at run time, looks up its functions by name and runs its global initialisation,
 * all once per process. Callers reach the functions through one shared table. A failure is kept as
 * well: later calls get the same reason, and nothing is tried again.
 */
#include "platform/services/CurlLibrary.hpp"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

struct Opened {
    CurlLibrary library{};
    bool ok = false;
    std::string why;
};

template <class F>
bool find(void* handle, const char* name, F& into, std::string& why) {
    into = reinterpret_cast<F>(::dlsym(handle, name));
    // Only the first missing name is kept, although the lookups go on after it.
    if (!into && why.empty()) why = std::string("libcurl has no ") + name;
    return into != nullptr;
}

Opened open() {
    Opened o;
    // Kept open for the rest of the process: requests may come until it ends.
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        o.why = error ? error : "libcurl.so.4 cannot be opened";
        return o;
    }
    CurlLibrary& c = o.library;
    bool all = find(handle, "curl_global_init", c.global_init, o.why);
    all &= find(handle, "curl_easy_init", c.easy_init, o.why);
    all &= find(handle, "curl_easy_setopt", c.easy_setopt, o.why);
    all &= find(handle, "curl_easy_perform", c.easy_perform, o.why);
    all &= find(handle, "curl_easy_getinfo", c.easy_getinfo, o.why);
    all &= find(handle, "curl_easy_strerror", c.easy_strerror, o.why);
    all &= find(handle, "curl_easy_cleanup", c.easy_cleanup, o.why);
    all &= find(handle, "curl_slist_append", c.slist_append, o.why);
    all &= find(handle, "curl_slist_free_all", c.slist_free_all, o.why);
    if (!all) return o;
    // Comes after the check of all lookups, because both this call and its error text go through
    // the pointers just found.
    if (CURLcode code = c.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        o.why = std::string("libcurl could not start: ") + c.easy_strerror(code);
        return o;
    }
    o.ok = true;
    return o;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& why) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = open(); });
    // `why` is left alone on success, so a caller may pass its own error field directly.
    if (!opened.ok) why = opened.why;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace platform
