/*
 * Narrows the live cars down to those an ability may aim at. GetCars fills one buffer from the car
 * group and hands it to the front filter; each filter erases cars in place and calls the next
 * through its successor pointer. The selector's vector owns the filters, while the successor
 * pointers own nothing and must match the vector's order. Order matters, because a beacon that
 * finds a marked car, and the filter for the foremost car, return without calling their successor.
 */
#include "game/race/cars/car_selector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ecs/group.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"

namespace game {

namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// The car must have a relative position. Cars from CarSelectorFiltered do, since its group asks
// for one; a sender is passed in separately and has to bring its own.
float X(const CarEntity& car) { return car.relativePosition().value.x; }

// Removes, walking from the last car to the first, every car for which remove holds.
template <class Remove>
void RemoveWhere(CarList& cars, Remove remove) {
    // Testing before decrementing lets the unsigned index reach 0 and stop: three cars give 2, 1,
    // 0, and an empty list never enters the loop. Going backwards, an erase shifts only cars that
    // were already checked.
    for (std::size_t i = cars.size(); i-- > 0;) {
        if (remove(*cars[i])) cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Keeps only the chosen car; an empty list when none was chosen.
void KeepOnly(CarList& cars, const CarEntity* chosen) {
    // Cars are compared by address, so a null choice equals none of them and the list is emptied.
    RemoveWhere(cars, [&](const CarEntity& car) { return &car != chosen; });
}

// Each lookup may come back null: no card data, data of another type, or no entry for the level.
// All of these end in null, which the caller reads as "dodges nothing". The result points into the
// card data and is no copy.
template <class AbilityData>
const std::vector<CardType>* DroppedOf(CardType card, int level) {
    const CardsData* cards = Data::Cards();
    const auto* data = dynamic_cast<const AbilityData*>(cards != nullptr ? cards->GetCardAbilityData(card) : nullptr);
    const auto* info = data != nullptr ? data->GetInfo(level) : nullptr;
    return info != nullptr ? &info->droppedAbilities : nullptr;
}

}  // namespace

void CarSelectorFilter::PassOn(CarList& cars) const {
    if (successor != nullptr) successor->Filter(cars);
}

// The filters and X rely on this matcher: a car without a relative position never reaches them,
// and a destroyed one is left out here instead of by a filter.
CarSelectorFiltered::CarSelectorFiltered(CarContext& cars)
    : allCars_(cars.GetGroup(
          Matcher::AllOf({CarMatcher::Car(), CarMatcher::RelativePosition(), CarMatcher::BodyRotationRoot()})
              .NoneOf({CarMatcher::Destroyed()}))) {}

CarList& CarSelectorFiltered::GetCars() {
    allCars_.GetEntities(carsBuffer_);
    // Calling the front filter is enough, as the others run through the successor links. What is
    // returned is the selector's own buffer, so a later call rewrites a list that an earlier
    // caller still holds.
    if (!filters_.empty()) filters_.front()->Filter(carsBuffer_);
    return carsBuffer_;
}

CarSelectorFiltered& CarSelectorFiltered::AddFirst(std::unique_ptr<CarSelectorFilter> filter) {
    // The link is set before the insert, while front() is still the old first filter; afterwards
    // it would be the new one, linked to itself. The vector may move its pointers as it grows, but
    // the filters stay where they are, so the links hold.
    if (!filters_.empty()) filter->successor = filters_.front().get();
    filters_.insert(filters_.begin(), std::move(filter));
    return *this;
}

CarSelectorFiltered& CarSelectorFiltered::AddLast(std::unique_ptr<CarSelectorFilter> filter) {
    // This must come before the move, which leaves filter null and makes back() the new filter.
    if (!filters_.empty()) filters_.back()->successor = filter.get();
    filters_.push_back(std::move(filter));
    return *this;
}

// These go behind whatever was added before. The filters keep the sender's address, so the sender
// has to outlive the use of this selector.
CarSelectorFiltered& CarSelectorFiltered::AddMissileFilters(const CarEntity& sender, CardType senderCardType,
                                                            CardContext& cards) {
    AddLast(std::make_unique<SelfExcludeCarSelectorFilter>(sender));
    AddLast(std::make_unique<SameGroupExcludeCarSelectorFilter>(sender));
    AddLast(std::make_unique<OffscreenExcludeCarSelectorFilter>());
    AddLast(std::make_unique<RollExcludeCarSelectorFilter>(senderCardType, cards));
    return AddLast(std::make_unique<GhostExcludeCarSelectorFilter>(senderCardType, cards));
}

CarSelectorFiltered& CarSelectorFiltered::AddAttackingMissileFilters(const CarEntity& sender, CardType senderCardType,
                                                                     Contexts& contexts) {
    AddMissileFilters(sender, senderCardType, *contexts.card);
    // Coming last, the beacon picks among the cars that are left: a marked car that dodges this
    // card is already gone and does not draw the attack. A filter added after this one is skipped
    // whenever a marked car is found.
    return AddLast(std::make_unique<BeaconCarSelectorFilter>(*contexts.ability));
}

// With several cars left this is simply the first in list order, not the nearest; a filter that
// keeps one car has to make the choice.
CarEntity* GetSingleCar(ICarSelector& selector) {
    const CarList& cars = selector.GetCars();
    return cars.empty() ? nullptr : cars.front().get();
}

void SelfExcludeCarSelectorFilter::Filter(CarList& cars) {
    RemoveWhere(cars, [&](const CarEntity& car) { return &car == sender_; });
    PassOn(cars);
}

void SameGroupExcludeCarSelectorFilter::Filter(CarList& cars) {
    RemoveWhere(cars, [&](const CarEntity& car) {
        // Both sides need a group for a match, so a car without one stays a target, and a sender
        // without one spares nobody.
        return car.hasGroup() && sender_->hasGroup() && car.group().value == sender_->group().value;
    });
    PassOn(cars);
}

void OffscreenExcludeCarSelectorFilter::Filter(CarList& cars) {
    // A disappearing car goes even while visible, an appearing one only while culled. A car that
    // is culled but doing neither stays.
    RemoveWhere(cars,
                [](const CarEntity& car) { return car.isDisappearing() || (car.isAppearing() && car.isCulled()); });
    PassOn(cars);
}

DodgeExcludeCarSelectorFilter::DodgeExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards,
                                                             CardType dodgingCard)
    : cards_(cards.GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Level(), CardMatcher::Handler()}))),
      senderCardType_(senderCardType),
      dodgingCard_(dodgingCard) {}

