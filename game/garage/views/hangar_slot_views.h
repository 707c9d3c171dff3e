#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "engine/ui/pointer.h"
#include "game/core/views/event_listener.h"
#include "game/data/other/tween_params.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/ui/ui_effect_pool.h"

namespace engine {
class Canvas;
class ClipAnimation;
class Node;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class PrefsService;
class Services;

// A slot's car leaving the garage for the map: it hops as its driver bounces in his seat, then drives off in a cloud
// of wheel dust, and a while after the driver has landed the game goes on to the map. Touches are ignored from the
// launch on, so that nothing else happens while the car leaves.
class SlotCarLaunchedBehaviour final : public engine::Script, public IEventListener, public ISlotAnyLaunchedListener {
public:
    explicit SlotCarLaunchedBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<SlotCarLaunchedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyLaunched(SlotEntity& entity) override;

    engine::Handle<engine::Node> jumpTransform;
    engine::Handle<engine::ClipAnimation> car;
    engine::Handle<engine::SkeletonAnimation> character;
    std::string carJump;
    std::string carIdle;
    // May stay empty: the car then stands idle after its hop and raises no dust.
    std::string carDisappear;
    engine::Handle<engine::Node> wheelDustVfxRoot;
    std::string characterJump;
    std::string characterIdle;
    std::string jumpStartEventName = "jump_start";
    std::string jumpEndEventName = "jump_end";
    float jumpTime = 0.33f;
    float delayBeforeStart = 2;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnCharacterEvent(const engine::AnimationEvent& event);
    void OnCarAnimationStart(const engine::TrackEntry& entry);

    engine::ui::UiSystem& ui_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<SlotEntity> slot_;
    engine::Handle<engine::Node> characterParent_;
    engine::Vec3 characterPosition_{0, 0, 0};
    engine::Quat characterRotation_{1, 0, 0, 0};
    engine::Vec3 characterScale_{1, 1, 1};
    engine::Handle<engine::Node> wheelDust_;
    engine::Connection characterEvents_;
    engine::Connection carStarts_;
};

// A slot's car on the garage's floor: it stands there while its slot is the selected one, hops as it is picked, and
// hops again when the player taps it while it stands still. The taps are counted.
class SlotCarSelectedBehaviour final : public engine::Script,
                                       public IEventListener,
                                       public ISlotAnySelectedListener,
                                       public ISlotAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotCarSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnySelected(SlotEntity& entity) override;
    void OnAnySelectedRemoved(SlotEntity& entity) override;
    void CarJump();

    engine::Handle<engine::ClipAnimation> car;
    std::string choose = "car_choose";
    std::string idle = "car_idle";
    engine::Handle<engine::Node> buttonsRoot;

private:
    void Show(bool selected);

    engine::ecs::Ref<SlotEntity> slot_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
};

// The driver of the selected slot's car dances now and then: a move picked at random, then back to his idle, and the
// next dance after a pause drawn between the two bounds.
class SlotCharacterDanceBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICharacterDanceRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotCharacterDanceBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCharacterDanceRemoved(SlotEntity& entity) override { Dance(entity); }
    // A tap on the driver while he sits idle: he dances at once, and the taps are counted.
    void DanceOnClick();

    engine::Handle<engine::SkeletonAnimation> character;
    std::string characterIdle = "car_idle";
    std::vector<std::string> danceMoves;
    float delayMin = 4;
    float delayMax = 9;

private:
    void Dance(SlotEntity& slot);

    engine::ecs::Ref<SlotEntity> slot_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    // Looks only: the driver's own draws leave the game's alone.
    engine::Random random_{0xda4ce};
};

// A slot tile's button: the slot becomes the selected one, the one the next race is driven with.
class SlotSelectButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<SlotSelectButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void SelectSlot();

private:
    engine::ecs::Ref<SlotEntity> slot_;
    GameContext* game_ = nullptr;
    Services* services_ = nullptr;
};

// A slot tile's look while it is the selected slot and while it is not.
class SlotSelectedBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public ISlotAnySelectedListener,
                                    public ISlotAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(SlotEntity& entity) override;
    void OnAnySelectedRemoved(SlotEntity& entity) override;

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Image> back;

