/*
 * Builds the feature table that describes a card's ability level by level, and registers the
 * ability assets and their level infos with the type registry. The first read of the table runs
 * the card's own TryLoadFeatures, which clears the rows and then appends one per feature. Each row
 * asks for a value at every level from 1 to the card's top, mostly from the level's info asset,
 * which is loaded by path and cached. The card, the infos and the finished table are all kept in
 * mutable members, so const reads fill them. Data has to be able to supply the cards before the
 * table is first read, because the table is built once and its rows take their length from the
 * card.
 */
#include "game/data/cards/card_ability_data.h"

#include <algorithm>
#include <cmath>

#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"

namespace game {

namespace {

// Describes the ability asset of one card, which must name that card.
template <class Member>
void DescribeMember(engine::TypeBuilder<Member>& type, std::string name) {
    // Only what is special to the card's class is described here; type and emitterDuration are
    // described once, on the CardAbilityData base. The template keyword is needed because the
    // builder depends on Member.
    type.Name(std::move(name)).template Base<CardAbilityData>().template Constructor<>();
    type.Rule([](const Member& data, engine::RuleSink& sink) {
        // type is filled from content and starts as None, so an asset that leaves it out is
        // reported as well as one that names another card. The check matters because type, not the
        // class, decides which card and which level assets are looked up.
        if (data.type != Member::kCard) {
            const engine::TypeInfo& cards = engine::TypeOf<CardType>();
            sink.Fail("type", "the ability of " + cards.EnumName(static_cast<int>(Member::kCard)) + " names " +
                                  cards.EnumName(static_cast<int>(data.type)));
        }
    });
}

}  // namespace

const CardFeatureValue& CardFeatureInfo::ValueAtLevel(int level) const {
    // This has to come before the clamp: with no values the upper bound would be 0, below the
    // lower bound of 1, and std::clamp is undefined for such a range.
    if (values.empty()) throw std::out_of_range("CardFeatureInfo: a feature without values");
    // Levels count from 1 and entries from 0. With 3 values, level 2 reads entry 1, level 0 is
    // raised to 1 and reads entry 0, and level 7 is lowered to 3 and reads entry 2.
    return values[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(values.size())) - 1)];
}

std::string CardAbilityData::GetAbilityResourcesPath(std::string_view cardId) {
    return std::string(AbilityPath) + "/" + std::string(cardId);
}

std::string CardAbilityData::GetInfoResourcesPath(std::string_view cardId, int level) {
    // The level is written as given, without a range check, so level 0 ends in "#0". Whether such
    // an entry exists shows only when LoadAbilityInfo loads it.
    return std::string(InfoPath) + "/" + std::string(cardId) + "#" + std::to_string(level);
}

// Finds the card by type and keeps the pointer, so the card data must outlive this asset's use of
// it.
const CardData* CardAbilityData::CardData() const {
    if (!cardData_) {
        // Only a card that was found is kept. A null result leaves cardData_ null, so a call made
        // before the cards are available does no harm to later ones, which search again.
        const CardsData* cards = Data::Cards();
        cardData_ = cards ? cards->GetCardData(type) : nullptr;
    }
    return cardData_;
}

// Gives the level's info as the common base class, from the cache when it can; LoadInfo then
// checks that it is the kind its caller asked for.
const AbilityInfo* CardAbilityData::LoadAbilityInfo(int level) const {
    const auto cached = infosCache_.find(level);
    // A hit may hold null, which means the level was already searched for and has no asset.
    if (cached != infosCache_.end()) return cached->second;
    const CardsData* cards = Data::Cards();
    // Nothing is cached on this path, unlike for a level that was searched and not found, so the
    // level is looked up properly once the cards exist.
    if (!cards) return nullptr;
    // The path is made from the card's id, and InfoType tells the loader which class to expect.
    // The result comes back untyped.
    const void* asset = Data::Load(GetInfoResourcesPath(cards->GetCardId(type), level), InfoType());
    // The untyped pointer stands for an object of the card's own info class, so the type system
    // first converts it to its AbilityInfo part; a static_cast straight from the loaded pointer
    // would skip that step. The const_cast only fits Cast's parameter, and the result is held as
    // const again.
    const auto* info =
        static_cast<const AbilityInfo*>(InfoType().Cast(const_cast<void*>(asset), engine::TypeOf<AbilityInfo>()));
    // A level without an asset is remembered too, so that asking again costs no search.
    infosCache_.emplace(level, info);
    return info;
}

