#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/garage/views/game_state_views.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/shell.h"
#include "game/types/shell.h"
#include "modules/framework/runtime/purchase_settle.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

// The upgrade button of a car, on its cell in the garage and in its popup: it raises the car's level for gears, and
// shows what the next level costs, whether the gears at hand pay for it, that the car is at its top, or that only the
// subscription opens it. The payment, the new level and the saved lists go to disk in the same frame's save.
class ShellUpgradeButtonBehaviour : public engine::Script,
                                    public IEventListener,
                                    public IShellLevelListener,
                                    public IMetaActualLongListener,
                                    public IShellAnyUnavailableListener,
                                    public IShellAnyUnavailableRemovedListener {
public:
    enum class ShellState { Regular = 0, Upgrade = 1, MaxLevel = 2, Unavailable = 3 };

    static void Describe(engine::TypeBuilder<ShellUpgradeButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;
    void OnActualLong(MetaEntity& entity, std::int64_t value) override;
    void OnAnyUnavailable(ShellEntity& entity) override;
    void OnAnyUnavailableRemoved(ShellEntity& entity) override;

    ShellState GetState(ShellEntity& shell);
    void UpdateStateDependentObjects(ShellState state);
    void UpgradeButton_OnClick();
    void UnavailableButton_OnClick();

    std::map<ShellState, std::vector<StateDependentObject>> stateDependentObjectsDictionary;
    std::vector<engine::Handle<engine::ui::Text>> priceLabels;
    engine::Handle<engine::ui::Button> upgradeButton;
    engine::Handle<engine::ui::Button> unavailableButton;

protected:
    // The shell the button upgrades: the bound cell's own.
    virtual ShellEntity* GetShellEntity(engine::ecs::Entity& entity);
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowState();

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::Ref<MetaEntity> gears_;
    engine::Connection upgradeClicks_;
    engine::Connection unavailableClicks_;
    modules::general::PurchaseSettle settle_;
};

// The buy-a-place tile at the end of the stored cars: one more place in the garage for gems. After a purchase the
// tile's button settles before it takes another tap.
class NewShellBehaviour final : public engine::Script, public IEventListener, public IShellNewShellPriceListener {
public:
    static void Describe(engine::TypeBuilder<NewShellBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnNewShellPrice(ShellEntity& entity, std::int32_t price) override;
    void BuyNewShellSlot();

    engine::Handle<engine::ui::Text> newShellPrice;

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ShellEntity> tile_;
    modules::general::PurchaseSettle settle_;
};

// A stored car's "Use" button: the car goes into the first empty slot, or takes the selected slot's place, its
// former car coming back to the stored list in its stead.
class ShellUseButtonBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public IShellAnyUnavailableListener,
                                      public IShellAnyUnavailableRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellUseButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUnavailable(ShellEntity& entity) override;
    void OnAnyUnavailableRemoved(ShellEntity& entity) override;
    void UseShell();

    static std::string GetButtonText(bool isUnavailable);
    // {"car_type", "car_rarity", "car_lvl"} of a car, for analytics.
    static std::string AnalyticJsonConvertShell(const Shell& shell);

    engine::Handle<engine::ui::Text> buttonLabel;

private:
    void CleanupCurrentSlotElements(SlotEntity& slot);

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
};

// A stored car's cell as a button: a tap picks the car, or while the garage takes cars apart, offers this one.
class ShellSelectButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShellSelectButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { shell_.Reset(); }
    void SelectShell();

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ShellEntity> shell_;
};

// A car's info button: the car's popup, with its details, its next level and the upgrade.
class ShellInfoButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShellInfoButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { shell_.Reset(); }
    void ShowInfo();

private:
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<ShellEntity> shell_;
};

// A stored car's face while the garage takes cars apart: the gears it would give, and a cover on the subscription's
// car, which is never taken apart.
class ShellDustingBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public IShellLevelListener,
                                    public IAnyGameStateListener,
                                    public IShellAnyShellListener {
public:
    explicit ShellDustingBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<ShellDustingBehaviour>& type);

    // Whether the car is the one the subscription lends.
    static bool IsUnavailable(const Shell& shell);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;
    void OnAnyGameState(GameEntity& entity, GameState state) override;
    void OnAnyShell(ShellEntity& entity, Shell value) override;

    std::vector<engine::Handle<engine::ui::CanvasGroup>> gearsCanvasGroups;
    engine::Handle<engine::ui::Text> priceLabel;
    engine::Handle<engine::Node> defaultRoot;
    engine::Handle<engine::Node> unavailableRoot;

private:
    void ShowRoots();
    void FadeGears(GameState state, float duration);

    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
    engine::ecs::ListenerHolder<ShellEntity> shellListener_;
};

void RegisterShellButtonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
