/*
 * Shows the state of cars in the race: health plates, names of joining rivals, damage and healing
 * numbers, boss marks and fire that changes with health. CarUiHandler creates the plate and takes
 * in the number popups meant for its car, while the other behaviours fill them from entity
 * listeners. PlateRises, NumbersShift, IntoPicture and ClearPlaceForNumbers work on boxes given by
 * the middle of their bottom edge and their size, in the camera's view units. CarOverlaysBehaviour
 * runs them in each late update, plates first, as the numbers rest over the plates where these
 * ended up.
 */
#include "game/race/views/car_status_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/pursuit.h"
#include "game/race/views/car_rig.h"
#include "game/types/car_ui_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/ui/state_tweens.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

namespace {

using engine::ecs::Ref;

// Callers get a reference that holds even when no cars data is loaded, then with the struct's
// default values. The data is looked up at each call, so data that arrives later is picked up.
const CarDamagesData& Damages() {
    static const CarDamagesData defaults;
    const CarsData* cars = Data::Cars();
    return cars && cars->carDamages ? *cars->carDamages : defaults;
}

// The fire stages by the top of their health ratio, in ascending order.
const std::map<float, std::pair<std::string, int>>& VfxPathsByTopRatio() {
    // The int is the stage index that StageIndex returns and OnCarHealth turns back into a path.
    // It runs against the number in the path: index 0 is the lowest health and path 3.
    static const std::map<float, std::pair<std::string, int>> paths = {
        {0.2f, {"Prefabs/" + std::string(CarHealthVfxBehaviour::VfxSubPath) + "3", 0}},
        {0.4f, {"Prefabs/" + std::string(CarHealthVfxBehaviour::VfxSubPath) + "2", 1}},
        {0.6f, {"Prefabs/" + std::string(CarHealthVfxBehaviour::VfxSubPath) + "1", 2}},
    };
    return paths;
}

}  // namespace

// --- CarUiHandler

void CarUiHandler::Describe(engine::TypeBuilder<CarUiHandler>& type) {
    type.Name("CarUiHandler").Base<engine::Script>();
    type.Field("uiParent", &CarUiHandler::uiParent).Required();
}

void CarUiHandler::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car || !uiParent) return;
    carEntity_ = Ref<CarEntity>(*car);
    // A car without its Car component gets no plate, but still gets the listener below for its
    // numbers.
    if (car->hasCar()) {
        UiEntity& plate = game.contexts.ui->CreateEntity();
        plate.AddAsset(AssetsPathCars::GetUiElement(CarUiType::HealthBar));
        plate.AddParent(uiParent, false);
        // The handler tells the plate which car it shows; CarUiBehaviour does nothing on a plate
        // without one.
        plate.AddHandler(carEntity_);
        plate_ = Ref<UiEntity>(plate);
    }
    // Both listeners sit on an entity made just for them, so destroying that entity in
    // DestroyListeners ends them together.
    UiEntity& listener = game.contexts.ui->CreateEntity();
    listener.AddAnyCarIncomingDamageListener(engine::Handle<CarUiHandler>(this));
    listener.AddAnyCarHealingListener(engine::Handle<CarUiHandler>(this));
    uiListener_ = Ref<UiEntity>(listener);
}

void CarUiHandler::DestroyListeners() {
    if (uiListener_ && uiListener_->entityEnabled()) uiListener_->isDestroyed(true);
    uiListener_.Reset();
    // The plate hangs in the car's view and goes with it, so that no race leaves plates behind.
    if (plate_ && plate_->entityEnabled() && !plate_->isDestroyed()) plate_->isDestroyed(true);
    plate_.Reset();
    carEntity_.Reset();
}

// Damage starts over the middle and healing starts xOffset to its left, so that the two kinds
// begin apart. The amount is not needed here, as the popup writes it itself.
void CarUiHandler::OnAnyCarIncomingDamage(UiEntity& entity, float) { Receive(entity, {0, Damages().yOffset}); }

void CarUiHandler::OnAnyCarHealing(UiEntity& entity, float) {
    Receive(entity, {-Damages().xOffset, Damages().yOffset});
}

void CarUiHandler::Receive(UiEntity& popup, engine::Vec2 start) {
    // The event comes from any popup, whichever car it is for, so the handler is compared with
    // this car. Without that, each car would pull the popup into its own view.
    if (!carEntity_ || !popup.hasHandler() || popup.handler().value != carEntity_ || !popup.hasView()) return;
    IView* view = popup.view().value.get();
    if (!view || !uiParent) return;
    view->SetParent(uiParent.get(), false);
    if (auto* number = view->transform().GetScript<CarNumberPopup>()) number->StartAt(start);
}

// --- CarJoiningBehaviour

namespace {

// Scales a box that hangs over a car about its foot and stands it at that point over its foot, in its parent's units.
void StandOnFoot(engine::ui::RectTransform& box, float scale, engine::Vec2 at) {
    engine::Node& node = box.node();
    // The overlay pass calls this for each car in each frame, so both values are written only when
    // they change and a still plate leaves its transform alone.
    if (node.localScale() != engine::Vec3(scale)) node.SetLocalScale(engine::Vec3(scale));
    if (box.anchoredPosition() != at) box.SetAnchoredPosition(at);
}

}  // namespace

void CarJoiningBehaviour::Describe(engine::TypeBuilder<CarJoiningBehaviour>& type) {
    type.Name("CarJoiningBehaviour").Base<engine::Script>();
    type.Field("nameLabel", &CarJoiningBehaviour::nameLabel)
        .Required()
        .Field("tag", &CarJoiningBehaviour::tag)
        .Required()
        .Field("inView", &CarJoiningBehaviour::inView);
}

void CarJoiningBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    joining_ = Ref<CarEntity>(*car);
    car->AddCarNameListener(engine::Handle<CarJoiningBehaviour>(this));
    // The name may have been set before the view came, so it is read once here as well as listened
    // to.
    if (car->hasName()) OnName(*car, car->name().value);
}

void CarJoiningBehaviour::DestroyListeners() {
    if (joining_ && joining_->hasCarNameListener()) {
        joining_->RemoveCarNameListener(engine::Handle<CarJoiningBehaviour>(this));
    }
    joining_.Reset();
}