const std::vector<CardFeatureInfo>& CardAbilityData::featureInfos() const {
    if (!featuresLoaded_) {
        // The virtual call runs the card's own list of rows. Code inside it must append rows and
        // not read the table through featureInfos or GetFeature, because the flag is still false
        // and the build would start over inside itself.
        TryLoadFeatures();
        // Set only after the build has finished. If a level turns out to be of another kind,
        // LoadInfo throws, the flag stays false and the next read builds the table again from its
        // cleared start.
        featuresLoaded_ = true;
    }
    return featureInfos_;
}

// Searches the rows in order and returns the first match. The pointer leads into the table itself,
// so it stays good as long as this asset lives and its table is not rebuilt.
const CardFeatureInfo* CardAbilityData::GetFeature(CardFeatureType feature) const {
    const auto& features = featureInfos();
    const auto found = std::ranges::find(features, feature, &CardFeatureInfo::type);
    return found == features.end() ? nullptr : &*found;
}

// Clearing drops the rows left by a build that threw halfway, which would otherwise appear twice
// after the next attempt. Running it on a finished table would invalidate the references and
// pointers already handed out.
void CardAbilityData::TryLoadFeatures() const { featureInfos_.clear(); }

// valueAt is called only before this method returns, and AddFeature relies on that: the function
// it passes captures its source by reference.
void CardAbilityData::AppendFeature(CardFeatureType feature,
                                    const std::function<CardFeatureValue(int level)>& valueAt) const {
    CardFeatureInfo row;
    row.type = feature;
    // Within the class the plain name CardData means the method, so the type has to be written
    // with its namespace.
    const game::CardData* card = CardData();
    // Entry i must belong to level i + 1, so a value is added even for a level without info, for
    // which AddFeature returns zeros. A top level of 3 gives entries 0 to 2. Without a card the
    // row stays empty, and ValueAtLevel throws on it.
    for (int level = 1; card && level <= card->maxLevel; ++level) row.values.push_back(valueAt(level));
    // Adding a row may move the earlier ones in memory, so pointers to rows should be taken only
    // once the table is complete.
    featureInfos_.push_back(std::move(row));
}

// Takes the delay from the card's in-race data instead of the level infos, which is why it needs
// no source argument. The overload in CardAbilityDataOf that takes a source reads a field of the
// info instead.
void CardAbilityData::LoadDelay() const {
    const CardsData* cards = Data::Cards();
    const CardInGameData* inGame = cards ? cards->GetInGameData(type) : nullptr;
    // A card without in-race data still gets its Delay row, filled with zeros.
    const float delay = inGame ? inGame->delay : 0;
    // The level is ignored, so a delay of 1.5 on a card with 3 levels gives 1.5 three times.
    // Quantity 0 means that no count is shown.
    AppendFeature(CardFeatureType::Delay, [delay](int) { return CardFeatureValue{0, delay}; });
}

void TurboAbilityData::TryLoadFeatures() const {
    // The base call must come first in every override, since it empties the table and would erase
    // rows added before it. The calls after it set the order of the rows, here Duration,
    // Acceleration, Cooldown. Each row reads all levels, but the infos are cached: 3 rows over 10
    // levels make 30 reads and at most 10 loads.
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&TurboAbilityInfo::duration);
    LoadAcceleration(&TurboAbilityInfo::acceleration);
    LoadCooldown(&TurboAbilityInfo::cooldown);
}

void RocketAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDamage(&RocketAbilityInfo::damage);
    LoadSlowdown(&RocketAbilityInfo::slowdown);
    LoadCooldown(&RocketAbilityInfo::cooldown);
}

void AbsorbingShieldAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&AbsorbingShieldAbilityInfo::duration);
    // The Armor row shows the amount of damage the shield absorbs.
    LoadArmor(&AbsorbingShieldAbilityInfo::absorbingAmount);
    LoadCooldown(&AbsorbingShieldAbilityInfo::cooldown);
}

void ShieldAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&ShieldAbilityInfo::duration);
    LoadCooldown(&ShieldAbilityInfo::cooldown);
}

void ShockAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // The form without an argument: the delay comes from the card's in-race data and is the same
    // at every level.
    LoadDelay();
    LoadSlowdown(&ShockAbilityInfo::slowdown);
    LoadCooldown(&ShockAbilityInfo::cooldown);
}

void MineAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // Here the delay is tuned per level: the blinking time stands in the Delay row, and the card's
    // in-race delay is not used.
    LoadDelay(&MineAbilityInfo::blinkingTime);
    LoadDamage(&MineAbilityInfo::damage);
    LoadSlowdown(&MineAbilityInfo::slowdown);
    LoadCooldown(&MineAbilityInfo::cooldown);
}

void RocketSwarmAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // The function returns a whole CardFeatureValue, which AddFeature passes on as it is. Count
    // and damage stay separate: 5 rockets of 20 damage become {5, 20}, shown as "5 x 20", and not
    // 100.
    LoadDamage([](const RocketSwarmAbilityInfo& info) { return CardFeatureValue{info.rocketsCount, info.damage}; });
    LoadSlowdown(&RocketSwarmAbilityInfo::slowdown);
    LoadCooldown(&RocketSwarmAbilityInfo::cooldown);
}

void TurboSlamAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDelay();
    LoadDamage(&TurboSlamAbilityInfo::damage);
    LoadRange(&TurboSlamAbilityInfo::range);
    LoadCooldown(&TurboSlamAbilityInfo::cooldown);
}

void SlowdownAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadSlowdown(&SlowdownAbilityInfo::slowdown);
    LoadCooldown(&SlowdownAbilityInfo::cooldown);
}

void SpikesAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDelay(&SpikesAbilityInfo::blinkingTime);
    LoadSlowdown(&SpikesAbilityInfo::slowdown);
    LoadCooldown(&SpikesAbilityInfo::cooldown);
}

void RegenerationAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&RegenerationAbilityInfo::duration);
    // The Repair row holds a speed here, while QuickRepairAbilityData puts its repair value in the
    // same kind of row.
    LoadRepair(&RegenerationAbilityInfo::regenerationSpeed);
    LoadSlowdown(&RegenerationAbilityInfo::slowdown);
    LoadCooldown(&RegenerationAbilityInfo::cooldown);
}

void FlashAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadAcceleration(&FlashAbilityInfo::acceleration);
    LoadRange(&FlashAbilityInfo::range);
    LoadCooldown(&FlashAbilityInfo::cooldown);
}

void FlamethrowerAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&FlamethrowerAbilityInfo::duration);
    // The info's damage goes into the per-second row unchanged, unlike the drone's, which is
    // worked out from its bullets.
    LoadDamagePerSecond(&FlamethrowerAbilityInfo::damage);
    LoadRange(&FlamethrowerAbilityInfo::maximumFireDistance);
    LoadCooldown(&FlamethrowerAbilityInfo::cooldown);
}

void DroneAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&DroneAbilityInfo::duration);
    // All its bullets' damage over its time, in single precision and rounded half to even, as the screens show it.
    LoadDamagePerSecond([](const DroneAbilityInfo& info) {
        // The cast makes the product and the division floating-point, so no fraction is lost
        // before rounding. 10 bullets of 5 damage over 20 seconds give 2.5, which rounds to 2,
        // while 7 damage gives 3.5, which rounds to 4. This relies on the default rounding mode,
        // which nearbyint follows; std::round would turn 2.5 into 3.
        return std::nearbyint(static_cast<float>(info.bulletsCount) * info.damage / info.duration);
    });
    LoadRange(&DroneAbilityInfo::fireDistance);
    LoadCooldown(&DroneAbilityInfo::cooldown);
}

void SelfDestructionAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDelay();
    LoadDamage(&SelfDestructionAbilityInfo::damage);
    LoadRange(&SelfDestructionAbilityInfo::radiusBang);
    LoadCooldown(&SelfDestructionAbilityInfo::cooldown);
}

void EmpAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadRange(&EmpAbilityInfo::radius);
    LoadCooldown(&EmpAbilityInfo::cooldown);
}

void SmartRocketAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDamage(&SmartRocketAbilityInfo::damage);
    // The speed scale is shown in the Slowdown row as it is stored, without a conversion to
    // percent.
    LoadSlowdown(&SmartRocketAbilityInfo::speedScale);
    LoadCooldown(&SmartRocketAbilityInfo::cooldown);
}

void HealingShieldAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&HealingShieldAbilityInfo::duration);
    // Cooldown is appended before Armor here, so this table's row order differs from that of
    // AbsorbingShieldAbilityData. Code that wants a certain feature should use GetFeature and not
    // a fixed row number.
    LoadCooldown(&HealingShieldAbilityInfo::cooldown);
    LoadArmor(&HealingShieldAbilityInfo::absorbingAmount);
    // LoadDamageRedirect multiplies by 100, so the info holds a share: 0.25 is shown as 25.
    LoadDamageRedirect(&HealingShieldAbilityInfo::damageMultiplier);
}

void HarpoonAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&HarpoonAbilityInfo::duration);
    LoadRange(&HarpoonAbilityInfo::fireDistance);
    LoadCooldown(&HarpoonAbilityInfo::cooldown);
    LoadAcceleration(&HarpoonAbilityInfo::acceleration);
}

void AbsorbingTurboAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&AbsorbingTurboAbilityInfo::duration);
    LoadCooldown(&AbsorbingTurboAbilityInfo::cooldown);
    LoadAcceleration(&AbsorbingTurboAbilityInfo::acceleration);
    LoadDamageRedirect(&AbsorbingTurboAbilityInfo::damageMultiplier);
}

void AtomicRocketAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDamage(&AtomicRocketAbilityInfo::damage);
    LoadCooldown(&AtomicRocketAbilityInfo::cooldown);
    LoadRange(&AtomicRocketAbilityInfo::damageRadius);
}

void FrozenRocketAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadCooldown(&FrozenRocketAbilityInfo::cooldown);
    LoadDamage(&FrozenRocketAbilityInfo::damage);
    LoadFreezeDuration(&FrozenRocketAbilityInfo::freezeAbilitiesSeconds);
}

void BeaconAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&BeaconAbilityInfo::duration);
    LoadCooldown(&BeaconAbilityInfo::cooldown);
}

void RollAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&RollAbilityInfo::duration);
    LoadCooldown(&RollAbilityInfo::cooldown);
}

void EnergySpeedUpAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&EnergySpeedUpAbilityInfo::duration);
    LoadCooldown(&EnergySpeedUpAbilityInfo::cooldown);
    LoadEnergyBoost(&EnergySpeedUpAbilityInfo::energyCount);
}

void BoomJumpAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadCooldown(&BoomJumpAbilityInfo::cooldown);
    // The ratio is turned into percent as well, so 0.5 gives 50 in the row.
    LoadSelfDamage(&BoomJumpAbilityInfo::selfDamageRatio);
    LoadRange(&BoomJumpAbilityInfo::range);
}

void GrenadeAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // Same form as the rocket swarm's row: the number of grenades is the quantity and the damage
    // of one is the value.
    LoadDamage([](const GrenadeAbilityInfo& info) { return CardFeatureValue{info.grenadesCount, info.damage}; });
    LoadCooldown(&GrenadeAbilityInfo::cooldown);
}

void GhostAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&GhostAbilityInfo::duration);
    LoadSlowdown(&GhostAbilityInfo::speedScale);
    LoadCooldown(&GhostAbilityInfo::cooldown);
}

void QuickRepairAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadRepair(&QuickRepairAbilityInfo::repair);
    LoadCooldown(&QuickRepairAbilityInfo::cooldown);
}

void OverdriveAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&OverdriveAbilityInfo::duration);
    LoadCooldown(&OverdriveAbilityInfo::cooldown);
    // Stored as a share and shown in percent: 0.4 gives about 40.
    LoadDamageReduction(&OverdriveAbilityInfo::damageReduction);
}

void OverchargedShieldAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadDuration(&OverchargedShieldAbilityInfo::duration);
    LoadArmor(&OverchargedShieldAbilityInfo::absorbingAmount);
    LoadCooldown(&OverchargedShieldAbilityInfo::cooldown);
    LoadDamage(&OverchargedShieldAbilityInfo::damage);
}

void ChainStrikeAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    LoadCooldown(&ChainStrikeAbilityInfo::cooldown);
    LoadDamage(&ChainStrikeAbilityInfo::damage);
}

void AirStrikeAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // The count is a constant of the asset class and only the damage comes from the level's info,
    // so the row reads "3 x" the damage at every level that has an info. Being static and
    // constexpr, RocketsCount needs no capture.
    LoadDamage([](const AirStrikeAbilityInfo& info) { return CardFeatureValue{RocketsCount, info.damage}; });
    LoadCooldown(&AirStrikeAbilityInfo::cooldown);
}

