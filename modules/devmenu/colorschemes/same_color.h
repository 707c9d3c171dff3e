#pragma once

#include "engine/math/math.h"

namespace modules::devmenu {

// Two colours are the same when the squared differences of their four channels sum to less than 1e-10: an edit that
// moves a colour less than that is no change.
inline bool SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace modules::devmenu