void CarJoiningBehaviour::OnName(CarEntity&, std::string value) {
    if (nameLabel) nameLabel->SetText(std::move(value));
}

engine::Vec2 CarJoiningBehaviour::Size() const { return tag ? tag->sizeDelta() : engine::Vec2{0, 0}; }

// Hides by alpha and leaves the node active, so its place goes on being set while it cannot be
// seen.
void CarJoiningBehaviour::StandAt(float scale, engine::Vec2 at, bool whole) {
    if (!tag) return;
    StandOnFoot(*tag, scale, at);
    if (inView) inView->SetAlpha(whole ? 1.0f : 0.0f);
}

// --- CarUiBehaviour

namespace {

// A box standing on the foot, `size` in the foot's units, seen through the camera in its view's units: along its axes
// over the depth, or as they stand when it is orthographic.
std::optional<PlateOnScreen> Seen(const engine::Camera& lens, const engine::Node& foot, engine::Vec2 size) {
    const engine::Vec3 at = foot.position();
    // The length of the first column of the matrix is the node's world scale along x. It serves
    // for both sides of the size, so the scale is taken to be even.
    const engine::Vec2 world = size * glm::length(engine::Vec3(foot.localToWorld()[0]));
    const auto shown = [&lens](engine::Vec3 point) -> std::optional<engine::Vec2> {
        const engine::Vec3 seen = lens.ToView(point);
        // A point at or before the near plane has no place in the picture, and dividing by a depth
        // near zero would throw it far off.
        if (seen.z <= lens.nearPlane) return std::nullopt;
        return lens.orthographic ? engine::Vec2{seen.x, seen.y} : engine::Vec2{seen.x, seen.y} / seen.z;
    };
    // Two points are enough: the foot and the upper right corner. With the foot at (1, 0, 10) in a
    // view that looks along the world's z, and a world size of {2, 1}, they are seen at {0.1, 0}
    // and {0.2, 0.1}, which makes a box 0.2 wide and 0.1 high.
    const auto low = shown(at), high = shown(at + engine::Vec3{world.x / 2, world.y, 0});
    if (!low || !high) return std::nullopt;
    return PlateOnScreen{*low, {2 * (high->x - low->x), high->y - low->y}};
}

}  // namespace

// The x of a foot is the middle of its box and the y its bottom, so widths are halved and heights
// are not. Boxes that just touch do not meet: two of width 2 at x 0 and 2 give 2 < 2.
bool PlateOnScreen::Meets(const PlateOnScreen& other) const {
    return std::abs(foot.x - other.foot.x) < (size.x + other.size.x) / 2 && foot.y < other.top() &&
           other.foot.y < top();
}

std::vector<float> PlateRises(std::span<const PlateOnScreen> plates, std::span<const PlateOnScreen> keepClearOf,
                              std::optional<std::size_t> own) {
    std::vector<std::size_t> order(plates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The own plate comes first, since false sorts before true, and the rest follow from the
    // lowest foot up. A plate looks only at those before it, so the own one gives way to no other
    // plate, and a rival near it rises over it even from below. Without an own plate the height
    // alone decides, and equal heights keep their order.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return std::pair{i != own, plates[i].foot.y}; });
    std::vector<float> rises(plates.size(), 0.0f);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PlateOnScreen& plate = plates[order[k]];
        // The rise that stands the plate over a box under it, risen as much, once they come near.
        const auto over = [&plate](const PlateOnScreen& under, float underRise) {
            // Across the screen: the gap between the two, below zero where they meet.
            const float gap = std::abs(plate.foot.x - under.foot.x) - (plate.size.x + under.size.x) / 2;
            const float reach = std::min(plate.size.x, under.size.x) / 2;
            // Goes from 0 to 1 as the gap shrinks from half the narrower width to nothing, so
            // plates rise gradually as cars draw together. Two plates 4 wide at x 0 and 5 have a
            // gap of 1 and a reach of 2, which gives 0.5.
            const float nearness = std::clamp(1 - gap / reach, 0.0f, 1.0f);
            // The full rise leaves a quarter of the plate's height between the two. For plates 1
            // high on the same level it is 1 + 0.25 = 1.25, and at a nearness of 0.5 it is 0.625.
            // It is negative for a plate that already stands higher, which the max with 0 below
            // takes out.
            return nearness * (under.foot.y + underRise + under.size.y + plate.size.y / 4 - plate.foot.y);
        };
        float rise = 0;
        // The rises of the plates before this one are final by now, so stacked plates add up: each
        // stands over the risen place of the one under it.
        for (std::size_t j = 0; j < k; ++j) rise = std::max(rise, over(plates[order[j]], rises[order[j]]));
        for (const PlateOnScreen& box : keepClearOf) {
            // A plate whose foot is lower than the box's stays where it is and is not lifted
            // through the box.
            if (box.foot.y <= plate.foot.y) rise = std::max(rise, over(box, 0));
        }
        rises[order[k]] = rise;
    }
    return rises;
}

namespace {

// What numbers resting there cover as they rise from that height: their rest, and under it the stem they rise
// through, half as wide, as they are only swelling in there.
std::array<PlateOnScreen, 2> RisingThrough(const PlateOnScreen& rest, float from) {
    // The lower of the two heights keeps the stem from getting a negative height when the numbers
    // start above their rest. With a rest 2 wide at height 3 and a start at 1, the stem is 1 wide
    // and goes from 1 to 3.
    const float foot = std::min(from, rest.foot.y);
    return {rest, PlateOnScreen{{rest.foot.x, foot}, {rest.size.x / 2, rest.foot.y - foot}}};
}

}  // namespace

