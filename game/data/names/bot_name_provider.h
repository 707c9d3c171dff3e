#pragma once

#include <string>

namespace game {

// A source of names for the simulated online opponents. The opponents' name container keeps several of these and
// picks among all the names they offer together.
class IBotNameProvider {
public:
    virtual ~IBotNameProvider() = default;

    // How many names this source offers.
    virtual int Length() const = 0;
    // The name at a position from 0 to Length() - 1.
    virtual std::string Item(int index) const = 0;
};

}  // namespace game
