#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/types/car_selector.h"
#include "game/types/card_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class CarContext;
class CardContext;
class CardEntity;
class Contexts;

using CarList = std::vector<engine::ecs::Ref<CarEntity>>;

// One link of a selector's chain: it removes cars from the list in place and hands the list on to its successor.
class CarSelectorFilter {
public:
    virtual ~CarSelectorFilter() = default;
    virtual void Filter(CarList& cars) = 0;

    CarSelectorFilter* successor = nullptr;

protected:
    void PassOn(CarList& cars) const;
};

// A filter that knows the car that uses the ability.
class CarSelectorFilterWithSender : public CarSelectorFilter {
public:
    explicit CarSelectorFilterWithSender(const CarEntity& sender) : sender_(&sender) {}

protected:
    const CarEntity* sender_;
};

// The cars an ability may aim at: every live race car, narrowed by a chain of filters. Made where it is used; the
// drone keeps its own for as long as it flies.
class CarSelectorFiltered final : public ICarSelector {
public:
    explicit CarSelectorFiltered(CarContext& cars);

    CarList& GetCars() override;
    CarSelectorFiltered& AddFirst(std::unique_ptr<CarSelectorFilter> filter);
    CarSelectorFiltered& AddLast(std::unique_ptr<CarSelectorFilter> filter);
    // The filters of every missile: not itself, not its side, not off screen, not a rolling or ghost car that
    // dodges this card.
    CarSelectorFiltered& AddMissileFilters(const CarEntity& sender, CardType senderCardType, CardContext& cards);
    // The same, and then a car that a stuck beacon marks takes every attack.
    CarSelectorFiltered& AddAttackingMissileFilters(const CarEntity& sender, CardType senderCardType,
                                                    Contexts& contexts);

private:
    engine::ecs::Group<CarEntity>& allCars_;
    CarList carsBuffer_;
    std::vector<std::unique_ptr<CarSelectorFilter>> filters_;
};

// The first car a selector gives, or none.
CarEntity* GetSingleCar(ICarSelector& selector);

class SelfExcludeCarSelectorFilter final : public CarSelectorFilterWithSender {
public:
    using CarSelectorFilterWithSender::CarSelectorFilterWithSender;
    void Filter(CarList& cars) override;
};

// Cars of the sender's side are spared.
class SameGroupExcludeCarSelectorFilter final : public CarSelectorFilterWithSender {
public:
    using CarSelectorFilterWithSender::CarSelectorFilterWithSender;
    void Filter(CarList& cars) override;
};

// A car leaving the screen, or coming in while still hidden, cannot be aimed at.
class OffscreenExcludeCarSelectorFilter final : public CarSelectorFilter {
public:
    void Filter(CarList& cars) override;
};

// A rolling or ghost car dodges the kinds that its own card lists, read from the level of that card.
class DodgeExcludeCarSelectorFilter : public CarSelectorFilter {
public:
    void Filter(CarList& cars) override;

protected:
    DodgeExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards, CardType dodgingCard);
    virtual bool IsDodging(const CarEntity& car) const = 0;
    virtual const std::vector<CardType>* DroppedAbilities(int level) const = 0;

private:
    const CardEntity* DodgingCardOf(const CarEntity& car) const;

    engine::ecs::Group<CardEntity>& cards_;
    CardType senderCardType_;
    CardType dodgingCard_;
};

class RollExcludeCarSelectorFilter final : public DodgeExcludeCarSelectorFilter {
public:
    RollExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards);

private:
    bool IsDodging(const CarEntity& car) const override;
    const std::vector<CardType>* DroppedAbilities(int level) const override;
};

class GhostExcludeCarSelectorFilter final : public DodgeExcludeCarSelectorFilter {
public:
    GhostExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards);

private:
    bool IsDodging(const CarEntity& car) const override;
    const std::vector<CardType>* DroppedAbilities(int level) const override;
};

// A car that a stuck beacon marks is the one target, and the chain stops there; without one the list goes on.
class BeaconCarSelectorFilter final : public CarSelectorFilter {
public:
    explicit BeaconCarSelectorFilter(AbilityContext& abilities);
    void Filter(CarList& cars) override;

private:
    engine::ecs::Group<AbilityEntity>& beacons_;
};

// Only the cars within a distance along the race of a source (a drone).
class InXDistanceCarSelectorFilter final : public CarSelectorFilter {
public:
    InXDistanceCarSelectorFilter(AbilityEntity& sourceEntity, float xDistance);
    void Filter(CarList& cars) override;

private:
    engine::ecs::Ref<AbilityEntity> source_;
    float xDistance_;
};

// Only the nearest car ahead of the sender; none when no car is ahead.
class ForwardCarSelectorFilter final : public CarSelectorFilterWithSender {
public:
    using CarSelectorFilterWithSender::CarSelectorFilterWithSender;
    void Filter(CarList& cars) override;
};

// The nearest car ahead of the sender, or the nearest behind or level when none is ahead.
class ForwardThenClosestCarSelectorFilter final : public CarSelectorFilterWithSender {
public:
    using CarSelectorFilterWithSender::CarSelectorFilterWithSender;
    void Filter(CarList& cars) override;
};

// A drone's pick: the nearest car behind it or the nearest ahead, whichever it reaches sooner with its lead.
class DroneCarSelectorFilter final : public CarSelectorFilter {
public:
    DroneCarSelectorFilter(AbilityEntity& drone, float forwardCarOffset);
    void Filter(CarList& cars) override;

private:
    engine::ecs::Ref<AbilityEntity> drone_;
    float forwardCarOffset_;
};

// Only the car furthest ahead; it ends the chain.
class FirstCarSelectorFilter final : public CarSelectorFilter {
public:
    void Filter(CarList& cars) override;
};

}  // namespace game
