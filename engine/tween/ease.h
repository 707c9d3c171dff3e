#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a tween moves between its ends. The numbers are the ones content and saved data use; Custom means "follow the
// tween's own curve".
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom = 37,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back eases overshoot, and the elastic eases' amplitude, unless a tween says otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for a linear progress t in [0, 1]: 0 at 0 and 1 at 1 for every ease but the flashes, which end
// where their count of flashes leaves them. `overshoot` is the back eases' overshoot, the elastic eases' amplitude
// and the flashes' count; `period` is the elastic eases' period (0 for the usual one) and the flashes' decay (-1 to 1).
// Unset and Custom ease as the default does.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

std::string_view ToString(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
