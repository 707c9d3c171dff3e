#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/tween_params.h"
#include "game/types/announcer_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// How a call-out scales, fades and moves in one phase of its appearance.
struct AnnouncerTweenParams {
    ScaleParams scale;
    FadeParams fade;
    MoveParams move;

    static void Describe(engine::TypeBuilder<AnnouncerTweenParams>& type);
};

// One call-out of a race: its picture, how it comes in, shows and goes, and how long it stays on screen.
class AnnouncerData {
public:
    static void Describe(engine::TypeBuilder<AnnouncerData>& type);

    // The picture's image address.
    std::string sprite;
    AnnouncerTweenParams initial;
    AnnouncerTweenParams show;
    AnnouncerTweenParams hide;
    float time = 0;
};

// The race's call-outs, how a repeated hit bounces its call-out, and which call-out each kill streak earns.
class AnnouncersData {
public:
    struct KillstreakDef {
        int streakValue = 0;
        AnnouncerType announcerType = AnnouncerType::None;
        float duration = 0;

        static void Describe(engine::TypeBuilder<KillstreakDef>& type);
    };

    // Throws std::out_of_range for a call-out that is not described.
    const AnnouncerData& GetAnnouncerData(AnnouncerType type) const;
    // The call-out of a streak: its own step's, or the last step's for a streak beyond every step; none otherwise.
    std::optional<AnnouncerType> GetKillstreakAnnouncer(int streakValue) const;
    // How long a streak lasts: the duration of the step it has reached (the first step below the second).
    float GetKillstreakDuration(int streakValue) const;

    static void Describe(engine::TypeBuilder<AnnouncersData>& type);

    float blockTime = 2.0f;
    std::map<AnnouncerType, AnnouncerData> announcers;
    float initScaleHitAnnouncer = 1;
    ScaleData hitBounceAnnouncer;
    float delayBounceAnnouncer = 0;
    // In rising streakValue order.
    std::vector<KillstreakDef> killstreaks;
};

}  // namespace game
