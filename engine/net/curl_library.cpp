/*
 * Opens libcurl at run time, looks up the functions the engine calls and keeps their addresses in
 * one table shared by the process. The first Load does all the work, and every later call returns
 * that same outcome, whether success or failure.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

namespace engine::net {

namespace {

// The type of `function` decides the cast. The caller chains these calls with &&, so the first
// absent symbol ends the chain and is the one left in `missing`.
template <class Function>
bool Bind(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function) missing = name;
    return function != nullptr;
}

struct Loaded {
    CurlLibrary library;
    std::string error;
};

Loaded LoadOnce() {
    Loaded loaded;
    // The soname that Debian's runtime package installs; the development link name may be absent.
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, and a std::string must not be built from null.
        const char* reason = ::dlerror();
        loaded.error = reason ? reason : "libcurl.so.4 cannot be loaded";
        return loaded;
    }
    auto& api = loaded.library;
    // Needed only during loading, so it stays out of the table. decltype merely reads the declared
    // type and creates no link-time reference to libcurl.
    decltype(&curl_global_init) globalInit = nullptr;
    std::string missing;
    const bool bound = Bind(handle, "curl_global_init", globalInit, missing) &&
                       Bind(handle, "curl_multi_init", api.multiInit, missing) &&
                       Bind(handle, "curl_multi_cleanup", api.multiCleanup, missing) &&
                       Bind(handle, "curl_multi_perform", api.multiPerform, missing) &&
                       Bind(handle, "curl_multi_info_read", api.multiInfoRead, missing) &&
                       Bind(handle, "curl_multi_add_handle", api.multiAddHandle, missing) &&
                       Bind(handle, "curl_multi_remove_handle", api.multiRemoveHandle, missing) &&
                       Bind(handle, "curl_easy_init", api.easyInit, missing) &&
                       Bind(handle, "curl_easy_cleanup", api.easyCleanup, missing) &&
                       Bind(handle, "curl_easy_setopt", api.easySetopt, missing) &&
                       Bind(handle, "curl_easy_getinfo", api.easyGetinfo, missing) &&
                       Bind(handle, "curl_easy_strerror", api.easyStrerror, missing) &&
                       Bind(handle, "curl_slist_append", api.slistAppend, missing) &&
                       Bind(handle, "curl_slist_free_all", api.slistFreeAll, missing);
    if (!bound) {
        loaded.error = "libcurl lacks " + missing;
    } else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "libcurl cannot set itself up";
    }
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    static const Loaded loaded = LoadOnce();  // thread-safe; the library stays loaded until the process ends
    // Overwrites the caller's text on success too, leaving it empty.
    error = loaded.error;
    return loaded.error.empty() ? &loaded.library : nullptr;
}

}  // namespace engine::net