engine::Vec2 NumbersShift(NumbersPlace place, const PlateOnScreen& rest, const PlateOnScreen& plate,
                          std::span<const PlateOnScreen> taken) {
    const float apart = plate.size.y / 4;
    if (place == NumbersPlace::Over) return {0, 0};
    std::vector<PlateOnScreen> inTheWay(taken.begin(), taken.end());
    PlateOnScreen moved = rest;
    if (place == NumbersPlace::Above) {
        // Taken from the lowest foot up, one pass is enough: the numbers only move up, and a box
        // further on has a foot no lower than those already passed.
        std::ranges::sort(inTheWay, {}, [](const PlateOnScreen& box) { return box.foot.y; });
        for (const PlateOnScreen& box : inTheWay) {
            // Numbers at height 0 that meet a box reaching from 0.5 to 1.5, with an apart of 0.25,
            // go to 1.75.
            if (moved.Meets(box)) moved.foot.y = box.top() + apart;
        }
        return moved.foot - rest.foot;
    }
    const bool ahead = place == NumbersPlace::Ahead || place == NumbersPlace::FarAhead;
    // Ahead is towards greater x in the picture. The sign lets one formula serve both sides.
    const float side = ahead ? 1.0f : -1.0f;
    // Beside the plate, a quarter of its height away and level with its middle. For a plate 4 by 1
    // at the origin and numbers 2 by 0.5, Ahead gives x = 2 + 0.25 + 1 = 3.25 and y = 0.5 - 0.25 =
    // 0.25.
    moved.foot = {plate.foot.x + side * (plate.size.x / 2 + apart + rest.size.x / 2),
                  plate.foot.y + plate.size.y / 2 - rest.size.y / 2};
    if (place == NumbersPlace::FarAhead || place == NumbersPlace::FarBehind) {
        // Multiplying by the side orders the boxes outwards in either direction, so numbers pushed
        // past one box are then tested against those further out.
        std::ranges::sort(inTheWay, {}, [side](const PlateOnScreen& box) { return side * box.foot.x; });
        for (const PlateOnScreen& box : inTheWay) {
            if (moved.Meets(box)) moved.foot.x = box.foot.x + side * (box.size.x / 2 + apart + rest.size.x / 2);
        }
    }
    return moved.foot - rest.foot;
}

engine::Vec2 IntoPicture(const PlateOnScreen& box, const PlateOnScreen& window, float panelsBand) {
    const auto corners = [](const PlateOnScreen& of) {
        return std::pair{of.foot - engine::Vec2{of.size.x / 2, 0}, of.foot + engine::Vec2{of.size.x / 2, of.size.y}};
    };
    const auto [low, high] = corners(box);
    const auto [bottomLeft, topRight] = corners(window);
    // A box wholly outside the window is left there; only one that reaches into the picture is
    // moved in whole.
    if (high.x < bottomLeft.x || low.x > topRight.x || high.y < bottomLeft.y || low.y > topRight.y) return {0, 0};
    const engine::Vec2 margin = window.size * (kPictureMargin / 2);
    // Half of kPictureMargin is kept free at each edge, as a share of the window's size, and the
    // top gives up the panels' band as well.
    const engine::Vec2 from = bottomLeft + margin, to = topRight - margin - engine::Vec2{0, panelsBand};
    // The low edge is tested first and so wins when the box is larger than the room. Between edges
    // 0 and 10, a box from 9 to 12 moves by -2, and one from -1 to 12 moves by 1.
    const auto in = [](float boxLow, float boxHigh, float edgeLow, float edgeHigh) {
        if (boxLow < edgeLow) return edgeLow - boxLow;
        return boxHigh > edgeHigh ? edgeHigh - boxHigh : 0.0f;
    };
    return {in(low.x, high.x, from.x, to.x), in(low.y, high.y, from.y, to.y)};
}

NumbersPlace ClearPlaceForNumbers(const PlateOnScreen& rest, const PlateOnScreen& plate, float from,
                                  std::span<const PlateOnScreen> taken, const PlateOnScreen& window, float panelsBand,
                                  std::optional<NumbersPlace> held, std::optional<PlateOnScreen> keepOut) {
    // In order of preference: the first place that is clear is taken, so numbers leave their rest
    // over the plate only when something is in the way.
    std::vector<NumbersPlace> places{NumbersPlace::Over,  NumbersPlace::Ahead,    NumbersPlace::Behind,
                                     NumbersPlace::Above, NumbersPlace::FarAhead, NumbersPlace::FarBehind};
    // The place of the last frame is tried first, so that numbers do not hop about when a better
    // place frees for a moment. Above is not held, so numbers sent there come back as soon as
    // another place is clear.
    if (held && *held != NumbersPlace::Above) places.insert(places.begin(), *held);
    for (const NumbersPlace place : places) {
        PlateOnScreen there = rest;
        // The same shift and the same move into the picture that StandNumbers makes afterwards.
        // The two have to agree, or the place tested is not the place taken.
        there.foot += NumbersShift(place, rest, plate, taken);
        // Measured before the box is moved in, and across only: a place that sticks out at a side
        // is turned down, while one that is too high may still be brought down.
        const bool inPicture = std::abs(there.foot.x - window.foot.x) + there.size.x / 2 <= window.size.x / 2;
        there.foot += IntoPicture(there, window, panelsBand);
        const auto covered = RisingThrough(there, from);
        const auto meets = [&](const PlateOnScreen& box) {
            return std::ranges::any_of(covered, [&](const PlateOnScreen& part) { return part.Meets(box); });
        };
        // Over all of it they rise over whatever they would meet, unless the picture's top brings them back down onto
        // it: only that and the call-outs can still stand in their way. Nowhere does the top bring them down onto
        // their own car's plate.
        const bool clear = place == NumbersPlace::Above
                               ? std::ranges::none_of(taken, [&](const PlateOnScreen& box) { return there.Meets(box); })
                               : inPicture && std::ranges::none_of(taken, meets);
        // The plate is tested against the place of rest alone, as the stem may well pass through
        // it. The keep-out box is tested against both parts.
        if (clear && !there.Meets(plate) && !(keepOut && meets(*keepOut))) return place;
    }
    // Also the answer when Above failed its own test, so the caller gets a place in every case,
    // even if it overlaps something.
    return NumbersPlace::Above;
}

void PlateClearanceBehaviour::Describe(engine::TypeBuilder<PlateClearanceBehaviour>& type) {
    type.Name("PlateClearanceBehaviour").Base<modules::general::RegisteredComponent>();
    type.Field("size", &PlateClearanceBehaviour::size);
}

