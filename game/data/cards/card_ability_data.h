#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/cards/ability_infos.h"
#include "game/types/card_feature_type.h"
#include "game/types/card_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class CardData;

// One value of a card feature at one level; quantity, when above 0, is a count shown before it ("3 x 40": the
// rockets of a volley, the grenades of a throw).
struct CardFeatureValue {
    int quantity = 0;
    float value = 0;

    friend bool operator==(const CardFeatureValue&, const CardFeatureValue&) = default;
    static void Describe(engine::TypeBuilder<CardFeatureValue>& type);
};

// One row of a card's feature table: what the card screens show of a feature, level by level (entry i is level i + 1).
class CardFeatureInfo {
public:
    // The value at a level, levels outside the table taking its nearest end; the table must have a value.
    const CardFeatureValue& ValueAtLevel(int level) const;

    CardFeatureType type = CardFeatureType::Cooldown;
    std::vector<CardFeatureValue> values;

    static void Describe(engine::TypeBuilder<CardFeatureInfo>& type);
};

// A card's ability as a whole: which card it is, how long the car's mount point shakes as the ability is prepared,
// the ability's tuning at each level (an entry of its table of levels each, loaded on first request and kept) and the
// feature table that the card screens show. Each card has its own kind of ability asset, named after the card.
class CardAbilityData {
public:
    static constexpr const char* AbilityPath = "Data/Cards/Card Ability";
    static constexpr const char* InfoPath = "Data/Cards/Card Ability Info";

    virtual ~CardAbilityData() = default;

    // Where a card's ability asset lives: "Data/Cards/Card Ability/abc" for the card whose id is abc.
    static std::string GetAbilityResourcesPath(std::string_view cardId);
    // Where the tuning of one level lives: the entry of that level in the card's table of levels,
    // "Data/Cards/Card Ability Info/abc#3" for level 3.
    static std::string GetInfoResourcesPath(std::string_view cardId, int level);

    const game::CardData* CardData() const;

    // The tuning of a level as T, the card's own info class; null for a level without one (0, above the top or
    // missing), which is asked of the content only once.
    template <class T>
    const T* LoadInfo(int level) const {
        const AbilityInfo* info = LoadAbilityInfo(level);
        if (!info) return nullptr;
        const T* typed = dynamic_cast<const T*>(info);
        if (!typed) throw std::logic_error("CardAbilityData: level " + std::to_string(level) + " read as another kind");
        return typed;
    }
    // Loads a level's tuning ahead of its use, so that using the card reads it at once.
    void LoadLevel(int level) const { LoadAbilityInfo(level); }
    // The class of this card's level assets.
    virtual const engine::TypeInfo& InfoType() const = 0;

    // The feature table, built from the level assets when it is first read: one row per feature in the card's order.
    const std::vector<CardFeatureInfo>& featureInfos() const;
    // The row of a feature, or null when the card has none.
    const CardFeatureInfo* GetFeature(CardFeatureType feature) const;

    static void Describe(engine::TypeBuilder<CardAbilityData>& type);

    CardType type = CardType::None;
    float emitterDuration = 0;

protected:
    // Fills the feature table from the level assets; each card's own rows follow this empty start. It runs once, on
    // the first read of the table, so that the rows handed out stay where they are.
    virtual void TryLoadFeatures() const;
    // Appends a row whose value at each level from 1 to the card's top comes from `valueAt`.
    void AppendFeature(CardFeatureType feature, const std::function<CardFeatureValue(int level)>& valueAt) const;
    // The Delay row of cards that wait before acting: the card's in-race delay, the same at every level.
    void LoadDelay() const;

private:
    const AbilityInfo* LoadAbilityInfo(int level) const;

    // Caches over what the content says; they do not change what the asset is.
    mutable std::vector<CardFeatureInfo> featureInfos_;
    mutable bool featuresLoaded_ = false;
    mutable const game::CardData* cardData_ = nullptr;
    mutable std::map<int, const AbilityInfo*> infosCache_;
};

// The ability asset of one card, whose levels are tuned by Info.
template <class Info, CardType Card>
class CardAbilityDataOf : public CardAbilityData {
public:
    static constexpr CardType kCard = Card;

    const Info* GetInfo(int level) const { return LoadInfo<Info>(level); }
    const engine::TypeInfo& InfoType() const final { return engine::TypeOf<Info>(); }

protected:
    using CardAbilityData::LoadDelay;

