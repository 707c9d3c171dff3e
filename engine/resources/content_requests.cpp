/*
 * Collects requests for content in one process-wide registry and hands back copies of those that
 * concern a given set of resources. Each request is stamped with the id in `reading` when it is
 * made: 0 for the code's own, or the id that a live Reading has set. The queries then return the
 * requests stamped 0 together with those of the id asked for. One mutex guards all of it, and
 * requests are only ever added.
 */
#include "engine/resources/content_requests.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct Requests {
    std::mutex mutex;
    std::vector<ContentRequests::AddressRequest> addresses;
    std::vector<ContentRequests::FolderRequest> folders;
    std::vector<std::pair<std::string, std::uint64_t>> essentialFolders;  // with the resources that asked
    std::vector<ContentRequests::KeyRequest> keys;
    std::map<std::string, ContentRequests::KeyCheck, std::less<>> checks;
    std::uint64_t reading = 0;
};
// Made on first use, so registration works during static initialization, and never deleted, so it
// also works during static destruction. It takes no lock itself: callers hold the mutex while they
// use the members.
Requests& All() {
    static Requests* requests = new Requests();
    return *requests;
}

template <typename Request>
std::vector<Request> MadeFor(const std::vector<Request>& requests, std::uint64_t resources) {
    std::vector<Request> made;
    for (const Request& request : requests) {
        if (request.content == 0 || request.content == resources) made.push_back(request);
    }
    return made;
}

}  // namespace

ContentRequests::Reading::Reading(std::uint64_t resources) {
    std::lock_guard lock(All().mutex);
    // The id before is kept and put back by the destructor, so Readings can nest: with 7 inside 5,
    // requests are stamped 7, then 5 again, then 0. They must end in the reverse order of their
    // start.
    outer_ = std::exchange(All().reading, resources);
}

ContentRequests::Reading::~Reading() {
    std::lock_guard lock(All().mutex);
    All().reading = outer_;
}

void ContentRequests::Address(std::string address, const TypeInfo& type, std::string requester) {
    std::lock_guard lock(All().mutex);
    // The type is kept by pointer, so it must outlive the registry's use.
    All().addresses.push_back({std::move(address), &type, std::move(requester), All().reading});
}

void ContentRequests::Essential(std::string address, const TypeInfo& type, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().addresses.push_back({std::move(address), &type, std::move(requester), All().reading, /*essential=*/true});
}

void ContentRequests::Folder(std::string folder, const TypeInfo& type, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().folders.push_back({std::move(folder), &type, std::move(requester), All().reading});
}

void ContentRequests::EssentialFolder(std::string folder) {
    std::lock_guard lock(All().mutex);
    All().essentialFolders.emplace_back(std::move(folder), All().reading);
}

void ContentRequests::Key(std::string kind, std::string key, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().keys.push_back({std::move(kind), std::move(key), std::move(requester), All().reading});
}

void ContentRequests::SetKeyCheck(std::string kind, KeyCheck check) {
    std::lock_guard lock(All().mutex);
    // A second check for the same kind replaces the first.
    All().checks[std::move(kind)] = std::move(check);
}

std::vector<ContentRequests::AddressRequest> ContentRequests::addresses(std::uint64_t resources) {
    std::lock_guard lock(All().mutex);
    return MadeFor(All().addresses, resources);
}

std::vector<ContentRequests::FolderRequest> ContentRequests::folders(std::uint64_t resources) {
    std::lock_guard lock(All().mutex);
    return MadeFor(All().folders, resources);
}

std::vector<std::string> ContentRequests::essentialFolders(std::uint64_t resources) {
    std::lock_guard lock(All().mutex);
    std::vector<std::string> made;
    for (const auto& [folder, content] : All().essentialFolders) {
        // A folder asked for by both the code and these resources is listed once, at its first
        // place; the other queries keep duplicates.
        if ((content == 0 || content == resources) && std::ranges::find(made, folder) == made.end()) {
            made.push_back(folder);
        }
    }
    return made;
}

std::vector<ContentRequests::KeyRequest> ContentRequests::keys(std::uint64_t resources) {
    std::lock_guard lock(All().mutex);
    return MadeFor(All().keys, resources);
}

const ContentRequests::KeyCheck* ContentRequests::FindKeyCheck(std::string_view kind) {
    std::lock_guard lock(All().mutex);
    auto found = All().checks.find(kind);
    // The pointer is used after the lock is released. It stays valid because map entries do not
    // move when others are added and none is erased, but setting the same kind again changes the
    // check behind it.
    return found == All().checks.end() ? nullptr : &found->second;
}

}  // namespace engine
