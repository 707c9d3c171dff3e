#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class Text;
}

namespace modules::devmenu {

class TumblerModel;
class TumblerView;

// The notice that every widget of the menu shares: a message, a "don't show again" tumbler and a close button that
// tells the last caller whether the tumbler was ticked.
class Popup final : public engine::Script {
public:
    engine::Handle<engine::ui::Text> message;
    engine::Handle<TumblerView> tumbler;

    void Show(const std::string& text, std::function<void(bool dontShowAgain)> callback = {});
    void Hide();
    bool shown() const;

    static void Describe(engine::TypeBuilder<Popup>& type);

private:
    std::shared_ptr<TumblerModel> tumblerModel_;
    std::function<void(bool)> callback_;
};

}  // namespace modules::devmenu