void ClusterBombAbilityData::TryLoadFeatures() const {
    CardAbilityData::TryLoadFeatures();
    // One row of the bomb, not every grenade of every launch.
    LoadDamage([](const ClusterBombAbilityInfo& info) {
        return CardFeatureValue{info.countGrenadeInRow, info.damage};
    });
    LoadCooldown(&ClusterBombAbilityInfo::cooldown);
}

void CardFeatureValue::Describe(engine::TypeBuilder<CardFeatureValue>& type) {
    type.Name("CardFeatureValue")
        .Constructor<>()
        .Field("quantity", &CardFeatureValue::quantity)
        .Field("value", &CardFeatureValue::value);
}

void CardFeatureInfo::Describe(engine::TypeBuilder<CardFeatureInfo>& type) {
    type.Name("CardFeatureInfo")
        .Constructor<>()
        .Field("type", &CardFeatureInfo::type)
        .Field("values", &CardFeatureInfo::values);
}

// No constructor is described, because InfoType is pure virtual and the class cannot be created by
// itself; the cards' own classes add theirs in DescribeMember. The caches are left out, since they
// are derived from content and not part of it.
void CardAbilityData::Describe(engine::TypeBuilder<CardAbilityData>& type) {
    type.Name("CardAbilityData")
        .Field("type", &CardAbilityData::type)
        .Field("emitterDuration", &CardAbilityData::emitterDuration);
}

void AirStrikeAbilityData::Describe(engine::TypeBuilder<AirStrikeAbilityData>& type) {
    // The shared part supplies the name, base, constructor and card check; the two fields that
    // only this card has are added after it.
    DescribeMember(type, "AirStrikeAbilityData");
    type.Field("flightDistance", &AirStrikeAbilityData::flightDistance)
        .Field("attackAngle", &AirStrikeAbilityData::attackAngle);
}

