#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where a resource lives in the content: a path under the content folder without its extension, optionally followed by
// "#key" for one entry of a file that holds many ("Data/Cards/Turbo#3").
struct Address {
    std::string path;
    std::string key;

    static Address Parse(std::string_view text);
    std::string ToString() const;
    // The asset's name: the entry's key, or else the last segment of the path ("Turbo").
    std::string_view name() const;
    friend bool operator==(const Address&, const Address&) = default;
};

// The name of the asset at an address.
std::string_view AssetName(std::string_view address);

// Whether `address` lies in `folder` or below it; an empty folder is the whole content.
bool InFolder(std::string_view address, std::string_view folder);

}  // namespace engine
