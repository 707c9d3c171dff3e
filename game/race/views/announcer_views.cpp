/*
 * Animates the race's call-outs, dresses them with sprites, stars and effects, and keeps them
 * clear of the plates that the car overlays show. The timing passes through the call-out's entity:
 * the end of the show fade writes its show time, the removal of that time starts the hiding, and
 * the end of the hiding gives it a remaining time of zero. The behaviours on a call-out take the
 * entity in CreateListeners and let it go in DestroyListeners. Two others work on the root that
 * call-outs appear under: one parents them to it, the other lifts and shrinks it every late
 * update, from the plates on screen.
 */
#include "game/race/views/announcer_views.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/vfx_service.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/announcers_data.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/race/views/car_rig.h"
#include "game/race/views/car_status_views.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

namespace {

using engine::ecs::Ref;
using modules::general::obsolete::ObjectPoolHelper;

// How long a call-out stays up once it is hit again.
constexpr float kShowTimeAfterHit = 2.5f;

UiEntity* AsUi(engine::ecs::Entity& entity) { return dynamic_cast<UiEntity*>(&entity); }

// Gives null when the table is not loaded, the entity has no announcer or its type has no entry.
// The pointer leads into the table itself, so it holds only as long as that table stays loaded and
// unchanged.
const AnnouncerData* DataOf(const UiEntity& entity) {
    const AnnouncersData* announcers = Data::Announcers();
    if (!announcers || !entity.hasAnnouncer()) return nullptr;
    const auto found = announcers->announcers.find(entity.announcer().type);
    return found == announcers->announcers.end() ? nullptr : &found->second;
}

}  // namespace

// --- AnnouncerDynamicBehaviour

void AnnouncerDynamicBehaviour::Describe(engine::TypeBuilder<AnnouncerDynamicBehaviour>& type) {
    type.Name("AnnouncerDynamicBehaviour").Base<engine::Script>();
    type.Field("canvasGroup", &AnnouncerDynamicBehaviour::canvasGroup)
        .Required()
        .Field("moveRoot", &AnnouncerDynamicBehaviour::moveRoot)
        .Required()
        .Field("scaleRoot", &AnnouncerDynamicBehaviour::scaleRoot)
        .Required();
}

// Listens first and looks the data up afterwards, so a call-out whose type has no data plays no
// show or hide but still answers hits. DestroyListeners undoes all of it.
void AnnouncerDynamicBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    UiEntity* announcer = AsUi(entity);
    if (!announcer) return;
    entity_ = Ref<UiEntity>(*announcer);
    const engine::Handle<AnnouncerDynamicBehaviour> self(this);
    announcer->AddAnnouncerShowTimeRemovedListener(self);
    announcer->AddUiHitListener(self);
    data_ = DataOf(*announcer);
    if (!data_ || !canvasGroup || !scaleRoot || !moveRoot) return;
    // The initial phase is set at once, without a tween, because the tweens of Play read their
    // start from the nodes. With an initial scale of 0 and a show scale of 1, the call-out grows
    // from 0 to 1.
    const AnnouncerTweenParams& initial = data_->initial;
    canvasGroup->SetAlpha(initial.fade.target);
    scaleRoot->node().SetLocalScale({initial.scale.target, initial.scale.target, 0});
    moveRoot->SetAnchoredPosition(initial.move.target);
    Play(*data_, /*show=*/true);
}

void AnnouncerDynamicBehaviour::DestroyListeners() {
    // The entity may be destroyed before its view, so the listeners are taken off only while it is
    // enabled, and each only if the entity still has that kind of listener.
    if (entity_ && entity_->entityEnabled()) {
        const engine::Handle<AnnouncerDynamicBehaviour> self(this);
        if (entity_->hasAnnouncerShowTimeRemovedListener()) entity_->RemoveAnnouncerShowTimeRemovedListener(self);
        if (entity_->hasUiHitListener()) entity_->RemoveUiHitListener(self);
    }
    entity_.Reset();
    data_ = nullptr;
    // The tweens end with the link to the entity, so none goes on moving a view that may next
    // serve another call-out.
    KillAll();
}

