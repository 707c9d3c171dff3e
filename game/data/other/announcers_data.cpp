/*
 * Serves the race's call-outs and kill-streak steps from the cached announcers asset and describes
 * their types to the type system. A streak count leads to a call-out type through one lookup and
 * to a duration through another, and the type then leads to its picture and tweens. Both streak
 * lookups depend on steps in rising order, which the rule at the end checks.
 */
#include "game/data/other/announcers_data.h"

#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot announcersData;

}  // namespace

const AnnouncersData* Data::Announcers() { return Cached<AnnouncersData>(&Data::announcers, announcersData); }

const AnnouncerData& AnnouncersData::GetAnnouncerData(AnnouncerType type) const {
    const auto found = announcers.find(type);
    if (found == announcers.end()) {
        throw std::out_of_range("AnnouncersData: no announcer " + std::string(ToString(type)));
    }
    return found->second;
}

// Among the steps only an exact match counts, so a streak that falls between two of them earns
// nothing: with steps at 2, 3 and 5, streak 3 finds its step and streak 4 finds none.
std::optional<AnnouncerType> AnnouncersData::GetKillstreakAnnouncer(int streakValue) const {
    for (const KillstreakDef& step : killstreaks) {
        if (step.streakValue == streakValue) return step.announcerType;
    }
    // The last step holds the highest value because the list rises, so with steps at 2, 3 and 5 a
    // streak of 7 repeats the call-out of 5. The emptiness test must come first, as back() on an
    // empty vector is undefined.
    if (!killstreaks.empty() && streakValue >= killstreaks.back().streakValue) return killstreaks.back().announcerType;
    return std::nullopt;
}

float AnnouncersData::GetKillstreakDuration(int streakValue) const {
    if (killstreaks.empty()) throw std::out_of_range("AnnouncersData: no kill streaks");
    // Walks up while the next step is reached: with steps at 2, 3 and 5, streak 4 stops at 3 and
    // streak 1 stays at 2. Unlike the call-out lookup, a streak between two steps still gets a
    // value.
    std::size_t step = 0;
    while (step + 1 < killstreaks.size() && streakValue >= killstreaks[step + 1].streakValue) ++step;
    return killstreaks[step].duration;
}

void AnnouncerTweenParams::Describe(engine::TypeBuilder<AnnouncerTweenParams>& type) {
    type.Name("AnnouncerTweenParams")
        .Constructor<>()
        .Field("scale", &AnnouncerTweenParams::scale)
        .Field("fade", &AnnouncerTweenParams::fade)
        .Field("move", &AnnouncerTweenParams::move);
}

void AnnouncerData::Describe(engine::TypeBuilder<AnnouncerData>& type) {
    type.Name("AnnouncerData")
        .Constructor<>()
        .Field("sprite", &AnnouncerData::sprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("initial", &AnnouncerData::initial)
        .Field("show", &AnnouncerData::show)
        .Field("hide", &AnnouncerData::hide)
        .Field("time", &AnnouncerData::time);
}

void AnnouncersData::KillstreakDef::Describe(engine::TypeBuilder<KillstreakDef>& type) {
    type.Name("AnnouncersData.KillstreakDef")
        .Constructor<>()
        .Field("streakValue", &KillstreakDef::streakValue)
        .Field("announcerType", &KillstreakDef::announcerType)
        .Field("duration", &KillstreakDef::duration);
}

void AnnouncersData::Describe(engine::TypeBuilder<AnnouncersData>& type) {
    type.Name("AnnouncersData")
        .Constructor<>()
        .Field("blockTime", &AnnouncersData::blockTime)
        .Field("announcers", &AnnouncersData::announcers)
        .Field("initScaleHitAnnouncer", &AnnouncersData::initScaleHitAnnouncer)
        .Field("hitBounceAnnouncer", &AnnouncersData::hitBounceAnnouncer)
        .Field("delayBounceAnnouncer", &AnnouncersData::delayBounceAnnouncer)
        .Field("killstreaks", &AnnouncersData::killstreaks);
    // The streak steps are walked in order; a streak's duration is read from them whenever a kill lands.
    type.Rule([](const AnnouncersData& data, engine::RuleSink& sink) {
        if (data.killstreaks.empty()) sink.Fail("killstreaks", "a streak needs at least one step");
        for (std::size_t step = 1; step < data.killstreaks.size(); ++step) {
            // Equal values fail too: for a doubled step the call-out lookup would take the first
            // and the duration lookup the last.
            if (data.killstreaks[step].streakValue <= data.killstreaks[step - 1].streakValue) {
                sink.Fail("killstreaks", "the steps are not in rising streakValue order");
            }
        }
        for (const auto& [announcer, info] : data.announcers) {
            if (info.sprite.empty()) sink.Fail("announcers", std::string(ToString(announcer)) + " has no picture");
        }
    });
}

}  // namespace game
