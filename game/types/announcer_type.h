#pragma once

namespace game {

// The announcer banners of a race: countdown, praise, kill streaks, places and the final verdict.
enum class AnnouncerType : int {
    None = 0,
    One = 1,
    Two = 2,
    Three = 3,
    Go = 4,
    GoodJob = 5,
    Perfect = 6,
    Cool = 7,
    Excellent = 8,
    Great = 9,
    NotBad = 10,
    Ouch = 11,
    DoubleKill = 12,
    TripleKill = 13,
    MegaKill = 14,
    Dominating = 15,
    Wanted = 16,
    Blocked = 17,
    Boom = 18,
    NiceShot = 19,
    FullSpeed = 20,
    FirstPlace = 21,
    SecondPlace = 22,
    ThirdPlace = 23,
    FourthPlace = 24,
    Victory = 25,
    Defeat = 26,
};

}  // namespace game