void AnnouncerDynamicBehaviour::KillAll() {
    for (engine::TweenHandle* tween : {&scaleTweener_, &bounceTweener_, &fadeTweener_, &moveTweener_}) {
        tween->Kill();
        *tween = {};
    }
}

// The tween holds a handle to the group and not the behaviour's field, and both its getter and
// setter check it, so a group that goes in mid-tween is passed over. Scale and Move are built the
// same way.
engine::TweenHandle AnnouncerDynamicBehaviour::Fade(float alpha, const TweenParams& params) {
    const engine::Handle<engine::ui::CanvasGroup> group = canvasGroup;
    engine::TweenHandle tween = tweens_.To<float>(
        engine::Owner(*this), [group] { return group ? group->alpha() : 0.0f; },
        [group](float value) {
            if (group) group->SetAlpha(value);
        },
        alpha, params.duration);
    params.ApplyTo(tween);
    return tween.SetUpdate(engine::TweenTime::Fixed);
}

engine::TweenHandle AnnouncerDynamicBehaviour::Scale(engine::Vec3 scale, const TweenParams& params) {
    const engine::Handle<engine::ui::RectTransform> root = scaleRoot;
    engine::TweenHandle tween = tweens_.To<engine::Vec3>(
        engine::Owner(*this), [root] { return root ? root->node().localScale() : engine::Vec3{}; },
        [root](engine::Vec3 value) {
            if (root) root->node().SetLocalScale(value);
        },
        scale, params.duration);
    params.ApplyTo(tween);
    return tween.SetUpdate(engine::TweenTime::Fixed);
}

engine::TweenHandle AnnouncerDynamicBehaviour::Move(engine::Vec2 position, const TweenParams& params) {
    const engine::Handle<engine::ui::RectTransform> root = moveRoot;
    engine::TweenHandle tween = tweens_.To<engine::Vec2>(
        engine::Owner(*this), [root] { return root ? root->anchoredPosition() : engine::Vec2{}; },
        [root](engine::Vec2 value) {
            if (root) root->SetAnchoredPosition(value);
        },
        position, params.duration);
    params.ApplyTo(tween);
    return tween.SetUpdate(engine::TweenTime::Fixed);
}

// Runs one phase, three tweens side by side. Only the fade's end drives the entity onward; the
// scale and the move just drop their handles. A phase whose scale or move outlasts its fade
// therefore reaches the next state before they finish.
void AnnouncerDynamicBehaviour::Play(const AnnouncerData& data, bool show) {
    const AnnouncerTweenParams& phase = show ? data.show : data.hide;
    const Ref<UiEntity> entity = entity_;
    fadeTweener_ = Fade(phase.fade.target, phase.fade);
    fadeTweener_.OnComplete([this, entity, show, time = data.time] {
        fadeTweener_ = {};
        // The fade takes time, and the entity may have been destroyed meanwhile; a disabled entity
        // must not be given components.
        if (!entity->entityEnabled()) return;
        if (show) {
            // The show time starts to count only now, with the call-out fully faded in, so the
            // fade's duration comes on top of the time in the data.
            entity->ReplaceAnnouncerShowTime(time);
        } else if (!entity->hasTimeRemaining()) {
            // Its hiding is over: the announcers' own systems let the entity go.
            entity->AddTimeRemaining(0);
        }
    });
    scaleTweener_ = Scale(engine::Vec3(phase.scale.target, phase.scale.target, 0), phase.scale);
    scaleTweener_.OnComplete([this] { scaleTweener_ = {}; });
    moveTweener_ = Move(phase.move.target, phase.move);
    moveTweener_.OnComplete([this] { moveTweener_ = {}; });
}

// The show time has run out or was taken away: the hiding starts here, and its fade's end hands
// the entity over for removal.
void AnnouncerDynamicBehaviour::OnAnnouncerShowTimeRemoved(UiEntity&) {
    if (data_) Play(*data_, /*show=*/false);
}

