#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/core/views/event_listener.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/model/card.h"
#include "game/model/shell.h"
#include "game/ui/ui_effect_pool.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class MetaContext;
class SoundService;

// The card places of a car open with its level. In a slot a place takes a card from the car level it names; in the
// car's popups a place shows whether it is open, opens with the next upgrade, or lies further off, and the car's
// built-in cards show the level that upgrade brings them.

// A deck place of a slot opens, empty, when its car's level reaches the place's, and locks again below it.
class CardLockByShellBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<CardLockByShellBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<ShellEntity> shell_;
};

// A locked deck place says the car level that opens it, as "lvl 6".
class CardLockNumberBehaviour final : public engine::Script, public IEventListener, public ILockNumberListener {
public:
    static void Describe(engine::TypeBuilder<CardLockNumberBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLockNumber(CardEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> lockNumber;

private:
    engine::ecs::Ref<CardEntity> card_;
};

// A place of the free-card-places warning, empty or locked as the car's level leaves it.
class EmptySlotsCardLockBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<EmptySlotsCardLockBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> emptyRoot;
    engine::Handle<engine::Node> lockRoot;
};

// A place of the car popup: open, ready to open with the next upgrade that the player can pay, or locked. It is
// worked out again at each of the car's levels from the gears held then.
class EmptyCardNextLevelBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<EmptyCardNextLevelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

private:
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<ShellEntity> shell_;
    MetaContext* meta_ = nullptr;
};

// The faces of a car popup's place: empty, locked, or ready to open. A place that opens shows its lock breaking with
// a sound, then its empty face.
class CardLockBehaviour final : public engine::Script,
                                public IEventListener,
                                public ILockListener,
                                public ILockRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CardLockBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLock(CardEntity& entity, bool isReadyToUnlock) override;
    void OnLockRemoved(CardEntity& entity) override;
    void DisableLockRoots();

    engine::Handle<engine::Node> emptyRoot;
    engine::Handle<engine::Node> lockRoot;
    engine::Handle<engine::Node> unlockReadyRoot;
    engine::Handle<engine::Node> vfxRoot;

private:
    void ShowFaces(bool empty, bool locked, bool ready);

    engine::ecs::Ref<CardEntity> card_;
    SoundService* sounds_ = nullptr;
    UiEffectPool lockDestroyed_;
    engine::Handle<engine::Node> vfxCopy_;
};

// A built-in card of the car popup at the level the car's level gives it, with an arrow to the level the next upgrade
// brings while that upgrade changes it and the player can pay it. The card gives a bounce when the arrow goes.
class CardNextLevelBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    explicit CardNextLevelBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<CardNextLevelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    bool IsNeedNextValue() const { return isNeedNextValue_; }
    void IsNeedNextValue(bool value);

    engine::Handle<engine::ui::Text> nextLevel;
    engine::Handle<engine::Node> arrow;
    ScaleFeedbackData abilityActive;
    ScaleFeedbackData backScaleData;

private:
    BounceTweenScale bounceTweenScale_;
    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<ShellEntity> shell_;
    MetaContext* meta_ = nullptr;
    bool isNeedNextValue_ = false;
};

void RegisterCardLockScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
