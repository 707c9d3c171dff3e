#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// A script that the driver lists when its node is visible: a text or a control, by kind and with its words.
class ItemSource {
public:
    virtual ~ItemSource() = default;
    virtual std::string_view itemKind() const = 0;
    virtual std::string itemText() const { return {}; }
};

}  // namespace engine::ui