// Answers a repeated hit on a call-out that is already up: its scale jumps to the hit's start
// value and bounces back, and it stays up for longer. The fade and the move are left running.
void AnnouncerDynamicBehaviour::OnHit(UiEntity& entity) {
    const AnnouncersData* announcers = Data::Announcers();
    if (!announcers || !scaleRoot) return;
    // Both tweens write the scale of the same node, so the running one must end before the bounce
    // starts, or the two would fight over the value.
    scaleTweener_.Kill();
    scaleTweener_ = {};
    bounceTweener_.Kill();
    scaleRoot->node().SetLocalScale(engine::Vec3(announcers->initScaleHitAnnouncer));
    const ScaleData& bounce = announcers->hitBounceAnnouncer;
    TweenParams params;
    params.duration = bounce.duration;
    params.ease = bounce.ease;
    bounceTweener_ = Scale({bounce.scale.x, bounce.scale.y, 0}, params);
    // Replaces whatever time was left instead of adding to it: a call-out with 0.4 left and one
    // with 2 left both go on for 2.5.
    entity.ReplaceAnnouncerShowTime(kShowTimeAfterHit);
    // The hit is used up; the flag is lowered so that the next hit can raise it again.
    entity.isHit(false);
    // A delay of about zero means no pause between bounces, so no delay component is written.
    if (!modules::general::NumericExtension::Approximately(announcers->delayBounceAnnouncer, 0)) {
        entity.ReplaceAnnouncerBounceDelayTime(announcers->delayBounceAnnouncer);
    }
}

// --- AnnouncerSpriteBehaviour

void AnnouncerSpriteBehaviour::Describe(engine::TypeBuilder<AnnouncerSpriteBehaviour>& type) {
    type.Name("AnnouncerSpriteBehaviour").Base<engine::Script>();
    type.Field("announcer", &AnnouncerSpriteBehaviour::announcer).Required();
}

void AnnouncerSpriteBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    UiEntity* announcer = AsUi(entity);
    if (!announcer) return;
    entity_ = Ref<UiEntity>(*announcer);
    announcer->AddAnyAnnouncerListener(engine::Handle<AnnouncerSpriteBehaviour>(this));
    // An announcer set before this view came would not be heard by the new listener, so its sprite
    // is shown straight away.
    if (announcer->hasAnnouncer()) Show(announcer->announcer().type);
}

void AnnouncerSpriteBehaviour::DestroyListeners() {
    if (entity_ && entity_->hasAnyAnnouncerListener()) {
        entity_->RemoveAnyAnnouncerListener(engine::Handle<AnnouncerSpriteBehaviour>(this));
    }
    entity_.Reset();
}

void AnnouncerSpriteBehaviour::OnAnyAnnouncer(UiEntity& entity, AnnouncerType type) {
    // The listener hears the announcer of any entity, so the others' are filtered out by identity;
    // without this every call-out would take the sprite of the latest one.
    if (entity_ && entity_.get() == &entity) Show(type);
}

void AnnouncerSpriteBehaviour::Show(AnnouncerType type) {
    const AnnouncersData* announcers = Data::Announcers();
    if (!announcers || !announcer) return;
    const auto found = announcers->announcers.find(type);
    if (found == announcers->announcers.end()) return;
    announcer->SetSprite(found->second.sprite);
    // Follows the sprite, since the pictures differ in size and the image would otherwise keep the
    // previous one's. CalloutsAtRest measures this same rectangle.
    announcer->SetNativeSize();
}

// --- AnnouncerPursuitStarsBehaviour

void AnnouncerPursuitStarsBehaviour::Describe(engine::TypeBuilder<AnnouncerPursuitStarsBehaviour>& type) {
    type.Name("AnnouncerPursuitStarsBehaviour").Base<engine::Script>();
    type.Field("starsRoot", &AnnouncerPursuitStarsBehaviour::starsRoot)
        .Required()
        .Field("starPrefab", &AnnouncerPursuitStarsBehaviour::starPrefab)
        .Required();
}

void AnnouncerPursuitStarsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    UiEntity* announcer = AsUi(entity);
    if (!announcer) return;
    entity_ = Ref<UiEntity>(*announcer);
    const engine::Handle<AnnouncerPursuitStarsBehaviour> self(this);
    announcer->AddUiLevelListener(self);
    announcer->AddUiLevelRemovedListener(self);
    // Shows the level that the entity already has, as the listeners hear only later changes; no
    // level counts as zero stars.
    ShowStars(announcer->hasLevel() ? announcer->level().value : 0);
}

void AnnouncerPursuitStarsBehaviour::DestroyListeners() {
    if (entity_ && entity_->entityEnabled()) {
        const engine::Handle<AnnouncerPursuitStarsBehaviour> self(this);
        if (entity_->hasUiLevelListener()) entity_->RemoveUiLevelListener(self);
        if (entity_->hasUiLevelRemovedListener()) entity_->RemoveUiLevelRemovedListener(self);
    }
    entity_.Reset();
}

// May run before CreateListeners has given an entity, in which case it shows no stars.
void AnnouncerPursuitStarsBehaviour::OnEnabled() {
    ShowStars(entity_ && entity_->hasLevel() ? entity_->level().value : 0);
}

void AnnouncerPursuitStarsBehaviour::OnLevel(UiEntity&, std::int32_t value) { ShowStars(value); }

void AnnouncerPursuitStarsBehaviour::OnLevelRemoved(UiEntity&) { ShowStars(0); }

// Brings the row to the given count and lets its last star blink. Going from 2 to 3, the second
// star turns solid, a third is added and blinks. The count must be zero or more, because the first
// loop takes stars from the front until the row is no longer than the count.
void AnnouncerPursuitStarsBehaviour::ShowStars(int count) {
    if (lastStarBlinkTween_.active()) {
        // The blink may have stopped at any alpha, so the star is made solid first: it may stay in
        // the row as an ordinary star or go back to the pool.
        if (!stars_.empty() && stars_.back()) stars_.back()->SetColor({1, 1, 1, 1});
        lastStarBlinkTween_.Kill();
    }
    while (static_cast<int>(stars_.size()) > count) {
        if (engine::ui::Image* star = stars_.front().get()) ObjectPoolHelper::ReturnToPool(star->node());
        stars_.erase(stars_.begin());
    }
    // The prefab and the root are part of the condition because without them the row could never
    // grow and the loop would not end. The row may so stay shorter than the count.
    while (static_cast<int>(stars_.size()) < count && starPrefab && starsRoot) {
        engine::Node* star = ObjectPoolHelper::Clone(world(), *starPrefab, /*autocreatepool=*/true);
        if (!star) break;
        star->SetParent(&starsRoot->node(), /*worldPositionStays=*/false);
        // A star from the pool keeps the place and scale of its last use, so both are reset under
        // the new parent.
        star->SetLocalPosition({0, 0, 0});
        star->SetLocalScale({1, 1, 1});
        stars_.emplace_back(star->GetScript<engine::ui::Image>());
    }
    if (starsRoot) starsRoot->node().SetActive(count > 0);
    if (count < 1 || stars_.empty() || !stars_.back()) return;
    const engine::Handle<engine::ui::Image> last = stars_.back();
    // The blink starts from hidden: 0.3 of waiting, 0.01 to appear, 0.3 shown, 0.01 to vanish, so
    // one round takes 0.62.
    last->SetColor({1, 1, 1, 0});
    const auto blink = [this, last](float alpha) {
        return tweens_.To<float>(
            engine::Owner(*this), [last] { return last ? last->color().a : 0.0f; },
            [last](float value) {
                if (last) last->SetAlpha(value);
            },
            alpha, 0.01f);
    };
    lastStarBlinkTween_ = tweens_.Sequence(*this);
    lastStarBlinkTween_.AppendInterval(0.3f).Append(blink(1)).AppendInterval(0.3f).Append(blink(0));
    lastStarBlinkTween_.SetLoops(-1);
}