void CarUiBehaviour::Describe(engine::TypeBuilder<CarUiBehaviour>& type) {
    type.Name("CarUiBehaviour").Base<engine::Script>();
    type.Field("healthBar", &CarUiBehaviour::healthBar)
        .Field("healthBarRoot", &CarUiBehaviour::healthBarRoot)
        .Field("nameLabel", &CarUiBehaviour::nameLabel)
        .Field("levelLabel", &CarUiBehaviour::levelLabel)
        .Field("levelBack", &CarUiBehaviour::levelBack)
        .Field("tweenBehaviour", &CarUiBehaviour::tweenBehaviour)
        .Field("canvas", &CarUiBehaviour::canvas)
        .Field("inView", &CarUiBehaviour::inView)
        .Field("nameColorPlayer", &CarUiBehaviour::nameColorPlayer)
        .Field("nameColorEnemy", &CarUiBehaviour::nameColorEnemy)
        .Field("levelColorPlayer", &CarUiBehaviour::levelColorPlayer)
        .Field("levelColorEnemy", &CarUiBehaviour::levelColorEnemy);
}

void CarUiBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* plate = dynamic_cast<UiEntity*>(&entity);
    if (!plate || !plate->hasHandler() || !plate->handler().value) return;
    Contexts& contexts = game.contexts;
    gameContext_ = contexts.game.get();
    pursuitContext_ = contexts.pursuit.get();
    // Cars that have a name but no Car component yet, which is how a rival still loading looks.
    // RevealCheck waits for this group to be empty.
    loadingCars_ = &contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name()}).NoneOf({CarMatcher::Car()}));
    revealed_ = false;
    uiEntity_ = Ref<UiEntity>(*plate);
    carHandler_ = plate->handler().value;
    CarEntity& car = *carHandler_;
    const engine::Handle<CarUiBehaviour> self(this);
    car.AddCarPlayerListener(self);
    car.AddCarHealthListener(self);
    car.AddCarNameListener(self);
    car.AddCarLevelListener(self);
    gameListener_.Create(*contexts.game).AddAnyTimeToStartGameRemovedListener(self);
    // Hidden until it is revealed, as a plate taken back from its pool may still show from its last race.
    if (auto* tweenable = dynamic_cast<IStateTweenable*>(tweenBehaviour.get())) {
        tweenable->TweenByState(GameState::None, /*isDefault=*/true);
    }
    const CarHealthInfo* health = car.hasCar() && car.car().data ? &car.car().data->Health : nullptr;
    // Dressed as a rival first, whoever the car is, and dressed again by OnPlayer for the player.
    // A reused plate therefore does not keep the player's colours on a rival's car.
    Dress(health ? health->defaultBar : "", nameColorEnemy, levelColorEnemy);
    if (car.isPlayer()) OnPlayer(car);
    if (car.hasCarHealth()) OnCarHealth(car, car.carHealth().amount, car.carHealth().max);
    if (car.hasName()) OnName(car, car.name().value);
    if (car.hasLevel()) OnLevel(car, car.level().value);
    // Comes after the fields it reads are set and the plate is filled, so that a plate revealed at
    // once already shows its own car.
    RevealCheck();
    if (canvas && car.hasCarSortingOrder()) canvas->SetSortingOrder(car.carSortingOrder().value);
}

void CarUiBehaviour::DestroyListeners() {
    gameListener_.Destroy();
    revealed_ = false;
    uiEntity_.Reset();
    carHandler_.Reset();
}

engine::Vec2 CarUiBehaviour::Size() const {
    const auto* rect = node().GetScript<engine::ui::RectTransform>();
    return rect ? rect->sizeDelta() : engine::Vec2{0, 0};
}

void CarUiBehaviour::StandAt(float scale, engine::Vec2 at, bool whole) {
    if (auto* rect = node().GetScript<engine::ui::RectTransform>()) StandOnFoot(*rect, scale, at);
    if (inView) inView->SetAlpha(whole ? 1.0f : 0.0f);
}

void CarUiBehaviour::Dress(std::string_view bar, engine::Color name, engine::Color level) {
    // Without a bar name the sprite stays as it is, while the colours are set in any case.
    if (healthBar && !bar.empty()) healthBar->SetSprite(bar);
    if (nameLabel) nameLabel->SetColor(name);
    if (levelBack) levelBack->SetColor(level);
}

void CarUiBehaviour::OnPlayer(CarEntity& entity) {
    const CarHealthInfo* health = entity.hasCar() && entity.car().data ? &entity.car().data->Health : nullptr;
    Dress(health ? health->playerBar : "", nameColorPlayer, levelColorPlayer);
    // The player's plate shows at once and does not wait for the start as the rivals' do.
    Reveal();
}

void CarUiBehaviour::OnCarHealth(CarEntity&, float amount, float max) {
    if (healthBarRoot) healthBarRoot->SetActive(true);
    // A maximum of zero leaves the last fill in place and avoids the division. Health of 30 out of
    // 120 fills 0.25.
    if (healthBar && max > 0) healthBar->SetFillAmount(amount / max);
}

void CarUiBehaviour::OnName(CarEntity&, std::string value) {
    if (nameLabel) nameLabel->SetText(std::move(value));
}

void CarUiBehaviour::OnLevel(CarEntity&, std::int32_t value) {
    if (levelLabel) levelLabel->SetText(engine::Format("{0:D}", value));
}

void CarUiBehaviour::OnAnyTimeToStartGameRemoved(GameEntity&) { RevealCheck(); }

void CarUiBehaviour::RevealCheck() {
    if (!carHandler_ || carHandler_->isPlayer() || !gameContext_ || !pursuitContext_ || !loadingCars_) return;
    // Rivals' plates wait until the countdown is gone and no car is loading, unless a pursuit wave
    // is on. This is looked at when the plate is set up and when the countdown is removed.
    const bool started = !gameContext_->hasTimeToStartGame() && loadingCars_->count() == 0;
    if (pursuitContext_->isWave() || started) Reveal();
}

void CarUiBehaviour::Reveal() {
    // Both OnPlayer and RevealCheck can lead here, more than once; the flag keeps the tween from
    // starting over.
    if (revealed_) return;
    revealed_ = true;
    if (auto* tweenable = dynamic_cast<IStateTweenable*>(tweenBehaviour.get())) {
        tweenable->TweenByState(GameState::None, false);
    }
}