    // One builder per feature, each appending the feature's row read from every level's info: from a field, or from
    // a function that gives a number or a whole value. The shares of damage are shown in percent.
    template <class Source>
    void LoadAcceleration(Source source) const {
        AddFeature(CardFeatureType::Acceleration, source);
    }
    template <class Source>
    void LoadArmor(Source source) const {
        AddFeature(CardFeatureType::Armor, source);
    }
    template <class Source>
    void LoadCooldown(Source source) const {
        AddFeature(CardFeatureType::Cooldown, source);
    }
    template <class Source>
    void LoadDamage(Source source) const {
        AddFeature(CardFeatureType::Damage, source);
    }
    template <class Source>
    void LoadDelay(Source source) const {
        AddFeature(CardFeatureType::Delay, source);
    }
    template <class Source>
    void LoadDuration(Source source) const {
        AddFeature(CardFeatureType::Duration, source);
    }
    template <class Source>
    void LoadRange(Source source) const {
        AddFeature(CardFeatureType::Range, source);
    }
    template <class Source>
    void LoadRepair(Source source) const {
        AddFeature(CardFeatureType::Repair, source);
    }
    template <class Source>
    void LoadSlowdown(Source source) const {
        AddFeature(CardFeatureType::Slowdown, source);
    }
    template <class Source>
    void LoadDamageRedirect(Source share) const {
        AddFeature(CardFeatureType::DamageRedirect, Percent(share));
    }
    template <class Source>
    void LoadDamagePerSecond(Source source) const {
        AddFeature(CardFeatureType::DamagePerSecond, source);
    }
    template <class Source>
    void LoadSelfDamage(Source share) const {
        AddFeature(CardFeatureType::SelfDamage, Percent(share));
    }
    template <class Source>
    void LoadEnergyBoost(Source source) const {
        AddFeature(CardFeatureType::EnergyBoost, source);
    }
    template <class Source>
    void LoadFreezeDuration(Source source) const {
        AddFeature(CardFeatureType::FreezeDuration, source);
    }
    template <class Source>
    void LoadDamageReduction(Source share) const {
        AddFeature(CardFeatureType::DamageReduction, Percent(share));
    }

private:
    template <class Source>
    void AddFeature(CardFeatureType feature, Source source) const {
        AppendFeature(feature, [&](int level) -> CardFeatureValue {
            const Info* info = GetInfo(level);
            if (!info) return {};
            using Result = std::remove_cvref_t<std::invoke_result_t<Source, const Info&>>;
            if constexpr (std::is_same_v<Result, CardFeatureValue>)
                return std::invoke(source, *info);
            else
                return {0, static_cast<float>(std::invoke(source, *info))};
        });
    }
    // A share read from each level, in percent, computed in single precision.
    template <class Source>
    static auto Percent(Source share) {
        return [share](const Info& info) { return static_cast<float>(std::invoke(share, info)) * 100.0f; };
    }
};

// The ability assets of the 34 cards, in card order.
class TurboAbilityData final : public CardAbilityDataOf<TurboAbilityInfo, CardType::Turbo> {
private:
    void TryLoadFeatures() const override;
};

class RocketAbilityData final : public CardAbilityDataOf<RocketAbilityInfo, CardType::Rocket> {
private:
    void TryLoadFeatures() const override;
};

class AbsorbingShieldAbilityData final
    : public CardAbilityDataOf<AbsorbingShieldAbilityInfo, CardType::AbsorbingShield> {
private:
    void TryLoadFeatures() const override;
};

class ShieldAbilityData final : public CardAbilityDataOf<ShieldAbilityInfo, CardType::Shield> {
private:
    void TryLoadFeatures() const override;
};

class ShockAbilityData final : public CardAbilityDataOf<ShockAbilityInfo, CardType::Shock> {
private:
    void TryLoadFeatures() const override;
};

class MineAbilityData final : public CardAbilityDataOf<MineAbilityInfo, CardType::Mine> {
private:
    void TryLoadFeatures() const override;
};

class RocketSwarmAbilityData final : public CardAbilityDataOf<RocketSwarmAbilityInfo, CardType::RocketSwarm> {
private:
    void TryLoadFeatures() const override;
};

class TurboSlamAbilityData final : public CardAbilityDataOf<TurboSlamAbilityInfo, CardType::TurboSlam> {
private:
    void TryLoadFeatures() const override;
};

class SlowdownAbilityData final : public CardAbilityDataOf<SlowdownAbilityInfo, CardType::Slowdown> {
private:
    void TryLoadFeatures() const override;
};

class SpikesAbilityData final : public CardAbilityDataOf<SpikesAbilityInfo, CardType::Spikes> {
private:
    void TryLoadFeatures() const override;
};

class RegenerationAbilityData final : public CardAbilityDataOf<RegenerationAbilityInfo, CardType::Regeneration> {
private:
    void TryLoadFeatures() const override;
};

