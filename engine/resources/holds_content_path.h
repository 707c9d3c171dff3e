#pragma once

#include <string_view>

namespace engine {

// Marks a string field of a description as holding the address of content that the code uses by path (a card's icon,
// a league's badge), so that the check of loaded content reports an address with nothing there, as reading a
// ContentPath does: .Field("icon", &CardUiData::icon).Attribute(engine::HoldsContentPath{})
// Addresses that all lie below one folder may leave it out, as templates' addresses leave out "Prefabs/":
// .Attribute(engine::HoldsContentPath{.folder = "Prefabs/"})
struct HoldsContentPath {
    std::string_view folder;
};

}  // namespace engine