// --- AnnouncerVfxBehaviour

void AnnouncerVfxBehaviour::Describe(engine::TypeBuilder<AnnouncerVfxBehaviour>& type) {
    type.Name("AnnouncerVfxBehaviour").Base<engine::Script>();
    type.Field("vfxRoot", &AnnouncerVfxBehaviour::vfxRoot).Required();
}

// An announcer type without an effect path simply gets no effect. The effect is an entity of its
// own, so it is kept in vfx_ for DestroyListeners to mark as destroyed together with the call-out.
void AnnouncerVfxBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    UiEntity* announcer = AsUi(entity);
    VfxService* vfx = game.services.vfxService();
    if (!announcer || !announcer->hasAnnouncer() || !vfx) return;
    const auto& paths = AssetsPathVfx::Announcers();
    const auto found = paths.find(announcer->announcer().type);
    if (found == paths.end()) return;
    UiEntity& effect = vfx->CreateVfxEffect(found->second, EffectDelay);
    effect.AddParent(vfxRoot, false);
    vfx_ = Ref<UiEntity>(effect);
}

void AnnouncerVfxBehaviour::DestroyListeners() {
    if (vfx_ && vfx_->entityEnabled()) vfx_->isDestroyed(true);
    vfx_.Reset();
}

// --- AnnouncerParentBehaviour

void AnnouncerParentBehaviour::Describe(engine::TypeBuilder<AnnouncerParentBehaviour>& type) {
    type.Name("AnnouncerParentBehaviour").Base<engine::Script>();
    type.Field("announcerAppearRoot", &AnnouncerParentBehaviour::announcerAppearRoot).Required();
}

void AnnouncerParentBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // The group leaves out destroyed entities, so a call-out marked as destroyed leaves it at once
    // and OnEntityRemoved takes it off the root.
    announcers_ =
        &game.contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer()}).NoneOf({UiMatcher::Destroyed()}));
    viewService_ = game.services.viewService();
    // Call-outs that exist already are parented by hand, since the observer hears only of those
    // that join from now on.
    for (const auto& announcer : announcers_->GetEntities(buffer_)) ParentTo(*announcer, announcerAppearRoot.get());
    announcers_->AddObserver(*this);
}

void AnnouncerParentBehaviour::DestroyListeners() {
    if (!announcers_) return;
    // Stops observing before the call-outs are let go, so that nothing is parented back to a root
    // that is going away.
    announcers_->RemoveObserver(*this);
    for (const auto& announcer : announcers_->GetEntities(buffer_)) ParentTo(*announcer, nullptr);
    announcers_ = nullptr;
}

void AnnouncerParentBehaviour::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    if (UiEntity* announcer = AsUi(entity)) ParentTo(*announcer, announcerAppearRoot.get());
}

void AnnouncerParentBehaviour::OnEntityRemoved(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    if (UiEntity* announcer = AsUi(entity)) ParentTo(*announcer, nullptr);
}

void AnnouncerParentBehaviour::ParentTo(UiEntity& announcer, engine::Node* parent) {
    // An entity also leaves the group by being destroyed, and then it must not be given a parent.
    if (!announcer.entityEnabled()) return;
    announcer.ReplaceParent(engine::Handle<engine::Node>(parent), false);
    // A view that exists must be moved at once; without a view only the component is written.
    if (viewService_ && announcer.hasView()) viewService_->SetParent(announcer);
}

// --- AnnouncersClearOfPlatesBehaviour