private:
    void Show(bool selected);

    engine::ecs::Ref<SlotEntity> slot_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
};

// A slot tile's "new" mark while its car has not been looked at; selecting the slot counts the car seen, which is
// stored, and the tile's other marks show again.
class SlotAlertNewBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public ISlotNewListener,
                                    public ISlotNewRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotAlertNewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnNew(SlotEntity& entity) override { Show(true); }
    void OnNewRemoved(SlotEntity& entity) override;

    engine::Handle<engine::Node> newAlert;
    engine::Handle<engine::Node> upgradeAlert;

private:
    void Show(bool isNew);

    engine::ecs::Ref<SlotEntity> slot_;
    Services* services_ = nullptr;
};

// A stored car's "new" mark until the player first taps its cell, which stores that it was seen.
class ShellNewNotificationBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IShellNewListener,
                                            public IShellNewRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellNewNotificationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnNew(ShellEntity&) override { SetActive(true); }
    void OnNewRemoved(ShellEntity&) override { SetActive(false); }
    void RemoveNewNotification();

    engine::Handle<engine::Node> newAlert;

private:
    void SetActive(bool shown);

    engine::ecs::Ref<ShellEntity> shell_;
    Services* services_ = nullptr;
};

// A slot tile's face for a filled slot and for an empty one, which takes no tap.
class SlotEmptyBehaviour final : public engine::Script, public IEventListener, public IAnySlotListener {
public:
    static void Describe(engine::TypeBuilder<SlotEmptyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> slot) override;

    engine::Handle<engine::Node> root;
    engine::Handle<engine::Node> emptyRoot;

private:
    void TakeTaps(bool takes);

    engine::ecs::Ref<SlotEntity> slot_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
};

class SlotIndexBehaviour final : public engine::Script, public IEventListener, public IAnySlotListener {
public:
    static void Describe(engine::TypeBuilder<SlotIndexBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> slot) override;

    std::vector<engine::Handle<engine::ui::Text>> indexes;

private:
    engine::ecs::Ref<SlotEntity> slot_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
};

// The shell inside a slot is shown only while its slot is the selected one, and comes in by the state tweens of its
// panel when it has them.
class SlotShellSelectedBehaviour final : public engine::Script,
                                         public IEventListener,
                                         public ISlotAnySelectedListener,
                                         public ISlotAnySelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<SlotShellSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnySelected(SlotEntity& entity) override;
    void OnAnySelectedRemoved(SlotEntity& entity) override;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

private:
    void Show(bool selected);

    GameContext* game_ = nullptr;
    engine::ecs::Ref<SlotEntity> slot_;
    engine::ecs::ListenerHolder<SlotEntity> holder_;
};

// The base of the hangar's layouts: each places under its root the views of the entities it hears of through one
// holder of its own while bound.
template <class Heard>
class ViewsLayoutBehaviour : public engine::Script, public IEventListener {
public:
    void DestroyListeners() override { holder_.Destroy(); }

    engine::Handle<engine::Node> root;

protected:
    engine::ecs::ListenerHolder<Heard> holder_;
};

// Where the views of the hangar's slots, slot shells, deck places, built-in cards and perk stars are placed, as
// their entities come. Views made before the screen was are placed when it binds.
class SlotsLayoutBehaviour final : public ViewsLayoutBehaviour<SlotEntity>, public IAnySlotListener {
public:
    static void Describe(engine::TypeBuilder<SlotsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> slot) override;
};

