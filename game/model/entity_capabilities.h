#pragma once

#include <concepts>

#include "game/model/entity_interfaces.h"

namespace game {

class SoundEntity;

// What the systems that serve the entities of several contexts alike ask of an entity: a view to make, place and
// destroy, an owner car, a target, a timer's time scale. Each combines the capabilities of some shared components.

template <class E>
concept IActivatableEntity = IActiveEntity<E>;

template <class E>
concept IDestroyableEntity = IDestroyedEntity<E>;

template <class E>
concept IDestroyableViewEntity = IViewEntity<E> && IDestroyedEntity<E>;

template <class E>
concept IHandledEntity = IHandlerEntity<E>;

template <class E>
concept INewableEntity = INewEntity<E>;

// A sound's view is made, placed and destroyed by the sound systems, so the view systems never parent it.
template <class E>
concept IParentableEntity = IViewEntity<E> && IParentEntity<E> && !std::same_as<E, SoundEntity>;

template <class E>
concept IPositionableEntity = IViewEntity<E> && IPositionEntity<E>;

// Scaled through its view alone: the scale component itself is not asked for.
template <class E>
concept IScalableEntity = IViewEntity<E>;

template <class E>
concept ITargetingEntity = ITargetEntity<E>;

template <class E>
concept ITimeScaleTarget = ITimeScaleEntity<E>;

template <class E>
concept IViewableEntity = IViewEntity<E> && IAssetEntity<E> && IAssetLoadedEntity<E> && IPoolViewEntity<E>;

template <class E>
concept IHeadlineEntity = IHeadingEntity<E>;

template <class E>
concept ITextableEntity = ITextEntity<E>;

template <class E>
concept IViewOverridableEntity = IViewableEntity<E> && IViewOverrideEntity<E>;

template <class E>
concept ITimeValidationRequester = ITimeValidationRequestedEntity<E>;

template <class E>
concept IAdsRewardedVideoRequester = IAdsRewardedVideoRequestedEntity<E> && IAdsResultEntity<E>;

template <class E>
concept IAdsInterstitialRequester = IAdsInterstitialRequestedEntity<E> && IAdsResultEntity<E>;

// A view that blurs what lies behind it, drawn in its place among the other blurring views.
template <class E>
concept IBlurrableEntity = IBlurEntity<E> && IBlurOrderEntity<E> && IDestroyedEntity<E> && IParentEntity<E>;

// A number that an animated counter shows: the amount it moves to, the amount shown, whether it is moving or has just
// arrived, how it changes, and the view its particles fly to.
template <class E>
concept IIntegerDynamic = ILongEntity<E> && IActualLongEntity<E> && INewEntity<E> && IActiveEntity<E> &&
    IIntegerDynamicChangeValueEntity<E> && IViewEntity<E>;

// Shows the store's price of a product.
template <class E>
concept IPriceableEntity = IProductIdEntity<E> && IPriceStringEntity<E>;

}  // namespace game
