#pragma once

namespace game {

// The neighbouring 32-bit floats of a value, by bit pattern: the cell-row motion uses them to keep two positions
// apart by the smallest step there is.
class FloatUtility {
public:
    static float GetPreviousFloat(float v);
    static float GetNextFloat(float v);
};

}  // namespace game