class SlotShellsLayoutBehaviour final : public ViewsLayoutBehaviour<ShellEntity>, public IShellAnyShellListener {
public:
    static void Describe(engine::TypeBuilder<SlotShellsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnyShell(ShellEntity& entity, Shell value) override;
};

class SlotCardsLayoutBehaviour final : public ViewsLayoutBehaviour<CardEntity>, public ICardAnySlotHandlerListener {
public:
    static void Describe(engine::TypeBuilder<SlotCardsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnySlotHandler(CardEntity& entity, engine::ecs::Ref<SlotEntity> handler) override;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

class ShellCardsLayoutBehaviour final : public ViewsLayoutBehaviour<CardEntity>, public ICardAnyShellHandlerListener {
public:
    static void Describe(engine::TypeBuilder<ShellCardsLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnyShellHandler(CardEntity& entity, engine::ecs::Ref<ShellEntity> handler) override;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

class SlotShellPerksLayoutBehaviour final : public ViewsLayoutBehaviour<PerkEntity>,
                                            public IPerkAnyShellHandlerListener {
public:
    static void Describe(engine::TypeBuilder<SlotShellPerksLayoutBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnyShellHandler(PerkEntity& entity, engine::ecs::Ref<ShellEntity> handler) override;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// A perk's star inside a slot: shown once the shell's level reaches the perk, in the colour of the perk's rarity,
// growing in when the level has just reached it.
class PerkStarBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    explicit PerkStarBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<PerkStarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Image> star;
    float targetScale = 1;
    float duration = 0.3f;

private:
    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<PerkEntity> perk_;
    engine::ecs::Ref<ShellEntity> shell_;
};

// A line of a car popup's perk, coloured by how near the perk is: on, next to come with gears enough for the car's
// next level, or further off. Its words come from the perk, and it looks again as the car's level changes.
class PerkLabelBehaviour : public engine::Script,
                           public IEventListener,
                           public IPerkListener,
                           public IShellLevelListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPerk(PerkEntity& entity, PerkType type, const IPerk* perk) override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> label;

protected:
    enum class Nearness { On, Next, Later };
    virtual std::string Words(const IPerk& perk) const = 0;
    virtual engine::Color ColourOf(Nearness nearness) const = 0;

private:
    void Show(int level);

    engine::ecs::Ref<PerkEntity> perk_;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::Ref<MetaEntity> gears_;
};

// What a perk does, in the perk's colour of nearness.
class PerkDescriptionBehaviour final : public PerkLabelBehaviour {
public:
    static void Describe(engine::TypeBuilder<PerkDescriptionBehaviour>& type);

protected:
    std::string Words(const IPerk& perk) const override;
    engine::Color ColourOf(Nearness nearness) const override;
};

// The level that turns a perk on, as "lvl 5", lit while it is the next to come and the gears are there.
class PerkUnlockLevelBehaviour final : public PerkLabelBehaviour {
public:
    static void Describe(engine::TypeBuilder<PerkUnlockLevelBehaviour>& type);

protected:
    std::string Words(const IPerk& perk) const override;
    engine::Color ColourOf(Nearness nearness) const override;
};

// A car cell's words or picture of its record: what it follows of the car, shown at once and again whenever the car's
// record changes (an event heard for every car, answered for its own).
class ShellRecordBehaviour : public engine::Script, public IEventListener, public IShellAnyShellListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyShell(ShellEntity& entity, Shell value) override;

protected:
    // The shell the view shows: the bound one; a popup's form shows the shell that its popup handles.
    virtual engine::ecs::Ref<ShellEntity> ShellOf(engine::ecs::Entity& entity);
    virtual void Show(const Shell& shell) = 0;

private:
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
};

// The car's large picture.
class ShellPreviewImageBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellPreviewImageBehaviour>& type);
    engine::Handle<engine::ui::Image> image;

protected:
    void Show(const Shell& shell) override;
};

// The car's small picture.
class ShellIconBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellIconBehaviour>& type);
    engine::Handle<engine::ui::Image> icon;

protected:
    void Show(const Shell& shell) override;
};

class ShellNameBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellNameBehaviour>& type);
    engine::Handle<engine::ui::Text> shellName;

protected:
    void Show(const Shell& shell) override;
};

// The name of a car the shop offers: "Another Bigfoot Bruno" where the player has a car of that model already, so that
// an offer of the car the player drives reads as a second car, with the cards it shows, and not as the player's own.
class ShellOfferNameBehaviour final : public ShellNameBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellOfferNameBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

protected:
    void Show(const Shell& shell) override;

private:
    // Whether the cell that shows the car has sold it.
    bool IsBought() const;

    PrefsService* prefs_ = nullptr;
    engine::ecs::Ref<ShellEntity> offer_;
};

class ShellDescriptionBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellDescriptionBehaviour>& type);
    engine::Handle<engine::ui::Text> label;

protected:
    void Show(const Shell& shell) override;
};