// --- CarOverlaysBehaviour

namespace {

// The box scaled about its origin, then moved.
engine::Rect Placed(const engine::Rect& box, float scale, engine::Vec2 at) {
    // The box {-1, -1, 2, 2} at scale 2 and moved to {0, 5} becomes {-2, 3, 4, 4}.
    return {at.x + box.x * scale, at.y + box.y * scale, box.width * scale, box.height * scale};
}

// The box that covers both.
engine::Rect Around(const engine::Rect& one, const engine::Rect& other) {
    const engine::Vec2 low = glm::min(one.min(), other.min()), high = glm::max(one.max(), other.max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

// A car's plate and numbers as the pass lays them: where the camera shows the node they hang from and how many of the
// camera's units one of the node's makes there, their scale at the camera's distance and where the plate stands over
// the node, moved in from a side of the window and risen, in its units.
struct CarOverlaysBehaviour::Hanging {
    const CarEntity* car = nullptr;
    HangingPlate* plate = nullptr;
    std::vector<CarNumberPopup*> numbers;
    engine::Vec2 at{0, 0};
    float perUnit = 0;
    float scale = 1;
    engine::Vec2 stand{0, 0};
    std::optional<PlateOnScreen> risen;  // the plate as it shows, risen; nothing while it does not show whole

    // A box of the node's units as the camera shows it.
    PlateOnScreen Seen(const engine::Rect& box) const {
        // A Rect starts at its lower left corner and a PlateOnScreen at the middle of its bottom
        // edge, hence the centre for x but the plain y. With at {1, 0} and perUnit 0.1, the box
        // {-5, 2, 10, 4} gets its foot at {1, 0.2} and the size {1, 0.4}.
        return {at + perUnit * engine::Vec2{box.center().x, box.y}, perUnit * engine::Vec2{box.width, box.height}};
    }
};

void CarOverlaysBehaviour::Describe(engine::TypeBuilder<CarOverlaysBehaviour>& type) {
    type.Name("CarOverlaysBehaviour").Base<engine::Script>();
    type.Field("fullSizeDistance", &CarOverlaysBehaviour::fullSizeDistance);
}

void CarOverlaysBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* camera = dynamic_cast<CameraEntity*>(&entity);
    if (!camera) return;
    camera_ = Ref<CameraEntity>(*camera);
    cars_ = &game.contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::View()}).NoneOf({CarMatcher::Destroyed()}));
}

void CarOverlaysBehaviour::DestroyListeners() {
    camera_.Reset();
    cars_ = nullptr;
    shown_.clear();
}

void CarOverlaysBehaviour::OnLateUpdate() {
    // Emptied before the checks, so that a frame without a camera leaves no boxes of the frame
    // before.
    shown_.clear();
    if (!camera_ || !camera_->hasCamera() || !camera_->camera().value || cars_ == nullptr) return;
    const engine::Camera lens = camera_->camera().value->camera();
    // Half the picture's width and height, in the units that the camera shows things in.
    const float halfHeight = lens.orthographic ? lens.orthographicSize : std::tan(glm::radians(lens.fieldOfView) / 2);
    // Seen divides by the depth, so in perspective the half height is the tangent of half the
    // field of view: about 0.577 for 60 degrees, which makes the half width about 1.03 at 16:9.
    const float halfWidth = camera_->camera().value->aspect() * halfHeight;
    std::vector<Hanging> hanging;
    for (const auto& car : cars_->GetEntities(buffer_)) {
        if (!car->view().value) continue;
        const engine::Node& shown = car->view().value->gameObject();
        auto* rig = shown.GetScript<CarRigBehaviour>();
        auto* joining = shown.GetScript<CarJoiningBehaviour>();
        // A car's plate and numbers hang from the rig's node over its body, a joining rival's tag from its canvas.
        engine::Node* foot = nullptr;
        const bool onRig = rig != nullptr && rig->namePlate;
        if (onRig) {
            // Called before the node's position is read below, so that this frame's pass works
            // with what it sets.
            rig->HangPlateOverBody();
            foot = rig->namePlate.get();
        } else if (joining != nullptr && joining->tag) {
            foot = joining->tag->node().parent();
        }
        if (foot == nullptr) continue;
        // A box of one unit measures the node: its foot is where the node is seen and its height
        // is how many view units one of the node's makes. A node at or before the near plane drops
        // its car from this frame.
        const std::optional<PlateOnScreen> unit = Seen(lens, *foot, {1, 1});
        if (!unit) continue;
        Hanging entry{.car = car.get(), .at = unit->foot, .perUnit = unit->size.y};
        // Depth along the view direction, not the straight distance, so cars abreast of each other
        // get the same scale wherever they are in the picture.
        const float distance = glm::dot(foot->position() - lens.position, lens.forward());
        // Makes up for perspective from this distance on: with 20 as the full size distance, a car
        // at 30 gets scale 1.5 and its plate looks as large as at 20. Nearer cars keep scale 1,
        // and a setting of 0 turns the scaling off.
        if (fullSizeDistance > 0) entry.scale = std::max(1.0f, distance / fullSizeDistance);
        if (!onRig) {
            entry.plate = joining;
        } else {
            for (std::size_t i = 0; i < foot->childCount(); ++i) {
                engine::Node& child = foot->child(i);
                if (auto* plate = child.GetScript<CarUiBehaviour>()) entry.plate = plate;
                auto* number = child.GetScript<CarNumberPopup>();
                // Inactive popups are passed over, so they take no room from the numbers that
                // show.
                if (number && child.activeInHierarchy()) entry.numbers.push_back(number);
            }
        }
        hanging.push_back(std::move(entry));
    }
    // Has to run before StandNumbers, which reads the stand and the risen plate that this sets for
    // each car.
    StandPlates(lens, halfWidth, hanging);
    // The window as a box of the same kind: the view's centre is the origin, so its foot is half a
    // height below.
    StandNumbers({{0, -halfHeight}, {2 * halfWidth, 2 * halfHeight}}, hanging);
    // The call-outs tell it again each frame they show, so that none that has gone keeps the numbers out.
    callouts_.reset();
    panelsBand_ = 0;
}