// A new card needs both its info class and its ability class added here. Ability classes without
// fields of their own are described by a small function that calls DescribeMember, with the
// builder's type telling it the card.
void RegisterCardAbilityTypes(engine::TypeRegistry& types) {
    types.Add<AbilityInfo>();
    // No ability class here uses this info directly, so it has no matching entry among the assets
    // below.
    types.Add<BaseRocketAbilityInfo>();
    types.Add<TurboAbilityInfo>();
    types.Add<RocketAbilityInfo>();
    types.Add<AbsorbingShieldAbilityInfo>();
    types.Add<ShieldAbilityInfo>();
    types.Add<ShockAbilityInfo>();
    types.Add<MineAbilityInfo>();
    types.Add<RocketSwarmAbilityInfo>();
    types.Add<TurboSlamAbilityInfo>();
    types.Add<SlowdownAbilityInfo>();
    types.Add<SpikesAbilityInfo>();
    types.Add<RegenerationAbilityInfo>();
    types.Add<FlashAbilityInfo>();
    types.Add<FlamethrowerAbilityInfo>();
    types.Add<DroneAbilityInfo>();
    types.Add<SelfDestructionAbilityInfo>();
    types.Add<EmpAbilityInfo>();
    types.Add<SmartRocketAbilityInfo>();
    types.Add<HealingShieldAbilityInfo>();
    types.Add<HarpoonAbilityInfo>();
    types.Add<AbsorbingTurboAbilityInfo>();
    // A type nested in the absorbing turbo's info, which needs a registration of its own.
    types.Add<AbsorbingTurboAbilityInfo::AbilitySpeedCurve>();
    types.Add<AtomicRocketAbilityInfo>();
    types.Add<FrozenRocketAbilityInfo>();
    types.Add<BeaconAbilityInfo>();
    types.Add<RollAbilityInfo>();
    types.Add<EnergySpeedUpAbilityInfo>();
    types.Add<BoomJumpAbilityInfo>();
    types.Add<GrenadeAbilityInfo>();
    types.Add<GhostAbilityInfo>();
    types.Add<QuickRepairAbilityInfo>();
    types.Add<OverdriveAbilityInfo>();
    types.Add<OverchargedShieldAbilityInfo>();
    types.Add<ChainStrikeAbilityInfo>();
    types.Add<AirStrikeAbilityInfo>();
    types.Add<ClusterBombAbilityInfo>();
    types.Add<CardFeatureValue>();
    types.Add<CardFeatureInfo>();
    types.Add<CardAbilityData>();
    // TurboAbilityData has no Describe of its own, and the one it inherits takes a builder of
    // CardAbilityData, so the description is passed in. The same goes for the other entries
    // written this way.
    types.Add<TurboAbilityData>([](auto& type) { DescribeMember(type, "TurboAbilityData"); });
    types.Add<RocketAbilityData>([](auto& type) { DescribeMember(type, "RocketAbilityData"); });
    types.Add<AbsorbingShieldAbilityData>([](auto& type) { DescribeMember(type, "AbsorbingShieldAbilityData"); });
    types.Add<ShieldAbilityData>([](auto& type) { DescribeMember(type, "ShieldAbilityData"); });
    types.Add<ShockAbilityData>([](auto& type) { DescribeMember(type, "ShockAbilityData"); });
    types.Add<MineAbilityData>([](auto& type) { DescribeMember(type, "MineAbilityData"); });
    types.Add<RocketSwarmAbilityData>([](auto& type) { DescribeMember(type, "RocketSwarmAbilityData"); });
    types.Add<TurboSlamAbilityData>([](auto& type) { DescribeMember(type, "TurboSlamAbilityData"); });
    types.Add<SlowdownAbilityData>([](auto& type) { DescribeMember(type, "SlowdownAbilityData"); });
    types.Add<SpikesAbilityData>([](auto& type) { DescribeMember(type, "SpikesAbilityData"); });
    types.Add<RegenerationAbilityData>([](auto& type) { DescribeMember(type, "RegenerationAbilityData"); });
    types.Add<FlashAbilityData>([](auto& type) { DescribeMember(type, "FlashAbilityData"); });
    types.Add<FlamethrowerAbilityData>([](auto& type) { DescribeMember(type, "FlamethrowerAbilityData"); });
    types.Add<DroneAbilityData>([](auto& type) { DescribeMember(type, "DroneAbilityData"); });
    types.Add<SelfDestructionAbilityData>([](auto& type) { DescribeMember(type, "SelfDestructionAbilityData"); });
    types.Add<EmpAbilityData>([](auto& type) { DescribeMember(type, "EmpAbilityData"); });
    types.Add<SmartRocketAbilityData>([](auto& type) { DescribeMember(type, "SmartRocketAbilityData"); });
    types.Add<HealingShieldAbilityData>([](auto& type) { DescribeMember(type, "HealingShieldAbilityData"); });
    types.Add<HarpoonAbilityData>([](auto& type) { DescribeMember(type, "HarpoonAbilityData"); });
    types.Add<AbsorbingTurboAbilityData>([](auto& type) { DescribeMember(type, "AbsorbingTurboAbilityData"); });
    types.Add<AtomicRocketAbilityData>([](auto& type) { DescribeMember(type, "AtomicRocketAbilityData"); });
    types.Add<FrozenRocketAbilityData>([](auto& type) { DescribeMember(type, "FrozenRocketAbilityData"); });
    types.Add<BeaconAbilityData>([](auto& type) { DescribeMember(type, "BeaconAbilityData"); });
    types.Add<RollAbilityData>([](auto& type) { DescribeMember(type, "RollAbilityData"); });
    types.Add<EnergySpeedUpAbilityData>([](auto& type) { DescribeMember(type, "EnergySpeedUpAbilityData"); });
    types.Add<BoomJumpAbilityData>([](auto& type) { DescribeMember(type, "BoomJumpAbilityData"); });
    types.Add<GrenadeAbilityData>([](auto& type) { DescribeMember(type, "GrenadeAbilityData"); });
    types.Add<GhostAbilityData>([](auto& type) { DescribeMember(type, "GhostAbilityData"); });
    types.Add<QuickRepairAbilityData>([](auto& type) { DescribeMember(type, "QuickRepairAbilityData"); });
    types.Add<OverdriveAbilityData>([](auto& type) { DescribeMember(type, "OverdriveAbilityData"); });
    types.Add<OverchargedShieldAbilityData>([](auto& type) { DescribeMember(type, "OverchargedShieldAbilityData"); });
    types.Add<ChainStrikeAbilityData>([](auto& type) { DescribeMember(type, "ChainStrikeAbilityData"); });
    // Added without a function because AirStrikeAbilityData has its own Describe, which also
    // covers its two extra fields. Passing DescribeMember alone here would leave flightDistance
    // and attackAngle undescribed.
    types.Add<AirStrikeAbilityData>();
    types.Add<ClusterBombAbilityData>([](auto& type) { DescribeMember(type, "ClusterBombAbilityData"); });
}

}  // namespace game
