#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

// The progress bar of the loading screen: its fill grows while the game starts, quickly at first and then ever more
// slowly, so that it keeps moving however long the start takes and is nearly full when the game takes over. The fill
// starts as a stub as wide as its rounded ends, and a little car rides on the bar at the fill's end.
class LoadingBar final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<LoadingBar>& type);

    float progress() const { return progress_; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void Show();

    engine::Handle<engine::ui::RectTransform> fill_;
    engine::Handle<engine::ui::RectTransform> rider_;
    float expectedSeconds_ = 1.5f;  // the time in which the bar fills two thirds of the way
    float endsWidth_ = 28;          // the width of the fill's two rounded ends together
    float elapsed_ = 0;
    float progress_ = 0;
};

}  // namespace game
