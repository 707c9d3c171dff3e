#pragma once

// The calls below are made through pointers, so the header's checking macros (which name the functions) are off.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace engine::net {

// libcurl, loaded into the process the first time a request leaves it rather than when the game starts, so that a
// game whose services are all answered in process never maps it, nor the TLS and authentication libraries it brings.
// Loaded once and kept for the life of the process; the process-wide set-up is made on loading.
struct CurlLibrary {
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The library, or null with the loader's reason in `error` when it cannot be loaded.
    static const CurlLibrary* Load(std::string& error);
};

}  // namespace engine::net