void CarOverlaysBehaviour::StandPlates(const engine::Camera& lens, float halfWidth, std::vector<Hanging>& hanging) {
    std::vector<PlateOnScreen> plates;
    std::vector<Hanging*> whose;
    std::optional<std::size_t> players;
    // A car at a side of the window has its plate moved in as far as the plate must to stand whole, while the car shows
    // there: while the plate, hung over the car's middle, would still reach into the window, as a plate about as long
    // as its car does. Past that the plate is not drawn.
    const auto half = [](const Hanging& entry) { return entry.perUnit * entry.scale * entry.plate->Size().x / 2; };
    // The furthest from the centre that a plate's middle can be while the plate still fits whole.
    // It is negative for a plate wider than the window.
    const auto inside = [&](const Hanging& entry) { return halfWidth - half(entry); };
    // The second test also guards the clamp below, whose limits would be the wrong way round for a
    // plate too wide for the window.
    const auto shows = [&](const Hanging& entry) {
        return std::abs(entry.at.x) <= halfWidth + half(entry) && inside(entry) >= 0;
    };
    for (Hanging& entry : hanging) {
        if (entry.plate == nullptr) continue;
        // With a half width of 1 and a plate reaching 0.2 to each side, a car at 0.95 has its
        // plate moved by -0.15 to 0.8. From 1.2 on the plate is no longer drawn.
        const float aside = shows(entry) ? std::clamp(entry.at.x, -inside(entry), inside(entry)) - entry.at.x : 0;
        entry.stand = {aside / entry.perUnit, 0};
        // A plate not revealed yet lifts no other plate, but it keeps its stand and is still
        // placed in the last loop.
        if (!entry.plate->shown()) continue;
        if (entry.car->isPlayer()) players = plates.size();
        plates.push_back({entry.at + engine::Vec2{aside, 0}, entry.perUnit * entry.scale * entry.plate->Size()});
        whose.push_back(&entry);
    }
    std::vector<PlateOnScreen> clearances;
    for (const auto* clearance :
         modules::general::RegisteredComponentController::GetAllOfType<PlateClearanceBehaviour>()) {
        // Only a node that is active with all its parents keeps plates off; one that is hidden
        // claims no room.
        if (!clearance->node().activeInHierarchy()) continue;
        if (const auto seen = Seen(lens, clearance->node(), clearance->size)) clearances.push_back(*seen);
    }
    const std::vector<float> rises = PlateRises(plates, clearances, players);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        // The rises are in view units, while the stand is in the node's own, so each car's perUnit
        // turns them back.
        whose[i]->stand.y = rises[i] / whose[i]->perUnit;
        whose[i]->risen = plates[i];
        whose[i]->risen->foot.y += rises[i];
    }
    for (Hanging& entry : hanging) {
        if (entry.plate == nullptr) continue;
        const bool whole = shows(entry);
        entry.plate->StandAt(entry.scale, entry.stand, whole);
        // A plate out of the window took part in the rises but is dropped here, so that the
        // numbers need not keep clear of something that cannot be seen.
        if (!whole) entry.risen.reset();
        if (entry.risen) shown_.push_back(*entry.risen);
    }
}

void CarOverlaysBehaviour::StandNumbers(const PlateOnScreen& window, std::vector<Hanging>& hanging) {
    // The cars' plates as they show, each with its car, and the columns of the numbers stood so far, every car's.
    std::vector<std::pair<const CarEntity*, PlateOnScreen>> plates;
    for (const Hanging& entry : hanging) {
        if (entry.risen) plates.emplace_back(entry.car, *entry.risen);
    }
    std::vector<PlateOnScreen> numbers;
    // Numbers that hold their place stand first, then the new ones, in the cars' order.
    std::vector<std::pair<Hanging*, CarNumberPopup*>> order;
    // Each number already stood is an obstacle to the next, so a new number has to go round those
    // that hold a place and cannot push them out.
    for (const bool held : {true, false}) {
        for (Hanging& entry : hanging) {
            for (CarNumberPopup* number : entry.numbers) {
                if (number->place().has_value() == held) order.emplace_back(&entry, number);
            }
        }
    }
    for (const auto& [entry, number] : order) {
        // Where the number rests over the plate as it stands, as the camera shows it.
        const PlateOnScreen rest = entry->Seen(Placed(number->AtRest(), entry->scale, entry->stand));
        // Without a plate to show, a box of no size at the car's point takes its part; the gaps
        // taken from the plate's height are then zero.
        const PlateOnScreen plate = entry->risen.value_or(PlateOnScreen{entry->at, {0, 0}});
        // A number keeps clear of the other cars' plates and of every number stood before it, its own car's too, so
        // that a burst of hits shows each of its numbers apart.
        std::vector<PlateOnScreen> others = numbers;
        for (const auto& [car, box] : plates) {
            if (car != entry->car) others.push_back(box);
        }
        // place() is both read and written: the place chosen now is the one tried first in the
        // next frame.
        number->place() =
            ClearPlaceForNumbers(rest, plate, entry->at.y, others, window, panelsBand_, number->place(), callouts_);
        engine::Vec2 shift = NumbersShift(*number->place(), rest, plate, others);
        // A number that shows stands whole in the window, under the panels at its top, moved in from its edge only
        // as far as the edge needs.
        PlateOnScreen stood = rest;
        stood.foot += shift;
        const engine::Vec2 inward = IntoPicture(stood, window, panelsBand_);
        shift += inward;
        stood.foot += inward;
        // The shift is in view units and is turned into the node's before it is added to the
        // plate's own stand, so the numbers go along with a plate that was moved in or risen.
        const engine::Vec2 stand = entry->stand + shift / entry->perUnit;
        if (auto* rect = number->node().GetScript<engine::ui::RectTransform>();
            rect && rect->anchoredPosition() != stand) {
            rect->SetAnchoredPosition(stand);
        }
        if (number->node().localScale() != engine::Vec3(entry->scale)) {
            number->node().SetLocalScale(engine::Vec3(entry->scale));
        }
        shown_.push_back(stood);
        // Both the rest and the stem under it are kept, so that later numbers also stay out of the
        // column these rise through.
        for (const PlateOnScreen& part : RisingThrough(stood, entry->at.y)) numbers.push_back(part);
    }
}

