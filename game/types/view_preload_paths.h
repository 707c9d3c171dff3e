#pragma once

#include <string>
#include <vector>

namespace game {

class AssetPaths;

// The templates of every view and effect that one card's ability may make in a race, so that they can be loaded
// before the card is first played.
class IViewPreloadPaths {
public:
    virtual ~IViewPreloadPaths() = default;
    virtual std::vector<std::string> GetPaths(const AssetPaths& assets) const = 0;
};

}  // namespace game