class FlashAbilityData final : public CardAbilityDataOf<FlashAbilityInfo, CardType::Flash> {
private:
    void TryLoadFeatures() const override;
};

class FlamethrowerAbilityData final : public CardAbilityDataOf<FlamethrowerAbilityInfo, CardType::Flamethrower> {
private:
    void TryLoadFeatures() const override;
};

class DroneAbilityData final : public CardAbilityDataOf<DroneAbilityInfo, CardType::Drone> {
private:
    void TryLoadFeatures() const override;
};

class SelfDestructionAbilityData final
    : public CardAbilityDataOf<SelfDestructionAbilityInfo, CardType::SelfDestruction> {
private:
    void TryLoadFeatures() const override;
};

class EmpAbilityData final : public CardAbilityDataOf<EmpAbilityInfo, CardType::Emp> {
private:
    void TryLoadFeatures() const override;
};

class SmartRocketAbilityData final : public CardAbilityDataOf<SmartRocketAbilityInfo, CardType::SmartRocket> {
private:
    void TryLoadFeatures() const override;
};

class HealingShieldAbilityData final : public CardAbilityDataOf<HealingShieldAbilityInfo, CardType::HealingShield> {
private:
    void TryLoadFeatures() const override;
};

class HarpoonAbilityData final : public CardAbilityDataOf<HarpoonAbilityInfo, CardType::Harpoon> {
private:
    void TryLoadFeatures() const override;
};

class AbsorbingTurboAbilityData final : public CardAbilityDataOf<AbsorbingTurboAbilityInfo, CardType::AbsorbingTurbo> {
private:
    void TryLoadFeatures() const override;
};

class AtomicRocketAbilityData final : public CardAbilityDataOf<AtomicRocketAbilityInfo, CardType::AtomicRocket> {
private:
    void TryLoadFeatures() const override;
};

class FrozenRocketAbilityData final : public CardAbilityDataOf<FrozenRocketAbilityInfo, CardType::FrozenRocket> {
private:
    void TryLoadFeatures() const override;
};

class BeaconAbilityData final : public CardAbilityDataOf<BeaconAbilityInfo, CardType::Beacon> {
private:
    void TryLoadFeatures() const override;
};

class RollAbilityData final : public CardAbilityDataOf<RollAbilityInfo, CardType::Roll> {
private:
    void TryLoadFeatures() const override;
};

class EnergySpeedUpAbilityData final : public CardAbilityDataOf<EnergySpeedUpAbilityInfo, CardType::EnergySpeedUp> {
private:
    void TryLoadFeatures() const override;
};

class BoomJumpAbilityData final : public CardAbilityDataOf<BoomJumpAbilityInfo, CardType::BoomJump> {
private:
    void TryLoadFeatures() const override;
};

class GrenadeAbilityData final : public CardAbilityDataOf<GrenadeAbilityInfo, CardType::Grenade> {
private:
    void TryLoadFeatures() const override;
};

class GhostAbilityData final : public CardAbilityDataOf<GhostAbilityInfo, CardType::Ghost> {
private:
    void TryLoadFeatures() const override;
};

class QuickRepairAbilityData final : public CardAbilityDataOf<QuickRepairAbilityInfo, CardType::QuickRepair> {
private:
    void TryLoadFeatures() const override;
};

class OverdriveAbilityData final : public CardAbilityDataOf<OverdriveAbilityInfo, CardType::Overdrive> {
private:
    void TryLoadFeatures() const override;
};

class OverchargedShieldAbilityData final
    : public CardAbilityDataOf<OverchargedShieldAbilityInfo, CardType::OverchargedShield> {
private:
    void TryLoadFeatures() const override;
};

class ChainStrikeAbilityData final : public CardAbilityDataOf<ChainStrikeAbilityInfo, CardType::ChainStrike> {
private:
    void TryLoadFeatures() const override;
};

// The air strike also says where its rockets come from: how far from the aim point they start, and at what angle.
class AirStrikeAbilityData final : public CardAbilityDataOf<AirStrikeAbilityInfo, CardType::AirStrike> {
public:
    // Rockets called in by one strike.
    static constexpr int RocketsCount = 3;

    static void Describe(engine::TypeBuilder<AirStrikeAbilityData>& type);

    float flightDistance = 0;
    float attackAngle = 0;  // degrees

private:
    void TryLoadFeatures() const override;
};

class ClusterBombAbilityData final : public CardAbilityDataOf<ClusterBombAbilityInfo, CardType::ClusterBomb> {
private:
    void TryLoadFeatures() const override;
};

// Describes the ability assets and their level assets, so that content can name them.
void RegisterCardAbilityTypes(engine::TypeRegistry& types);

}  // namespace game
