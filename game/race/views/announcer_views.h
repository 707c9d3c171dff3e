#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/car.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class Template;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class AnnouncerData;
class CameraContext;
class CarOverlaysBehaviour;
class IViewService;
class VfxService;
struct TweenParams;

// A race's call-out on screen: it comes in from its type's first pose, stays its time, goes out and lets its entity
// go; a repeated hit bumps it up and lets it settle again.
class AnnouncerDynamicBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnnouncerShowTimeRemovedListener,
                                        public IUiHitListener {
public:
    explicit AnnouncerDynamicBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<AnnouncerDynamicBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnnouncerShowTimeRemoved(UiEntity& entity) override;
    void OnHit(UiEntity& entity) override;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::RectTransform> moveRoot;
    engine::Handle<engine::ui::RectTransform> scaleRoot;

private:
    // The three tweens of a phase: fade, scale and move; `onFaded` runs when the fade completes.
    void Play(const AnnouncerData& data, bool show);
    engine::TweenHandle Fade(float alpha, const TweenParams& params);
    engine::TweenHandle Scale(engine::Vec3 scale, const TweenParams& params);
    engine::TweenHandle Move(engine::Vec2 position, const TweenParams& params);
    void KillAll();

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> entity_;
    const AnnouncerData* data_ = nullptr;
    engine::TweenHandle scaleTweener_;
    engine::TweenHandle bounceTweener_;
    engine::TweenHandle fadeTweener_;
    engine::TweenHandle moveTweener_;
};

// Shows the picture of the call-out's type at its own size.
class AnnouncerSpriteBehaviour final : public engine::Script, public IEventListener, public IAnyAnnouncerListener {
public:
    static void Describe(engine::TypeBuilder<AnnouncerSpriteBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyAnnouncer(UiEntity& entity, AnnouncerType type) override;

    engine::Handle<engine::ui::Image> announcer;

private:
    void Show(AnnouncerType type);

    engine::ecs::Ref<UiEntity> entity_;
};

// The pursuit's "Wanted" call-out: a star for each wave so far, the newest blinking.
class AnnouncerPursuitStarsBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IUiLevelListener,
                                             public IUiLevelRemovedListener {
public:
    explicit AnnouncerPursuitStarsBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<AnnouncerPursuitStarsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(UiEntity& entity, std::int32_t value) override;
    void OnLevelRemoved(UiEntity& entity) override;

    engine::Handle<engine::ui::RectTransform> starsRoot;
    const engine::Template* starPrefab = nullptr;

protected:
    void OnEnabled() override;

private:
    void ShowStars(int count);

    engine::TweenRunner& tweens_;
    std::vector<engine::Handle<engine::ui::Image>> stars_;
    engine::SequenceHandle lastStarBlinkTween_;
    engine::ecs::Ref<UiEntity> entity_;
};

// Adds the celebration effect of the call-outs that have one, and takes it away with the call-out.
class AnnouncerVfxBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr float EffectDelay = 0.2f;

    static void Describe(engine::TypeBuilder<AnnouncerVfxBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> vfxRoot;

private:
    engine::ecs::Ref<UiEntity> vfx_;
};

// Keeps every call-out of a race under one place of the race's interface while that interface is up.
class AnnouncerParentBehaviour final : public engine::Script, public IEventListener, public engine::ecs::GroupObserver {
public:
    static void Describe(engine::TypeBuilder<AnnouncerParentBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;

    engine::Handle<engine::Node> announcerAppearRoot;

private:
    void ParentTo(UiEntity& announcer, engine::Node* parent);

    engine::ecs::Group<UiEntity>* announcers_ = nullptr;
    IViewService* viewService_ = nullptr;
    std::vector<engine::ecs::Ref<UiEntity>> buffer_;
};

// How far call-outs that stand at rest in the box (in their root's units) rise, and how much they shrink under the
// highest line they may reach, to stand `margin` over a plate whose top stands at `plateTop`, with `room` from their
// root up to that line: not at all while the plate keeps that far under their foot, and never below `minScale`. At
// that size their head stops at the line, so that the panels above it stay readable: a plate higher still then
// stands under their foot.
struct CalloutsClearance {
    float scale = 1;
    float lift = 0;
};
CalloutsClearance ClearOfPlate(const engine::Rect& callouts, float plateTop, float room, float margin, float minScale);
// Where those call-outs stand at their smallest with their head at that line, and `margin` under them: a plate or
// number that reaches into it meets them however they rise and shrink, so the numbers keep out of it.
engine::Rect CalloutsAtTheirLeast(const engine::Rect& callouts, float room, float margin, float minScale);

// Keeps the race's call-outs clear of the cars' name plates and numbers, as the main camera's overlays laid them. The
// call-outs stand in the sky over the race, but a camera that frames a car high brings its plate up under them, and a
// hit's number rises over the plate as the hit's call-out comes: then they rise, and where the panels along the
// window's top leave too little room, shrink under them too, so that they stand `margin` over the highest plate or
// number beneath them, as far as the panels let them. Each call-out counts at rest, its picture at its own size about
// its place, and so does each number, risen and swollen in from its first frame, so that neither's tweens move the
// call-outs: they hold still over a number as it swells and shrinks. Where they could rise over a number no further,
// the number takes another place: the overlays keep the numbers out of the call-outs at their least.
class AnnouncersClearOfPlatesBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<AnnouncersClearOfPlatesBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::ui::RectTransform> announcerAppearRoot;
    float margin = 16;      // canvas units between the call-outs' foot and a plate's top
    float ceiling = 100;    // canvas units under the window's top that the call-outs leave to the panels there
    float minScale = 0.5f;  // the call-outs shrink no further

protected:
    void OnLateUpdate() override;

private:
    // The call-outs at rest, in the root's units; nothing while none shows.
    std::optional<engine::Rect> CalloutsAtRest() const;
    // The main camera's overlays, and half its picture's width and height in the units they are seen in; nothing
    // without them.
    std::pair<CarOverlaysBehaviour*, engine::Vec2> Overlays() const;

    CameraContext* cameras_ = nullptr;
};

}  // namespace game