// --- the number popups

void CarNumberPopup::DestroyListeners() {
    // Killed with the listeners, so that the end of the animation cannot run on a view that has
    // been let go.
    sequence_.Kill();
    uiEntity_.Reset();
}

void CarNumberPopup::StartAt(engine::Vec2 start) {
    start_ = start;
    // A popup used again forgets its old place and is treated as new by the overlay pass.
    place_.reset();
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(start);
    // Starts at no size, as Play scales it up from whatever it has.
    rectTransform->node().SetLocalScale({0, 0, 0});
}

engine::Rect CarNumberPopup::Words() const {
    if (!rectTransform) return {};
    const engine::Node& root = rectTransform->node();
    const engine::Vec2 own = rectTransform->sizeDelta();
    // The popup's own box is laid about its middle, and the loop widens it by each active child,
    // so a caption that sticks out counts when room is sought.
    engine::Rect words{-own.x / 2, -own.y / 2, own.x, own.y};
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const auto* part = root.child(i).GetScript<engine::ui::RectTransform>();
        if (part == nullptr || !root.child(i).activeSelf()) continue;
        const engine::Vec2 at = part->anchoredPosition(), size = part->sizeDelta();
        // The pivot gives the corner: a child 100 by 20 at {0, -30} with its pivot in the middle
        // covers {-50, -40, 100, 20}.
        words = Around(words, {at.x - part->pivot().x * size.x, at.y - part->pivot().y * size.y, size.x, size.y});
    }
    return words;
}

engine::Rect CarNumberPopup::AtRest() const {
    const CarDamagesData& damages = Damages();
    // The sum of the two rises that Play makes from the start, so the two must change together.
    // With a start and yOffset of 50, a yUpPosition of 120 and a yAddPosition of 20, the number
    // rests at 50 + 70 + 20 = 140.
    const float risen = start_.y + damages.yUpPosition - damages.yOffset + damages.yAddPosition;
    return Placed(Words(), damages.upscaleValue, {start_.x, risen});
}

void CarNumberPopup::Play(UiEntity& entity, float value, std::string_view format,
                          engine::Handle<engine::ui::Text> caption) {
    if (!text || !rectTransform) return;
    const CarDamagesData& damages = Damages();
    text->SetText(engine::Format(format, ShownCarNumber(value)));
    text->SetAlpha(0);
    if (caption) caption->SetAlpha(0);
    // The tweens hold copies of the handles and test them at each step, as a node may be gone
    // before its animation ends.
    const engine::Handle<engine::ui::RectTransform> rect = rectTransform;
    const engine::Handle<engine::ui::Text> label = text;
    const auto rise = [this, rect](float to, float seconds) {
        return tweens_.To<float>(
            engine::Owner(*this), [rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
            [rect](float y) {
                if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
            },
            to, seconds);
    };
    const auto scale = [this, rect](float to, float seconds) {
        return tweens_.To<engine::Vec3>(
            engine::Owner(*this), [rect] { return rect ? rect->node().localScale() : engine::Vec3{}; },
            [rect](engine::Vec3 scaled) {
                if (rect) rect->node().SetLocalScale(scaled);
            },
            engine::Vec3(to), seconds);
    };
    // The alpha is read from the number and written to the number and its caption, so the two fade
    // as one.
    const auto fade = [this, label, caption](float to, float seconds) {
        return tweens_.To<float>(
            engine::Owner(*this), [label] { return label ? label->color().a : 0.0f; },
            [label, caption](float alpha) {
                if (label) label->SetAlpha(alpha);
                if (caption) caption->SetAlpha(alpha);
            },
            to, seconds);
    };
    // A popup that is played again drops its running animation first; otherwise two would write
    // the same position, scale and alpha.
    sequence_.Kill();
    sequence_ = tweens_.Sequence(*this);
    // With a moveDuration of 0.3, an upscaleDelay of 0.5 and a downscaleDuration of 0.2, the
    // number rises, grows and fades in until 0.3 s, drifts further up until 0.8 s, then shrinks
    // and fades out by 1 s. A relative rise adds to the height found when it begins, so the second
    // goes on from the first.
    sequence_.Insert(0, rise(damages.yUpPosition - damages.yOffset, damages.moveDuration).SetRelative())
        .Insert(0, scale(damages.upscaleValue, damages.moveDuration))
        .Insert(0, fade(1, damages.moveDuration))
        .Insert(damages.moveDuration, rise(damages.yAddPosition, damages.upscaleDelay).SetRelative())
        .Insert(damages.moveDuration + damages.upscaleDelay, scale(0, damages.downscaleDuration))
        .Insert(damages.moveDuration + damages.upscaleDelay, fade(0, damages.downscaleDuration));
    const Ref<UiEntity> popup(entity);
    // The callback holds its own ref to the popup's entity, and checks it because something else
    // may have destroyed the entity meanwhile.
    sequence_.OnComplete([this, popup] {
        sequence_ = {};
        if (popup->entityEnabled()) popup->isDestroyed(true);
    });
    // The popup's end reports to its entity, so it ends on the race's own steps.
    sequence_.SetUpdate(engine::TweenTime::Fixed);
}

void CarIncomingDamageBehaviour::Describe(engine::TypeBuilder<CarIncomingDamageBehaviour>& type) {
    type.Name("CarIncomingDamageBehaviour").Base<engine::Script>();
    type.Field("text", &CarIncomingDamageBehaviour::text)
        .Field("rectTransform", &CarIncomingDamageBehaviour::rectTransform)
        .Field("cause", &CarIncomingDamageBehaviour::cause);
}

void CarIncomingDamageBehaviour::ShowCause(std::span<const CardType> hitBy) {
    if (!cause) return;
    const CardsData* cards = Data::Cards();
    std::string names;
    for (const CardType card : hitBy) {
        const CardUiData* ui = cards && card != CardType::None ? cards->GetUiData(card) : nullptr;
        // Cards without interface data, and None, add nothing, so they leave no stray separator:
        // titles A and B around such a card still give "A + B".
        if (ui == nullptr) continue;
        if (!names.empty()) names += " + ";
        names += ui->title;
    }
    // With no name to show the caption is switched off altogether, so that a hit without cards
    // leaves no empty caption.
    cause->node().SetActive(!names.empty());
    cause->SetText(std::move(names));
}

void CarIncomingDamageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    if (!popup) return;
    uiEntity_ = Ref<UiEntity>(*popup);
    popup->AddAnyCarIncomingDamageListener(engine::Handle<CarIncomingDamageBehaviour>(this));
}

