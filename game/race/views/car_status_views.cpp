#include "game/race/views/car_status_views.h"

#include <algorithm>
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

const CarDamagesData& Damages() {
    static const CarDamagesData defaults;
    const CarsData* cars = Data::Cars();
    return cars && cars->carDamages ? *cars->carDamages : defaults;
}

// The fire stages by the top of their health ratio, in ascending order.
const std::map<float, std::pair<std::string, int>>& VfxPathsByTopRatio() {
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
    if (car->hasCar()) {
        UiEntity& plate = game.contexts.ui->CreateEntity();
        plate.AddAsset(AssetsPathCars::GetUiElement(CarUiType::HealthBar));
        plate.AddParent(uiParent, false);
        plate.AddHandler(carEntity_);
        plate_ = Ref<UiEntity>(plate);
    }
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

void CarUiHandler::OnAnyCarIncomingDamage(UiEntity& entity, float) { Receive(entity, {0, Damages().yOffset}); }

void CarUiHandler::OnAnyCarHealing(UiEntity& entity, float) {
    Receive(entity, {-Damages().xOffset, Damages().yOffset});
}

bool CarUiHandler::Receive(UiEntity& popup, engine::Vec2 start) {
    if (!carEntity_ || !popup.hasHandler() || popup.handler().value != carEntity_ || !popup.hasView()) return false;
    IView* view = popup.view().value.get();
    if (!view || !uiParent) return false;
    view->SetParent(uiParent.get(), false);
    engine::Node& node = view->transform();
    start.y += PlateLift();
    if (auto* rect = node.GetScript<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(start);
    } else {
        node.SetLocalPosition({start.x, start.y, 0});
    }
    node.SetLocalScale({0, 0, 0});
    return true;
}

float CarUiHandler::PlateLift() const {
    if (!plate_ || !plate_->hasView() || !plate_->view().value) return 0;
    const engine::Node& shown = plate_->view().value->transform();
    const auto* rect = shown.GetScript<engine::ui::RectTransform>();
    if (rect == nullptr) return 0;
    return rect->anchoredPosition().y + rect->rect().height * (shown.localScale().y - 1);
}

// --- CarUiBehaviour

namespace {

// A box standing on the foot, `size` in the foot's units, seen through the camera in its view's units: along its axes
// over the depth, or as they stand when it is orthographic.
std::optional<PlateOnScreen> Seen(const engine::Camera& lens, const engine::Node& foot, engine::Vec2 size) {
    const engine::Vec3 at = foot.position();
    const engine::Vec2 world = size * glm::length(engine::Vec3(foot.localToWorld()[0]));
    const auto shown = [&lens](engine::Vec3 point) -> std::optional<engine::Vec2> {
        const engine::Vec3 seen = lens.ToView(point);
        if (seen.z <= lens.nearPlane) return std::nullopt;
        return lens.orthographic ? engine::Vec2{seen.x, seen.y} : engine::Vec2{seen.x, seen.y} / seen.z;
    };
    const auto low = shown(at), high = shown(at + engine::Vec3{world.x / 2, world.y, 0});
    if (!low || !high) return std::nullopt;
    return PlateOnScreen{*low, {2 * (high->x - low->x), high->y - low->y}};
}

}  // namespace

std::vector<float> PlateRises(std::span<const PlateOnScreen> plates, std::span<const PlateOnScreen> keepClearOf,
                              std::optional<std::size_t> own) {
    std::vector<std::size_t> order(plates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return std::pair{i != own, plates[i].foot.y}; });
    std::vector<float> rises(plates.size(), 0.0f);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PlateOnScreen& plate = plates[order[k]];
        // The rise that stands the plate over a box under it, risen as much, once they come near.
        const auto over = [&plate](const PlateOnScreen& under, float underRise) {
            // Across the screen: the gap between the two, below zero where they meet.
            const float gap = std::abs(plate.foot.x - under.foot.x) - (plate.size.x + under.size.x) / 2;
            const float reach = std::min(plate.size.x, under.size.x) / 2;
            const float nearness = std::clamp(1 - gap / reach, 0.0f, 1.0f);
            return nearness * (under.foot.y + underRise + under.size.y + plate.size.y / 4 - plate.foot.y);
        };
        float rise = 0;
        for (std::size_t j = 0; j < k; ++j) rise = std::max(rise, over(plates[order[j]], rises[order[j]]));
        for (const PlateOnScreen& box : keepClearOf) {
            if (box.foot.y <= plate.foot.y) rise = std::max(rise, over(box, 0));
        }
        rises[order[k]] = rise;
    }
    return rises;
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
        .Field("levelColorEnemy", &CarUiBehaviour::levelColorEnemy)
        .Field("fullSizeDistance", &CarUiBehaviour::fullSizeDistance);
}

void CarUiBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* plate = dynamic_cast<UiEntity*>(&entity);
    if (!plate || !plate->hasHandler() || !plate->handler().value) return;
    Contexts& contexts = game.contexts;
    gameContext_ = contexts.game.get();
    pursuitContext_ = contexts.pursuit.get();
    cameras_ = contexts.camera.get();
    loadingCars_ = &contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name()}).NoneOf({CarMatcher::Car()}));
    racingCars_ = &contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::View()}).NoneOf({CarMatcher::Destroyed()}));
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
    const CarHealthInfo* health = car.hasCar() && car.car().data ? &car.car().data->Health : nullptr;
    Dress(health ? health->defaultBar : "", nameColorEnemy, levelColorEnemy);
    if (car.isPlayer()) OnPlayer(car);
    if (car.hasCarHealth()) OnCarHealth(car, car.carHealth().amount, car.carHealth().max);
    if (car.hasName()) OnName(car, car.name().value);
    if (car.hasLevel()) OnLevel(car, car.level().value);
    RevealCheck();
    if (canvas && car.hasCarSortingOrder()) canvas->SetSortingOrder(car.carSortingOrder().value);
}

void CarUiBehaviour::DestroyListeners() {
    gameListener_.Destroy();
    cameras_ = nullptr;
    racingCars_ = nullptr;
    revealed_ = false;
    uiEntity_.Reset();
    carHandler_.Reset();
}

void CarUiBehaviour::OnLateUpdate() {
    const CameraEntity* main = cameras_ ? cameras_->mainEntity() : nullptr;
    const engine::Node* foot = node().parent();
    if (!main || !main->hasCamera() || !main->camera().value || foot == nullptr) return;
    const engine::Camera lens = main->camera().value->camera();
    if (fullSizeDistance > 0) {
        node().SetLocalScale(engine::Vec3(ScaleAt(glm::dot(foot->position() - lens.position, lens.forward()))));
    }
    RiseOverOthers(lens);
    if (inView) inView->SetAlpha(WithinTheSides(lens, main->camera().value->aspect(), *foot) ? 1.0f : 0.0f);
}

bool CarUiBehaviour::WithinTheSides(const engine::Camera& lens, float aspect, const engine::Node& foot) const {
    const auto seen = OnScreen(lens, foot);
    if (!seen) return false;
    // Half the picture's width, in the units that the plate is seen in.
    const float halfWidth =
        aspect * (lens.orthographic ? lens.orthographicSize : std::tan(glm::radians(lens.fieldOfView) / 2));
    return std::abs(seen->foot.x) + seen->size.x / 2 <= halfWidth;
}

std::optional<PlateOnScreen> CarUiBehaviour::SeenThrough(const engine::Camera& lens) const {
    const auto* rect = node().GetScript<engine::ui::RectTransform>();
    const engine::Node* foot = node().parent();
    if (!shown() || (inView && inView->alpha() <= 0) || rect == nullptr || foot == nullptr) return std::nullopt;
    std::optional<PlateOnScreen> seen = OnScreen(lens, *foot);
    const float height = rect->rect().height * node().localScale().y;
    if (seen && height > 0) seen->foot.y += rect->anchoredPosition().y / height * seen->size.y;
    return seen;
}

float CarUiBehaviour::ScaleAt(float distance) const {
    return fullSizeDistance > 0 ? std::max(1.0f, distance / fullSizeDistance) : 1.0f;
}

std::optional<PlateOnScreen> CarUiBehaviour::OnScreen(const engine::Camera& lens, const engine::Node& foot) const {
    const auto* rect = node().GetScript<engine::ui::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const float scale = ScaleAt(glm::dot(foot.position() - lens.position, lens.forward()));
    return Seen(lens, foot, engine::Vec2{rect->rect().width, rect->rect().height} * scale);
}

