/*
 * Splits a content address into path and key, joins them again, and tells names and folders apart
 * by the text alone, without looking at the content.
 */
#include "engine/resources/address.h"

namespace engine {

Address Address::Parse(std::string_view text) {
    Address address;
    const auto hash = text.find('#');
    // Without a '#', hash is npos and substr takes the whole text. "Data/Cards/Turbo#3" gives the
    // path "Data/Cards/Turbo" and the key "3".
    address.path = std::string(text.substr(0, hash));
    if (hash != std::string_view::npos) address.key = std::string(text.substr(hash + 1));
    while (!address.path.empty() && address.path.back() == '/') address.path.pop_back();
    return address;
}

std::string Address::ToString() const { return key.empty() ? path : path + "#" + key; }

std::string_view Address::name() const {
    if (!key.empty()) return key;
    std::string_view view = path;
    const auto slash = view.rfind('/');
    return slash == std::string_view::npos ? view : view.substr(slash + 1);
}

std::string_view AssetName(std::string_view address) {
    const auto cut = address.find_last_of("/#");
    return cut == std::string_view::npos ? address : address.substr(cut + 1);
}

bool InFolder(std::string_view address, std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty()) return true;
    // The slash keeps "Data/CardsOld/A" out of "Data/Cards"; the size test before it keeps the
    // index in range and leaves out the folder itself.
    return address.size() > folder.size() && address.substr(0, folder.size()) == folder &&
           address[folder.size()] == '/';
}

}  // namespace engine
