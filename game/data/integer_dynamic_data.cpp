/*
 * Decides how a change of coins, gems, rank or gears is shown: its sound, its particle prefab, how
 * many particles fly and how long a decrease runs. A caller turns an entity into a kind with
 * KindOf and passes that kind to the other methods. An entity of no known kind has no sound or
 * prefab, but its amounts are scaled by the coin record. The rule in Describe makes sure that the
 * records exist and that their bounds can be divided by.
 */
#include "game/data/integer_dynamic_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/meta.h"

namespace game {

namespace {

Data::CacheSlot integerDynamicData;

// The rule in Describe walks this list. A kind added to the enum but not here would go unchecked,
// and its missing record would show up only when InfoOf throws.
constexpr IntegerDynamicData::Type kKinds[] = {IntegerDynamicData::Type::Coin, IntegerDynamicData::Type::Gem,
                                               IntegerDynamicData::Type::Rank, IntegerDynamicData::Type::Gear};

}  // namespace

const IntegerDynamicData* Data::IntegerDynamic() {
    return Cached<IntegerDynamicData>(&Data::integerDynamic, integerDynamicData);
}

// The tests run in this order and the first match wins.
std::optional<IntegerDynamicData::Type> IntegerDynamicData::KindOf(const MetaEntity& entity) {
    if (entity.isCoins()) return Type::Coin;
    if (entity.isGems()) return Type::Gem;
    if (entity.isRank()) return Type::Rank;
    if (entity.isGears()) return Type::Gear;
    return std::nullopt;
}

std::string IntegerDynamicData::SoundPathOf(std::optional<Type> kind) {
    if (!kind) return {};
    switch (*kind) {
        case Type::Coin: return "ui_screens_hangar_coins_adding";
        case Type::Gem: return "ui_screens_hangar_gems_adding";
        case Type::Rank: return "ui_screens_hangar_cups_adding";
        // Gears have no sound of their own and share the gems'.
        case Type::Gear: return "ui_screens_hangar_gems_adding";
    }
    // Reached only by a number that is not one of the enumerators.
    return {};
}

std::string IntegerDynamicData::PrefabPathOf(std::optional<Type> kind) const {
    // No kind gives an empty path, but a kind without a record throws from InfoOf.
    if (!kind) return {};
    return Data::WithoutExtension(InfoOf(*kind).particlePath);
}

int IntegerDynamicData::ParticlesCount(std::optional<Type> kind, std::int64_t increase) const {
    // An empty kind takes the coin record, yet it does not equal Rank below, so it skips the
    // one-per-point case.
    const Info& info = InfoOf(kind.value_or(Type::Coin));
    // Small rank gains fly one cup per point.
    if (kind == Type::Rank && increase <= info.loIncreaseStars)
        return static_cast<int>(std::max<std::int64_t>(increase, 0));
    // Places the increase between the two delta bounds, then applies that share to the star
    // counts. With deltas 10 to 110 and stars 5 to 25, an increase of 60 gives a share of 0.5 and
    // 15 particles; 10 or less gives 5, and 110 or more gives 25. The clamp keeps increases
    // outside the bounds from going past either count.
    const float t = std::clamp(static_cast<float>(increase - info.loIncreaseDelta) /
                                   static_cast<float>(info.hiIncreaseDelta - info.loIncreaseDelta),
                               0.0f, 1.0f);
    // The cast drops the fraction, so 15.9 becomes 15 particles.
    return static_cast<int>(static_cast<float>(info.loIncreaseStars) +
                            static_cast<float>(info.hiIncreaseStars - info.loIncreaseStars) * t);
}

float IntegerDynamicData::DecreaseDuration(std::optional<Type> kind, std::int64_t decrease) const {
    const Info& info = InfoOf(kind.value_or(Type::Coin));
    // The same scaling applied to time: with bounds 100 to 300 and times 0.5 to 1.5, a decrease of
    // 200 takes 1.0. The decrease is given as a positive amount.
    const float t = std::clamp(
        (static_cast<float>(decrease) - info.loDecreaseDelta) / (info.hiDecreaseDelta - info.loDecreaseDelta), 0.0f,
        1.0f);
    return info.loDecreaseTime + (info.hiDecreaseTime - info.loDecreaseTime) * t;
}

// Throws instead of returning null, so callers use the record without a check. The reference stays
// good as long as the record remains in infos.
const IntegerDynamicData::Info& IntegerDynamicData::InfoOf(Type kind) const {
    const auto found = infos.find(kind);
    if (found == infos.end()) {
        throw std::out_of_range("IntegerDynamicData: infos: no record for " +
                                engine::TypeOf<Type>().EnumName(static_cast<std::int64_t>(kind)));
    }
    return found->second;
}

void IntegerDynamicData::Info::Describe(engine::TypeBuilder<Info>& type) {
    type.Name("IntegerDynamicData.Info")
        .Constructor<>()
        .Field("particlePath", &Info::particlePath)
        .Field("loIncreaseDelta", &Info::loIncreaseDelta)
        .Field("hiIncreaseDelta", &Info::hiIncreaseDelta)
        .Field("loIncreaseStars", &Info::loIncreaseStars)
        .Field("hiIncreaseStars", &Info::hiIncreaseStars)
        .Field("loDecreaseDelta", &Info::loDecreaseDelta)
        .Field("hiDecreaseDelta", &Info::hiDecreaseDelta)
        .Field("loDecreaseTime", &Info::loDecreaseTime)
        .Field("hiDecreaseTime", &Info::hiDecreaseTime);
}

void IntegerDynamicData::Describe(engine::TypeBuilder<IntegerDynamicData>& type) {
    type.Name("IntegerDynamicData")
        .Constructor<>()
        .Field("otherValuesDelay", &IntegerDynamicData::otherValuesDelay)
        .Field("infos", &IntegerDynamicData::infos);
    type.Rule([](const IntegerDynamicData& data, engine::RuleSink& sink) {
        for (const Type kind : kKinds) {
            const std::string name = engine::TypeOf<Type>().EnumName(static_cast<std::int64_t>(kind));
            const auto found = data.infos.find(kind);
            if (found == data.infos.end()) {
                sink.Fail("infos", "no record for " + name);
                // Without a record there is nothing to compare, and the end iterator must not be
                // read.
                continue;
            }
            const Info& info = found->second;
            // Equal bounds fail too, because ParticlesCount and DecreaseDuration divide by the
            // difference. Star counts and times are free to run downwards, as the scaling works in
            // either direction.
            if (info.loIncreaseDelta >= info.hiIncreaseDelta || info.loDecreaseDelta >= info.hiDecreaseDelta) {
                sink.Fail("infos", name + ": each lo bound must be below its hi bound");
            }
        }
    });
}

// These names also appear in the error texts above, which get them through EnumName.
void Describe(engine::TypeBuilder<IntegerDynamicData::Type>& type) {
    type.Name("IntegerDynamicData.Type")
        .Value("Coin", IntegerDynamicData::Type::Coin)
        .Value("Gem", IntegerDynamicData::Type::Gem)
        .Value("Rank", IntegerDynamicData::Type::Rank)
        .Value("Gear", IntegerDynamicData::Type::Gear);
}

}  // namespace game
