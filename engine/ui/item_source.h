#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A script that the driver lists when its node is visible: a text or a control, by kind and with its words.
class ItemSource {
public:
    virtual ~ItemSource() = default;
    virtual std::string_view itemKind() const = 0;
    virtual std::string itemText() const { return {}; }
    // The handlers that content bound to it by name, each as "Script.Handler".
    virtual std::vector<std::string> itemHandlers() const { return {}; }
};

}  // namespace engine::ui