namespace {

// The canvas that a node is drawn on, or null.
const engine::Canvas* CanvasOf(const engine::Node& node) {
    // Begins at the node itself and climbs, so the nearest canvas wins; a switched-off canvas is
    // passed over in favour of one further up.
    for (const engine::Node* at = &node; at != nullptr; at = at->parent()) {
        if (const auto* canvas = at->GetScript<engine::Canvas>(); canvas && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

}  // namespace

// Finds the scale and lift that put the call-outs' foot a margin above the plate and their top no
// higher than the room. With a foot of -50, a height of 100, a plate top of 0, a margin of 10 and
// a room of 70, the scale is 60 / 100 = 0.6 and the lift 10 + 30 = 40, so they span 10 to 70.
// minScale must not exceed 1, as the clamp needs its bounds in order.
CalloutsClearance ClearOfPlate(const engine::Rect& callouts, float plateTop, float room, float margin, float minScale) {
    const float foot = callouts.y, height = callouts.height;
    if (plateTop + margin <= foot || height <= 0) return {};
    const float scale = std::clamp((room - plateTop - margin) / height, minScale, 1.0f);
    // The root scales about its own origin, which takes the foot to scale * foot; subtracting that
    // gives the lift. When minScale stops the shrinking, the room wins over the plate: with a
    // plate top of 40 and a minScale of 0.5 in the example above, the foot stands at 20, not 50.
    return {scale, std::min(plateTop + margin, room - scale * height) - scale * foot};
}

// The box that the call-outs take when shrunk and pushed up as far as they go, with the margin
// added below. For a height of 100, a room of 70, a margin of 10 and a minScale of 0.5 it reaches
// from 10 to 70.
engine::Rect CalloutsAtTheirLeast(const engine::Rect& callouts, float room, float margin, float minScale) {
    const float height = minScale * callouts.height;
    return {minScale * callouts.x, room - height - margin, minScale * callouts.width, height + margin};
}

void AnnouncersClearOfPlatesBehaviour::Describe(engine::TypeBuilder<AnnouncersClearOfPlatesBehaviour>& type) {
    type.Name("AnnouncersClearOfPlatesBehaviour").Base<engine::Script>();
    type.Field("announcerAppearRoot", &AnnouncersClearOfPlatesBehaviour::announcerAppearRoot)
        .Required()
        .Field("margin", &AnnouncersClearOfPlatesBehaviour::margin)
        .Field("ceiling", &AnnouncersClearOfPlatesBehaviour::ceiling)
        .Field("minScale", &AnnouncersClearOfPlatesBehaviour::minScale);
}

void AnnouncersClearOfPlatesBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    cameras_ = game.contexts.camera.get();
}

void AnnouncersClearOfPlatesBehaviour::DestroyListeners() { cameras_ = nullptr; }

// Joins the boxes of the active call-outs in the root's own units, leaving out the root's lift and
// scale, so the correction of the last frame does not feed into the next. Empty when no call-out
// with a picture is up. The caller must have checked the root.
std::optional<engine::Rect> AnnouncersClearOfPlatesBehaviour::CalloutsAtRest() const {
    std::optional<engine::Rect> callouts;
    const engine::Node& root = announcerAppearRoot->node();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const engine::Node& callout = root.child(i);
        const auto* place = callout.GetScript<engine::ui::RectTransform>();
        const auto* sprite = callout.GetScriptInChildren<AnnouncerSpriteBehaviour>();
        if (!callout.activeInHierarchy() || place == nullptr || sprite == nullptr || !sprite->announcer) continue;
        const auto* picture = sprite->announcer->node().GetScript<engine::ui::RectTransform>();
        if (picture == nullptr) continue;
        engine::Rect box = picture->rect();
        box.x += place->anchoredPosition().x;
        box.y += place->anchoredPosition().y;
        if (!callouts) {
            callouts = box;
            continue;
        }
        const engine::Vec2 low = glm::min(callouts->min(), box.min()), high = glm::max(callouts->max(), box.max());
        callouts = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }
    return callouts;
}

// Gives the main camera's overlays and half the size of its view: for a perspective lens as seen
// at distance 1, so a field of 60 degrees at an aspect of 2 gives about 1.15 by 0.58. Without a
// camera or its view the overlays are null and the size is zero, so callers must check the
// overlays before dividing by it.
std::pair<CarOverlaysBehaviour*, engine::Vec2> AnnouncersClearOfPlatesBehaviour::Overlays() const {
    const CameraEntity* main = cameras_ ? cameras_->mainEntity() : nullptr;
    if (!main || !main->hasCamera() || !main->camera().value || !main->hasView() || !main->view().value) return {};
    auto* overlays = main->view().value->gameObject().GetScript<CarOverlaysBehaviour>();
    const engine::Camera lens = main->camera().value->camera();
    const float halfHeight = lens.orthographic ? lens.orthographicSize : std::tan(glm::radians(lens.fieldOfView) / 2);
    return {overlays, {main->camera().value->aspect() * halfHeight, halfHeight}};
}

void AnnouncersClearOfPlatesBehaviour::OnLateUpdate() {
    engine::ui::RectTransform* root = announcerAppearRoot.get();
    const engine::Canvas* canvas = root ? CanvasOf(root->node()) : nullptr;
    if (root == nullptr || canvas == nullptr) return;
    const auto [overlays, half] = Overlays();
    // The root's point on the canvas as it stands unmoved; the window's top stands at the canvas's height.
    const engine::Vec2 origin = engine::Vec2(root->toCanvas()[3]) - engine::Vec2{0, root->anchoredPosition().y};
    const engine::Vec2 size = canvas->size();
    // A point of the root's units on the canvas, in the units that the overlays see plates in, and back.
    const auto seen = [&](engine::Vec2 point) { return ((point + origin) / size * 2.0f - 1.0f) * half; };
    const auto onRoot = [&](engine::Vec2 point) { return (point / half + 1.0f) / 2.0f * size - origin; };
    // The height left between the root's unmoved origin and the ceiling, which is measured down
    // from the canvas's top.
    const float room = size.y - ceiling - origin.y;
    // Stays at its default unless a plate is in the way, so the root goes back to rest once the
    // plates or the call-outs are gone.
    CalloutsClearance clearance;
    std::optional<PlateOnScreen> least;
    const std::optional<engine::Rect> callouts = CalloutsAtRest();
    if (callouts && overlays) {
        std::optional<float> highest;
        for (const PlateOnScreen& box : overlays->Shown()) {
            const engine::Vec2 low = onRoot(box.foot - engine::Vec2{box.size.x / 2, 0});
            const engine::Vec2 high = onRoot(box.foot + engine::Vec2{box.size.x / 2, box.size.y});
            // A plate that stands wholly to the left or right of the call-outs cannot cover them,
            // however high it reaches.
            if (high.x < callouts->x || low.x > callouts->x + callouts->width) continue;
            highest = std::max(highest.value_or(high.y), high.y);
        }
        if (highest) clearance = ClearOfPlate(*callouts, *highest, room, margin, minScale);
        // Reserves the box of the smallest call-outs and not the current one, so the reserved area
        // does not change with the plates' height.
        const engine::Rect box = CalloutsAtTheirLeast(*callouts, room, margin, minScale);
        const engine::Vec2 low = seen(box.min()), high = seen(box.max());
        least = PlateOnScreen{{(low.x + high.x) / 2, low.y}, high - low};
    }
    if (overlays) {
        // Told on every update, also with an empty box, so that the overlays learn when the
        // call-outs are gone.
        overlays->KeepNumbersOutOf(least);
        // Turns the ceiling from canvas units into the overlays' units: 100 of a canvas 1000 high,
        // at a half height of 0.5, is 0.1.
        overlays->KeepNumbersUnder(ceiling / size.y * 2 * half.y);
    }
    // Written only on a change, so a frame in which nothing moves leaves the transform untouched.
    if (root->anchoredPosition().y != clearance.lift) {
        root->SetAnchoredPosition({root->anchoredPosition().x, clearance.lift});
    }
    if (root->node().localScale().x != clearance.scale) {
        root->node().SetLocalScale({clearance.scale, clearance.scale, 1});
    }
}

}  // namespace game
