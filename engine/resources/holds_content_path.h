#pragma once

namespace engine {

// Marks a string field of a description as holding the address of content that the code uses by path (a card's icon,
// a league's badge), so that the check of loaded content reports an address with nothing there, as reading a
// ContentPath does: .Field("icon", &CardUiData::icon).Attribute(engine::HoldsContentPath{})
struct HoldsContentPath {};

}  // namespace engine