// Walks the whole card group for a card of the dodging type held by this car. If several match,
// the last one visited counts; null means there is none.
const CardEntity* DodgeExcludeCarSelectorFilter::DodgingCardOf(const CarEntity& car) const {
    const CardEntity* last = nullptr;
    cards_.ForEach([&](const CardEntity& card) {
        if (card.card().type == dodgingCard_ && card.handler().value.get() == &car) last = &card;
    });
    return last;
}

void DodgeExcludeCarSelectorFilter::Filter(CarList& cars) {
    RemoveWhere(cars, [&](const CarEntity& car) {
        if (!IsDodging(car)) return false;
        // A car that dodges without its card cannot say what it dodges, and stays a target.
        const CardEntity* card = DodgingCardOf(car);
        // The level is that of the dodging car's card, not the attacker's. If a rolling car's
        // level 2 Roll card lists the sender's card type, the car is removed; if the type is not
        // listed, or level 2 has no data, it stays.
        const std::vector<CardType>* dropped = card != nullptr ? DroppedAbilities(card->level().value) : nullptr;
        return dropped != nullptr && std::ranges::find(*dropped, senderCardType_) != dropped->end();
    });
    PassOn(cars);
}

RollExcludeCarSelectorFilter::RollExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards)
    : DodgeExcludeCarSelectorFilter(senderCardType, cards, CardType::Roll) {}

bool RollExcludeCarSelectorFilter::IsDodging(const CarEntity& car) const { return car.isRoll(); }

const std::vector<CardType>* RollExcludeCarSelectorFilter::DroppedAbilities(int level) const {
    return DroppedOf<RollAbilityData>(CardType::Roll, level);
}

GhostExcludeCarSelectorFilter::GhostExcludeCarSelectorFilter(CardType senderCardType, CardContext& cards)
    : DodgeExcludeCarSelectorFilter(senderCardType, cards, CardType::Ghost) {}

bool GhostExcludeCarSelectorFilter::IsDodging(const CarEntity& car) const { return car.hasGhost(); }

const std::vector<CardType>* GhostExcludeCarSelectorFilter::DroppedAbilities(int level) const {
    return DroppedOf<GhostAbilityData>(CardType::Ghost, level);
}

BeaconCarSelectorFilter::BeaconCarSelectorFilter(AbilityContext& abilities)
    : beacons_(abilities.GetGroup(Matcher::AllOf({AbilityMatcher::BeaconElement(), AbilityMatcher::Target()})
                                      .NoneOf({AbilityMatcher::Destroyed()}))) {}

