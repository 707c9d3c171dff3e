#include "engine/resources/content_requests.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Requests {
    std::mutex mutex;
    std::vector<ContentRequests::AddressRequest> addresses;
    std::vector<ContentRequests::FolderRequest> folders;
    std::vector<ContentRequests::KeyRequest> keys;
    std::map<std::string, ContentRequests::KeyCheck, std::less<>> checks;
};
Requests& All() {
    static Requests* requests = new Requests();
    return *requests;
}

}  // namespace

void ContentRequests::Address(std::string address, const TypeInfo& type, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().addresses.push_back({std::move(address), &type, std::move(requester)});
}

void ContentRequests::Folder(std::string folder, const TypeInfo& type, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().folders.push_back({std::move(folder), &type, std::move(requester)});
}

void ContentRequests::Key(std::string kind, std::string key, std::string requester) {
    std::lock_guard lock(All().mutex);
    All().keys.push_back({std::move(kind), std::move(key), std::move(requester)});
}

void ContentRequests::SetKeyCheck(std::string kind, KeyCheck check) {
    std::lock_guard lock(All().mutex);
    All().checks[std::move(kind)] = std::move(check);
}

std::vector<ContentRequests::AddressRequest> ContentRequests::addresses() {
    std::lock_guard lock(All().mutex);
    return All().addresses;
}

std::vector<ContentRequests::FolderRequest> ContentRequests::folders() {
    std::lock_guard lock(All().mutex);
    return All().folders;
}

std::vector<ContentRequests::KeyRequest> ContentRequests::keys() {
    std::lock_guard lock(All().mutex);
    return All().keys;
}

const ContentRequests::KeyCheck* ContentRequests::FindKeyCheck(std::string_view kind) {
    std::lock_guard lock(All().mutex);
    auto found = All().checks.find(kind);
    return found == All().checks.end() ? nullptr : &found->second;
}

}  // namespace engine
