#pragma once

#include <array>

namespace game {

// One-dimensional gradient noise and its fractal sum, which give the cars' idle bobbing its unsteady, organic motion.
class Noise {
public:
    // The permutation of the reference improved gradient noise, with its first entry again at the end.
    static const std::array<int, 257> PERMUTATION;

    static float Fade(float t);
    static float Grad(int hash, float x);
    static float Lerp(float t, float a, float b);
    // In [-1, 1], and 0 at every integer.
    static float Value(float x);
    // `octave` layers of Value, each at twice the frequency and half the amplitude of the last; 0 below one octave.
    static float FbmValue(float x, int octave);
};

}  // namespace game