void BeaconCarSelectorFilter::Filter(CarList& cars) {
    // The walk starts at the end, so with marked cars at 1 and 3 of a list of four, the one at 3
    // is kept.
    for (std::size_t i = cars.size(); i-- > 0;) {
        const CarEntity* car = cars[i].get();
        bool marked = false;
        beacons_.ForEach([&](const AbilityEntity& beacon) {
            // A beacon counts only once it has hit. ForEach visits the rest of the beacons too, so
            // the earlier result is carried along and not overwritten.
            marked = marked || (beacon.isHit() && beacon.target().value.get() == car);
        });
        if (marked) {
            KeepOnly(cars, car);
            return;
        }
    }
    PassOn(cars);
}

InXDistanceCarSelectorFilter::InXDistanceCarSelectorFilter(AbilityEntity& sourceEntity, float xDistance)
    : source_(sourceEntity), xDistance_(xDistance) {}

void InXDistanceCarSelectorFilter::Filter(CarList& cars) {
    const float source = source_->relativePosition().value.x;
    // Works in both directions and includes the limit: with the source at 100 and a distance of
    // 20, cars from 80 to 120 stay. The source's position is read on each call, so the range moves
    // with it.
    RemoveWhere(cars, [&](const CarEntity& car) { return std::abs(X(car) - source) > xDistance_; });
    PassOn(cars);
}

void ForwardCarSelectorFilter::Filter(CarList& cars) {
    const CarEntity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<CarEntity>& car : cars) {
        const float ahead = X(*car) - X(*sender_);
        // A car level with the sender does not count as ahead, and on a tie the earlier car in the
        // list stays chosen.
        if (car.get() != sender_ && ahead > 0 && ahead < best) {
            best = ahead;
            nearest = car.get();
        }
    }
    KeepOnly(cars, nearest);
    PassOn(cars);
}

void ForwardThenClosestCarSelectorFilter::Filter(CarList& cars) {
    // The sender has to go first: at distance 0 from itself it could be taken as the closest car.
    RemoveWhere(cars, [&](const CarEntity& car) { return &car == sender_; });
    const CarEntity* ahead = nullptr;
    const CarEntity* closest = nullptr;
    float bestAhead = std::numeric_limits<float>::max();
    float bestClose = std::numeric_limits<float>::max();
    // On ties the car later in the list wins.
    for (const Ref<CarEntity>& car : cars) {
        const float d = X(*car) - X(*sender_);
        if (d > 0 && d <= bestAhead) {
            bestAhead = d;
            ahead = car.get();
        }
        if (std::abs(d) <= bestClose) {
            bestClose = std::abs(d);
            closest = car.get();
        }
    }
    // Any car ahead beats a nearer one behind. With the sender at 50 and cars at 45 and 90, the
    // one at 90 is kept, though the other is only 5 away.
    KeepOnly(cars, ahead != nullptr ? ahead : closest);
    PassOn(cars);
}

DroneCarSelectorFilter::DroneCarSelectorFilter(AbilityEntity& drone, float forwardCarOffset)
    : drone_(drone), forwardCarOffset_(forwardCarOffset) {}

void DroneCarSelectorFilter::Filter(CarList& cars) {
    const float drone = drone_->relativePosition().value.x;
    const CarEntity* behind = nullptr;
    const CarEntity* ahead = nullptr;
    float bestBehind = std::numeric_limits<float>::max();
    float bestAhead = std::numeric_limits<float>::max();
    for (const Ref<CarEntity>& car : cars) {
        const float d = X(*car) - drone;
        // A car level with the drone falls on the behind side, so each car is weighed for one side
        // only. On ties the earlier car in the list stays.
        if (d <= 0 && -d < bestBehind) {
            bestBehind = -d;
            behind = car.get();
        } else if (d > 0 && d < bestAhead) {
            bestAhead = d;
            ahead = car.get();
        }
    }
    // With cars on one side only, that side's nearest is taken without a comparison; with none on
    // either side the choice is null and the list ends up empty.
    const CarEntity* chosen = ahead != nullptr ? ahead : behind;
    if (ahead != nullptr && behind != nullptr) {
        const bool aheadFurther = std::abs(drone - X(*ahead) - forwardCarOffset_) > std::abs(drone - X(*behind));
        chosen = aheadFurther ? ahead : behind;
    }
    KeepOnly(cars, chosen);
    PassOn(cars);
}

void FirstCarSelectorFilter::Filter(CarList& cars) {
    const CarEntity* first = nullptr;
    for (const Ref<CarEntity>& car : cars) {
        // Taking the first car unconditionally makes this work for negative positions too. On a
        // tie the earlier car stays, and an empty list stays empty.
        if (first == nullptr || X(*car) > X(*first)) first = car.get();
    }
    KeepOnly(cars, first);
}

}  // namespace game
