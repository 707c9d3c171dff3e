/*
 * Turns the unscaled time since the start into a progress between 0 and 1 and lays out the fill
 * and the optional rider from it each frame.
 */
#include "game/ui/loading_bar.h"

#include <cmath>

#include "engine/base/game_time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LoadingBar::Describe(engine::TypeBuilder<LoadingBar>& type) {
    type.Name("LoadingBar")
        .Field("fill", &LoadingBar::fill_)
        .Required()
        .Field("rider", &LoadingBar::rider_)
        .Field("expectedSeconds", &LoadingBar::expectedSeconds_)
        .Field("endsWidth", &LoadingBar::endsWidth_);
}

void LoadingBar::OnStarted() { Show(); }

void LoadingBar::OnUpdate() {
    elapsed_ += time().unscaledDeltaTime;
    // With 1.5 expected seconds this gives 0.63 after 1.5 seconds and 0.86 after 3.
    progress_ = 1.0f - std::exp(-elapsed_ / expectedSeconds_);
    Show();
}

void LoadingBar::Show() {
    fill_->SetAnchorMax({progress_, 1});
    // The extra width shrinks from 28 at progress 0 through 14 at one half to 0 at the end.
    fill_->SetSizeDelta({endsWidth_ * (1 - progress_), 0});
    if (auto* rider = rider_.get()) rider->SetAnchors({progress_, 1}, {progress_, 1});
}

}  // namespace game
