#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/garage/views/hangar_slot_views.h"
#include "game/garage/views/shell_button_views.h"
#include "game/model/card.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/ui.h"
#include "game/ui/popup_close_button_behaviour.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Text;
}

namespace game {

class Contexts;
class Services;

// The take-apart button of the dust popup: the car leaves the garage for the gears that the popup shows, paid and
// stored in the frame of the tap.
class ShellPopupDeleteButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShellPopupDeleteButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void DeleteShell();

    engine::Handle<engine::ui::Text> priceLabel;

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<ShellEntity> shell_;
};

// The dust popup's place for the car it shows: the popup's own copy of the car, which goes when the popup goes.
class ShellDustPopupLayoutBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IShellAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<ShellDustPopupLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUiHandler(ShellEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
};

// The car popup's form of one of the garage's car views: it shows the car that its popup handles, and its template
// sets it as it sets the view.
template <class GarageView>
class ShellPopupForm : public GarageView {
protected:
    engine::ecs::Ref<ShellEntity> ShellOf(engine::ecs::Entity& entity) override;
};

extern template class ShellPopupForm<ShellNameBehaviour>;
extern template class ShellPopupForm<ShellPreviewImageBehaviour>;
extern template class ShellPopupForm<ShellDescriptionBehaviour>;
extern template class ShellPopupForm<ShellClassBehaviour>;
extern template class ShellPopupForm<ShellRarityBehaviour>;
extern template class ShellPopupForm<ShellLevelBehaviour>;

class ShellPopupNameBehaviour final : public ShellPopupForm<ShellNameBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupNameBehaviour>& type);
};

class ShellPopupPreviewImageBehaviour final : public ShellPopupForm<ShellPreviewImageBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupPreviewImageBehaviour>& type);
};

class ShellPopupDescriptionBehaviour final : public ShellPopupForm<ShellDescriptionBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupDescriptionBehaviour>& type);
};

class ShellPopupClassBehaviour final : public ShellPopupForm<ShellClassBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupClassBehaviour>& type);
};

class ShellPopupRarityBehaviour final : public ShellPopupForm<ShellRarityBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupRarityBehaviour>& type);
};

// The car's level, and the level its upgrade reaches.
class ShellPopupLevelBehaviour final : public ShellPopupForm<ShellLevelBehaviour> {
public:
    static void Describe(engine::TypeBuilder<ShellPopupLevelBehaviour>& type);
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> nextLevel;
};

// The car's health at its level and at the next.
class ShellPopupHealthBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<ShellPopupHealthBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> health;
    engine::Handle<engine::ui::Text> nextHealth;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// The car popup's upgrade: the garage's button, for the car the popup shows.
class ShellPopupUpgradeButtonBehaviour final : public ShellUpgradeButtonBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellPopupUpgradeButtonBehaviour>& type);

protected:
    ShellEntity* GetShellEntity(engine::ecs::Entity& entity) override;
};

// The car popup's row of perk stars.
class ShellPopupPerksLayoutBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IPerkAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<ShellPopupPerksLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyUiHandler(PerkEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::ListenerHolder<PerkEntity> holder_;
};

// The car popup's row of cards: the car's built-in cards, then its card places.
class ShellPopupCardsLayoutBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public ICardAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<ShellPopupCardsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyUiHandler(CardEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> root;

private:
    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The buttons of the warning that the active car has free card places, shown as a race starts: race anyway, go and
// add cards (the start is called off), or close (the start is called off).
class PopupShellEmptySlotsButtonsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<PopupShellEmptySlotsButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void Skip();
    void AddCards();
    void Close();

    engine::Handle<PopupCloseButtonBehaviour> popupCloseButtonBehaviour;

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

void RegisterShellPopupScripts(engine::TypeRegistry& types);

}  // namespace game