// The icon of the car's class.
class ShellClassBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellClassBehaviour>& type);
    engine::Handle<engine::ui::Image> icon;

protected:
    void Show(const Shell& shell) override;
};

// The car's rarity by name, in the rarity's colour.
class ShellRarityBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellRarityBehaviour>& type);
    engine::Handle<engine::ui::Text> label;

protected:
    void Show(const Shell& shell) override;
};

// The cell's frame in the colours of the car's rarity.
class ShellBorderBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellBorderBehaviour>& type);
    engine::Handle<engine::ui::Image> border;
    engine::Handle<engine::ui::Image> borderBack;

protected:
    void Show(const Shell& shell) override;
};

// The car's health at the level its record holds.
class ShellHealthBehaviour : public ShellRecordBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShellHealthBehaviour>& type);
    engine::Handle<engine::ui::Text> health;

protected:
    void Show(const Shell& shell) override;
};

class ShellLevelBehaviour : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<ShellLevelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> shellLevel;

protected:
    // The shell the view shows: the bound one; a popup's form shows the shell that its popup handles.
    virtual engine::ecs::Ref<ShellEntity> ShellOf(engine::ecs::Entity& entity);

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// The garage's scroll of stored shells: each stored shell's cell, then the free-places and buy-a-place tiles.
class ShellsScrollViewBehaviour final : public ViewsLayoutBehaviour<ShellEntity>,
                                        public IShellAnyShellListener,
                                        public IAnyEmptyShellsListener,
                                        public IAnyNewShellListener {
public:
    static void Describe(engine::TypeBuilder<ShellsScrollViewBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void OnAnyShell(ShellEntity& entity, Shell value) override;
    void OnAnyEmptyShells(ShellEntity& entity) override;
    void OnAnyNewShell(ShellEntity& entity) override;
};

// How many more cars the garage holds, on its free-places tile as "x2", with a sparkle each time the places are counted
// anew and one or more is free; with none free the tile shrinks away and leaves no gap.
class EmptyShellsCountBehaviour final : public engine::Script, public IEventListener, public IEmptyShellsCountListener {
public:
    static void Describe(engine::TypeBuilder<EmptyShellsCountBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEmptyShellsCount(ShellEntity& entity, std::int32_t count) override;

    engine::Handle<engine::ui::Text> emptyShellsCount;
    engine::Handle<engine::ui::LayoutElement> layoutElement;
    engine::Handle<engine::Node> vfxTransform;

private:
    void Show(std::int32_t count);

    engine::ecs::Ref<ShellEntity> shell_;
    UiEffectPool newEmptySlot_;
};

// A car cell's star: shown while the car has a perk on at its rarity and level, in the colour of the rarity that
// unlocks the last such perk of the car's list.
class ShellPerkStarBehaviour final : public engine::Script, public IEventListener, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<ShellPerkStarBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(ShellEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Image> star;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// A car cell's look while its car is the tapped one: its canvas draws over its neighbours and the objects of the
// selection show in place of the others.
class ShellSelectedBehaviour final : public engine::Script,
                                     public IEventListener,
                                     public IShellSelectedListener,
                                     public IShellSelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellSelectedBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(ShellEntity& entity) override { SelectShell(true); }
    void OnSelectedRemoved(ShellEntity& entity) override { SelectShell(false); }
    void SelectShell(bool isSelected);

    engine::Handle<engine::Canvas> canvas;
    std::vector<engine::Handle<engine::Node>> selectedObjects;
    std::vector<engine::Handle<engine::Node>> selectedRemovedObjects;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// A selected stored car stands out of the list: its face rises by `offset` and sinks back as it is let go, or as its
// cell is given to another car.
class ShellGameStatePositionBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IShellSelectedListener,
                                              public IShellSelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellGameStatePositionBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(ShellEntity& entity) override;
    void OnSelectedRemoved(ShellEntity& entity) override;

    std::vector<engine::Handle<engine::ui::RectTransform>> roots;
    float offset = 0;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// A selected stored car grows in its cell: the cell's button asks its layout for the selected size and the pieces of
// its layout take it, sized themselves so that they grow in a grid of fixed cells too; let go, they shrink back.
class ShellGameStateScaleBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IShellSelectedListener,
                                           public IShellSelectedRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellGameStateScaleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnSelected(ShellEntity&) override { ScaleShell(selectedScale); }
    void OnSelectedRemoved(ShellEntity&) override { ScaleShell(unselectedScale); }
    void ScaleShell(engine::Vec2 size);

    engine::Handle<engine::ui::LayoutElement> shellButton;
    engine::Handle<engine::ui::RectTransform> buttonsLayout;
    engine::Vec2 unselectedScale{0, 0};
    engine::Vec2 selectedScale{0, 0};

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

// A car cell pops in whenever it is given its car: a stored car coming back from a slot shows where it lands.
class ShellTweenBehaviour final : public engine::Script, public IEventListener, public IShellAnyShellListener {
public:
    explicit ShellTweenBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<ShellTweenBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShell(ShellEntity& entity, Shell value) override;

    ScaleParams tweenParams;

private:
    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<ShellEntity> shell_;
    engine::ecs::ListenerHolder<ShellEntity> holder_;
};

// A stored car past the garage's places is dimmed; when it fits again, and each time its cell is shown, a glow plays
// over it.
class ShellRedundantBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public IRedundantListener,
                                      public IRedundantRemovedListener {
public:
    static void Describe(engine::TypeBuilder<ShellRedundantBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnRedundant(ShellEntity& entity) override;
    void OnRedundantRemoved(ShellEntity& entity) override;

    engine::Handle<engine::Node> redundantFade;
    engine::Handle<engine::Node> vfxTransform;

private:
    engine::ecs::Ref<ShellEntity> shell_;
    UiEffectPool redundantRemoved_;
};

// The stored cars' list brings a tapped car into view, and, as the cars screen opens, the first car past the garage's
// places: the list moves there on its own while the screen takes no taps, so the player sees why no race starts.
class SnapToSelectedShellBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IShellAnySelectedListener,
                                           public IAnyGameStateListener {
public:
    explicit SnapToSelectedShellBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<SnapToSelectedShellBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnySelected(ShellEntity& entity) override;
    void OnAnyGameState(GameEntity& entity, GameState state) override;

    engine::Handle<engine::ui::ScrollRect> rect;
    engine::Handle<engine::ui::RectTransform> shellsRoot;
    float snapTime = 0.15f;

private:
    // The list's place that shows the shell's cell: 1 at the top, 0 at the bottom.
    std::optional<float> PositionShowing(const ShellEntity& shell) const;
    engine::TweenHandle ScrollTo(float position, float duration, float delay);

    engine::ui::UiSystem& ui_;
    UiContext* ui_context_ = nullptr;
    ShellContext* shells_ = nullptr;
    engine::ecs::ListenerHolder<ShellEntity> shellListener_;
    engine::ecs::ListenerHolder<GameEntity> gameListener_;
    GameState lastState_ = GameState::None;
};

// Scrolling the stored cars' list, or tapping beside its cells, lets go of the selected car.
class ShellsScrollDragBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    static void Describe(engine::TypeBuilder<ShellsScrollDragBehaviour>& type);

    unsigned pointerEvents() const override { return kBeginDrag | kClick; }
    void OnBeginDrag(const engine::ui::PointerEvent&) override { Unselect(); }
    void OnPointerClick(const engine::ui::PointerEvent&) override { Unselect(); }

private:
    static void Unselect();
};

// Fades the hangar screen's panels in and out as the player moves between its tabs.
class HangarStateBehaviour final : public engine::Script, public IEventListener, public IAnyGameStateListener {
public:
    explicit HangarStateBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<HangarStateBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyGameState(GameEntity& entity, GameState state) override;

    std::vector<engine::Handle<engine::ui::CanvasGroup>> mainGroups;
    std::vector<engine::Handle<engine::ui::CanvasGroup>> hangarGroups;
    std::vector<engine::Handle<engine::ui::CanvasGroup>> cardsGroups;
    std::vector<engine::Handle<engine::ui::CanvasGroup>> carsGroups;
    float fadeDuration = 0.25f;

private:
    void Show(const std::vector<engine::Handle<engine::ui::CanvasGroup>>& groups, bool shown, float duration);

    engine::ui::UiSystem& ui_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

void RegisterHangarSlotScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