void CarIncomingDamageBehaviour::DestroyListeners() {
    if (uiEntity_ && uiEntity_->hasAnyCarIncomingDamageListener()) {
        uiEntity_->RemoveAnyCarIncomingDamageListener(engine::Handle<CarIncomingDamageBehaviour>(this));
    }
    // Clears the caption, so that a popup used again does not show the cards of an earlier hit.
    ShowCause({});
    CarNumberPopup::DestroyListeners();
}

void CarIncomingDamageBehaviour::OnAnyCarIncomingDamage(UiEntity& entity, float value) {
    if (!IsMine(entity)) return;
    // An entity without hit cards gives an empty list, which hides the caption and still lets the
    // number play.
    ShowCause(entity.hasHitCards() && entity.hitCards().cards ? *entity.hitCards().cards : std::vector<CardType>{});
    Play(entity, value, "-{0}", cause);
}

void CarHealingBehaviour::Describe(engine::TypeBuilder<CarHealingBehaviour>& type) {
    type.Name("CarHealingBehaviour").Base<engine::Script>();
    type.Field("text", &CarHealingBehaviour::text).Field("rectTransform", &CarHealingBehaviour::rectTransform);
}

void CarHealingBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    if (!popup) return;
    uiEntity_ = Ref<UiEntity>(*popup);
    popup->AddAnyCarHealingListener(engine::Handle<CarHealingBehaviour>(this));
}

void CarHealingBehaviour::DestroyListeners() {
    if (uiEntity_ && uiEntity_->hasAnyCarHealingListener()) {
        uiEntity_->RemoveAnyCarHealingListener(engine::Handle<CarHealingBehaviour>(this));
    }
    CarNumberPopup::DestroyListeners();
}

void CarHealingBehaviour::OnAnyCarHealing(UiEntity& entity, float value) {
    if (IsMine(entity)) Play(entity, value, "+{0}");
}

// --- CarBossLookBehaviour

void CarBossLookBehaviour::Describe(engine::TypeBuilder<CarBossLookBehaviour>& type) {
    type.Name("CarBossLookBehaviour").Base<engine::Script>();
    type.Field("marks", &CarBossLookBehaviour::marks).Required();
}

// A boss race has the player and its boss: every rival in it is the boss.
void CarBossLookBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    const auto* car = dynamic_cast<const CarEntity*>(&entity);
    const GameEntity* race = game.contexts.game->activeRaceEntity();
    const bool boss =
        car && !car->isPlayer() && race && race->hasGameMode() && race->gameMode().value == GameMode::Boss;
    // Set both ways, so that marks left on from before are switched off on a car that is not the
    // boss, or when there is no race.
    if (marks) marks->SetActive(boss);
}

void CarBossLookBehaviour::DestroyListeners() {
    if (marks) marks->SetActive(false);
}

// --- CarHealthVfxBehaviour

void CarHealthVfxBehaviour::Describe(engine::TypeBuilder<CarHealthVfxBehaviour>& type) {
    type.Name("CarHealthVfxBehaviour").Base<engine::Script>();
    type.Field("vfxRoot", &CarHealthVfxBehaviour::vfxRoot).Required();
}

int CarHealthVfxBehaviour::StageIndex(float ratio) {
    for (const auto& [top, stage] : VfxPathsByTopRatio()) {
        if (ratio <= top) return stage.second;
    }
    return -1;
}

void CarHealthVfxBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    // Starts at no fire, so a car in good health, also at -1, goes no further than the comparison
    // in OnCarHealth.
    vfxIdx_ = -1;
    if (!car) return;
    car_ = Ref<CarEntity>(*car);
    car->AddCarHealthListener(engine::Handle<CarHealthVfxBehaviour>(this));
    if (car->hasCarHealth()) OnCarHealth(*car, car->carHealth().amount, car->carHealth().max);
}

void CarHealthVfxBehaviour::DestroyListeners() {
    if (car_ && car_->hasCarHealthListener())
        car_->RemoveCarHealthListener(engine::Handle<CarHealthVfxBehaviour>(this));
    car_.Reset();
    ReturnVfx();
    vfxIdx_ = -1;
}

void CarHealthVfxBehaviour::ReturnVfx() {
    // The fire goes back to the pool it was cloned from. The handle is empty when there was none
    // or the node has gone, and then nothing is returned.
    if (engine::Node* shown = vfx_.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*shown);
    vfx_.Reset();
}

void CarHealthVfxBehaviour::OnCarHealth(CarEntity&, float amount, float max) {
    // A maximum of zero counts as no health left and so picks the worst stage.
    const float ratio = max > 0 ? amount / max : 0;
    const int index = StageIndex(ratio);
    // The fire is changed only when the stage changes: a fall from 0.55 to 0.45 stays in stage 2
    // and lets the fire burn on undisturbed.
    if (index == vfxIdx_) return;
    ReturnVfx();
    // Noted before the prefab is loaded, so a load that fails is not tried again at each change of
    // health, but only when the stage changes.
    vfxIdx_ = index;
    if (index < 0 || !vfxRoot) return;
    std::string path;
    for (const auto& [top, stage] : VfxPathsByTopRatio()) {
        if (stage.second == index) path = stage.first;
    }
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>(path);
    if (!prefab) return;
    engine::Node* fire = modules::general::obsolete::ObjectPoolHelper::Clone(world(), *prefab, /*autocreatepool=*/true);
    if (!fire) return;
    fire->SetParent(vfxRoot.get(), /*worldPositionStays=*/false);
    // A pooled fire may come back with the offset and scale of its last use, so both are set anew
    // under the root.
    fire->SetLocalPosition({0, 0, 0});
    fire->SetLocalScale({1, 1, 1});
    vfx_ = engine::Handle<engine::Node>(fire);
}

}  // namespace game