void CarUiBehaviour::RiseOverOthers(const engine::Camera& lens) {
    auto* rect = node().GetScript<engine::ui::RectTransform>();
    if (rect == nullptr || racingCars_ == nullptr) return;
    std::vector<PlateOnScreen> plates;
    std::optional<std::size_t> mine, players;
    std::vector<engine::ecs::Ref<CarEntity>> buffer;
    for (const auto& car : racingCars_->GetEntities(buffer)) {
        const auto* rig = car->view().value ? car->view().value->gameObject().GetScript<CarRigBehaviour>() : nullptr;
        const CarUiBehaviour* plate =
            rig && rig->namePlate ? rig->namePlate->GetScriptInChildren<CarUiBehaviour>() : nullptr;
        if (plate == nullptr || !plate->shown()) continue;
        const auto seen = OnScreen(lens, *rig->namePlate);
        if (!seen) continue;
        if (plate == this) mine = plates.size();
        if (car->isPlayer()) players = plates.size();
        plates.push_back(*seen);
    }
    std::vector<PlateOnScreen> clearances;
    for (const auto* clearance :
         modules::general::RegisteredComponentController::GetAllOfType<PlateClearanceBehaviour>()) {
        if (!clearance->node().activeInHierarchy()) continue;
        if (const auto seen = Seen(lens, clearance->node(), clearance->size)) clearances.push_back(*seen);
    }
    float rise = 0;
    if (mine && plates[*mine].size.y > 0) {
        // From the camera's units into the parent's, in which the plate stands its height times its scale.
        rise = PlateRises(plates, clearances, players)[*mine] * rect->rect().height * node().localScale().y /
               plates[*mine].size.y;
    }
    if (rect->anchoredPosition().y != rise) rect->SetAnchoredPosition({rect->anchoredPosition().x, rise});
}

void CarUiBehaviour::Dress(std::string_view bar, engine::Color name, engine::Color level) {
    if (healthBar && !bar.empty()) healthBar->SetSprite(bar);
    if (nameLabel) nameLabel->SetColor(name);
    if (levelBack) levelBack->SetColor(level);
}

void CarUiBehaviour::OnPlayer(CarEntity& entity) {
    const CarHealthInfo* health = entity.hasCar() && entity.car().data ? &entity.car().data->Health : nullptr;
    Dress(health ? health->playerBar : "", nameColorPlayer, levelColorPlayer);
}

void CarUiBehaviour::OnCarHealth(CarEntity&, float amount, float max) {
    if (healthBarRoot) healthBarRoot->SetActive(true);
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
    const bool started = !gameContext_->hasTimeToStartGame() && loadingCars_->count() == 0;
    if (!pursuitContext_->isWave() && !started) return;
    revealed_ = true;
    if (auto* tweenable = dynamic_cast<IStateTweenable*>(tweenBehaviour.get())) {
        tweenable->TweenByState(GameState::None, false);
    }
}

// --- the number popups

void CarNumberPopup::DestroyListeners() {
    sequence_.Kill();
    uiEntity_.Reset();
}

void CarNumberPopup::Play(UiEntity& entity, float value, std::string_view format,
                          engine::Handle<engine::ui::Text> caption) {
    if (!text || !rectTransform) return;
    const CarDamagesData& damages = Damages();
    text->SetText(engine::Format(format, ShownCarNumber(value)));
    text->SetAlpha(0);
    if (caption) caption->SetAlpha(0);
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
    const auto fade = [this, label, caption](float to, float seconds) {
        return tweens_.To<float>(
            engine::Owner(*this), [label] { return label ? label->color().a : 0.0f; },
            [label, caption](float alpha) {
                if (label) label->SetAlpha(alpha);
                if (caption) caption->SetAlpha(alpha);
            },
            to, seconds);
    };
    sequence_.Kill();
    sequence_ = tweens_.Sequence(*this);
    sequence_.Insert(0, rise(damages.yUpPosition - damages.yOffset, damages.moveDuration).SetRelative())
        .Insert(0, scale(damages.upscaleValue, damages.moveDuration))
        .Insert(0, fade(1, damages.moveDuration))
        .Insert(damages.moveDuration, rise(damages.yAddPosition, damages.upscaleDelay).SetRelative())
        .Insert(damages.moveDuration + damages.upscaleDelay, scale(0, damages.downscaleDuration))
        .Insert(damages.moveDuration + damages.upscaleDelay, fade(0, damages.downscaleDuration));
    const Ref<UiEntity> popup(entity);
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
        if (ui == nullptr) continue;
        if (!names.empty()) names += " + ";
        names += ui->title;
    }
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
    ShowCause({});
    CarNumberPopup::DestroyListeners();
}

void CarIncomingDamageBehaviour::OnAnyCarIncomingDamage(UiEntity& entity, float value) {
    if (!IsMine(entity)) return;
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
    if (engine::Node* shown = vfx_.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*shown);
    vfx_.Reset();
}

void CarHealthVfxBehaviour::OnCarHealth(CarEntity&, float amount, float max) {
    const float ratio = max > 0 ? amount / max : 0;
    const int index = StageIndex(ratio);
    if (index == vfxIdx_) return;
    ReturnVfx();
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
    fire->SetLocalPosition({0, 0, 0});
    fire->SetLocalScale({1, 1, 1});
    vfx_ = engine::Handle<engine::Node>(fire);
}

}  // namespace game
