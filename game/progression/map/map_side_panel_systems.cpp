/*
 * Opens, fills and closes the side panel of the race chosen on the map. Work passes along a chain
 * of component changes: Selected on a marker makes a panel, the panel's ViewOverride makes slots
 * and shells, and an active slot makes a car. Each piece points back at what it hangs on: shell
 * and car to their slot by SlotHandler, slot to its panel by MapHandler, panel to its marker by
 * ViewOverride. Closing follows the same links from the panel's Destroyed flag, and leaving the
 * map marks everything through the TearDown methods.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/feature.h"
#include "game/model/map.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/progression/map/map_feature_parts.h"
#include "game/storage/active_slot_saving_system.h"
#include "game/storage/shells_storage.h"
#include "game/types/screen_type.h"
#include "game/types/slot.h"
#include "game/types/slot_type.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;

namespace {

// Ends in an underscore because PanelKind supplies the rest: a duel's panel loads
// GUI_Screens_Map_SidePanel_duel.
constexpr const char* kPanelPath = "GUI/Screens/Map/SidePanel/GUI_Screens_Map_SidePanel_";
constexpr const char* kActiveCarPath = "GUI/Screens/Map/SidePanel/GUI_Screens_Map_SidePanel_active_car";

// Modes without a panel of their own, Online among them, share the race panel.
const char* PanelKind(GameMode mode) {
    switch (mode) {
        case GameMode::Pursuit: return "pursuit";
        case GameMode::Boss: return "boss";
        case GameMode::Duel: return "duel";
        default: return "race";
    }
}

// A panel that is sliding out but not yet marked Destroyed still counts, which keeps a second one
// from being made for the same marker. Once it is marked, the marker can get a new panel.
const Matcher& LivePanels() {
    static const Matcher matcher = Matcher::AllOf({MapMatcher::ViewOverride()}).NoneOf({MapMatcher::Destroyed()});
    return matcher;
}

// MapHandler tells a panel's slots from other slots in the same context, so the systems using this
// group leave those alone.
const Matcher& PanelSlots() {
    static const Matcher matcher = Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::MapHandler()});
    return matcher;
}

const Matcher& SlotCars() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::CarType(), CarMatcher::SlotHandler()});
    return matcher;
}

const Matcher& SlotShells() {
    static const Matcher matcher = Matcher::AllOf({ShellMatcher::SlotHandler(), ShellMatcher::Shell()});
    return matcher;
}

// Compares the entity itself, not its race, so two markers showing the same race would still have
// separate panels.
bool IsPanelOf(const MapEntity& panel, const MapEntity& marker) {
    return panel.hasViewOverride() && panel.viewOverride().value.get() == &marker;
}

// Choosing a race slides in its side panel; a panel still sliding out for the same marker is brought back instead.
class MapSidePanelCreateSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    MapSidePanelCreateSystem(Contexts& contexts, IViewService& views)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Selected().Added()})),
          map_(*contexts.map),
          views_(views),
          panels_(contexts.map->GetGroup(LivePanels())) {}

protected:
    bool Filter(MapEntity& entity) override {
        // Chapters carry Selected as well, so the marker test keeps them out. Selection is tested
        // again because it may have been withdrawn since the collector noted it.
        if (!entity.isMarker() || !entity.isSelected() || !entity.hasRaceData()) return false;
        bool hasPanel = false;
        panels_.ForEach([&](const MapEntity& panel) { hasPanel = hasPanel || IsPanelOf(panel, entity); });
        return !hasPanel;
    }
    void Execute(std::span<const Ref<MapEntity>> markers) override {
        MapEntity& marker = *markers.front();
        MapEntity& panel = map_.CreateEntity();
        // The marker is stored as a plain Entity, so readers of the link must cast it back to
        // MapEntity. Adding this component is also what wakes the system that fills the panel with
        // slots.
        panel.AddViewOverride(Ref<engine::ecs::Entity>(&marker));
        panel.AddAsset(std::string(kPanelPath) + PanelKind(marker.raceData().value->GameMode()));
        panel.isPoolView(true);
        // Comes last, so that the view service finds the asset path and the pool flag already on
        // the panel.
        views_.CreateView(map_, panel);
    }

private:
    MapContext& map_;
    IViewService& views_;
    engine::ecs::Group<MapEntity>& panels_;
};

// A new panel shows each of the garage's slots, the one raced with active, and the car of each filled slot.
class MapSidePanelSlotsAndShellsCreateSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    MapSidePanelSlotsAndShellsCreateSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::ViewOverride().Added()})),
          slots_(*contexts.slot),
          shells_(*contexts.shell),
          prefs_(prefs) {}

protected:
    bool Filter(MapEntity& entity) override {
        if (!entity.hasViewOverride()) return false;
        // The pointer cast gives null for an empty link or for an entity of another kind, and such
        // an entity is passed over rather than treated as a panel.
        const auto* marker = dynamic_cast<const MapEntity*>(entity.viewOverride().value.get());
        return marker && marker->hasRaceData();
    }
    void Execute(std::span<const Ref<MapEntity>> panels) override {
        MapEntity& panel = *panels.front();
        // A reference cast throws on a mismatch; Filter has already let through only links to a
        // map entity with race data.
        const auto& marker = dynamic_cast<const MapEntity&>(*panel.viewOverride().value);
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const ShellsStorage::SlotList& saved = storage.SavedSlots();
        const int active = storage.ActiveSlotIndex();
        const std::string& slotAsset =
            AssetsPathScreens::Screens().at(ScreenType::Map).elements.at(ScreenElementType::Slot);
        // Runs over the places allowed, not the slots saved. With four places and two saved slots,
        // indices 2 and 3 get a null record: they still become slot entities, so the panel shows
        // them empty, but they get no shell.
        for (int index = 0; index < Data::ShellsStorage()->maxSlotsCount; ++index) {
            const auto place = static_cast<std::size_t>(index);
            std::shared_ptr<Slot> record = place < saved.size() ? saved[place] : nullptr;
            SlotEntity& slot = slots_.CreateEntity();
            slot.AddSlot(index, SlotType::Map, record);
            slot.AddAsset(slotAsset);
            // The saved index decides which slot starts active; if it lies outside the places
            // shown, none does.
            slot.isActive(index == active);
            // The car system's filter asks for a game mode, so without this line the active slot
            // would show no car.
            slot.AddGameMode(marker.raceData().value->GameMode());
            slot.AddMapHandler(Ref<MapEntity>(&panel));
            slot.isPoolView(true);
            if (!record) continue;
            // Every filled slot gets a shell entity, active or not; the car entity is made
            // separately, for an active slot.
            ShellEntity& shell = shells_.CreateEntity();
            shell.AddSlotHandler(Ref<SlotEntity>(&slot));
            shell.AddShell(record->shell);
        }
    }

private:
    SlotContext& slots_;
    ShellContext& shells_;
    PrefsService& prefs_;
};

// The panel's active slot shows its car; a slot without a car shows none.
class MapSidePanelCreateSlotCarSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    explicit MapSidePanelCreateSlotCarSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Slot().Added(), SlotMatcher::Active().Added()})),
          cars_(*contexts.car) {}

protected:
    bool Filter(SlotEntity& entity) override { return entity.hasSlot() && entity.isActive() && entity.hasGameMode(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        SlotEntity& slot = *slots.front();
        // The outer slot is the component, present on every slot of a panel; the inner one is the
        // saved record, null for an unfilled place.
        if (!slot.slot().slot) return;
        const Shell& shell = slot.slot().slot->shell;
        CarEntity& car = cars_.CreateEntity();
        car.AddCarType(shell.carType);
        // This link is how the destroy system later finds the car of a slot that goes or loses
        // Active.
        car.AddSlotHandler(Ref<SlotEntity>(&slot));
        car.AddLevel(shell.level);
        car.AddAsset(kActiveCarPath);
        car.isPoolView(true);
    }

private:
    CarContext& cars_;
};

// A panel has one active slot: activating one lets go of the others.
class MapSidePanelSlotsDeactivateSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    explicit MapSidePanelSlotsDeactivateSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Active().Added()})),
          panelSlots_(contexts.slot->GetGroup(PanelSlots())) {}

protected:
    bool Filter(SlotEntity& entity) override { return entity.hasSlot() && entity.hasMapHandler() && entity.isActive(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        for (const Ref<SlotEntity>& active : slots) {
            for (const Ref<SlotEntity>& other : panelSlots_.GetEntities(buffer_)) {
                // The panel is compared too, since one panel may still be sliding out while
                // another opens, and their slots must not affect each other. If slot 0 is active
                // and slot 2 of the same panel is chosen, slot 0 loses Active here, and that
                // removal in turn takes its car away.
                if (other != active && other->mapHandler().value == active->mapHandler().value && other->isActive()) {
                    other->isActive(false);
                }
            }
        }
    }

private:
    engine::ecs::Group<SlotEntity>& panelSlots_;
    std::vector<Ref<SlotEntity>> buffer_;
};

// Leaving the map closes every panel.
class MapSidePanelTearDownSystem final : public engine::ecs::System {
public:
    explicit MapSidePanelTearDownSystem(Contexts& contexts)
        : panels_(contexts.map->GetGroup(MapMatcher::ViewOverride())) {}

    void TearDown() override {
        for (const Ref<MapEntity>& panel : panels_.GetEntities(buffer_)) panel->isDestroyed(true);
    }

private:
    engine::ecs::Group<MapEntity>& panels_;
    std::vector<Ref<MapEntity>> buffer_;
};

// A closed panel takes its slots and their cars with it.
class MapSidePanelSlotsAndShellsDestroySystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    explicit MapSidePanelSlotsAndShellsDestroySystem(Contexts& contexts)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Destroyed().Added()})),
          panelSlots_(contexts.slot->GetGroup(PanelSlots())),
          slotShells_(contexts.shell->GetGroup(SlotShells())) {}

    // Marks slots and shells directly, so leaving the map does not depend on another Execute to
    // react to the closed panels.
    void TearDown() override {
        for (const Ref<SlotEntity>& slot : panelSlots_.GetEntities(slotBuffer_)) slot->isDestroyed(true);
        for (const Ref<ShellEntity>& shell : slotShells_.GetEntities(shellBuffer_)) shell->isDestroyed(true);
    }

protected:
    // Markers and chapters raise Destroyed in this context too; ViewOverride picks out the panels.
    bool Filter(MapEntity& entity) override { return entity.isDestroyed() && entity.hasViewOverride(); }
    void Execute(std::span<const Ref<MapEntity>> panels) override {
        for (const Ref<MapEntity>& panel : panels) {
            for (const Ref<SlotEntity>& slot : panelSlots_.GetEntities(slotBuffer_)) {
                if (slot->mapHandler().value != panel) continue;
                // Shells know their slot but not the panel, so they are looked up slot by slot.
                for (const Ref<ShellEntity>& shell : slotShells_.GetEntities(shellBuffer_)) {
                    if (shell->slotHandler().handler == slot) shell->isDestroyed(true);
                }
                // Cars are not touched here: the slot's Destroyed flag wakes
                // MapSidePanelDestroySlotCarSystem, which removes them.
                slot->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<SlotEntity>& panelSlots_;
    engine::ecs::Group<ShellEntity>& slotShells_;
    std::vector<Ref<SlotEntity>> slotBuffer_;
    std::vector<Ref<ShellEntity>> shellBuffer_;
};

// A slot that goes, or is no longer active, takes its car off the panel at once.
class MapSidePanelDestroySlotCarSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    MapSidePanelDestroySlotCarSystem(Contexts& contexts, IViewService& views)
        : ReactiveSystem(
              contexts.slot->CreateCollector({SlotMatcher::Destroyed().Added(), SlotMatcher::Active().Removed()})),
          views_(views),
          cars_(contexts.car->GetGroup(SlotCars())) {}

    void TearDown() override {
        for (const Ref<CarEntity>& car : cars_.GetEntities(buffer_)) car->isDestroyed(true);
    }

protected:
    bool Filter(SlotEntity& entity) override {
        // A destroyed slot qualifies even while it is still active, because closing a panel marks
        // its slots without clearing Active.
        return (entity.isDestroyed() || !entity.isActive()) && entity.hasSlot();
    }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        for (const Ref<SlotEntity>& slot : slots) {
            for (const Ref<CarEntity>& car : cars_.GetEntities(buffer_)) {
                if (car->slotHandler().handler != slot) continue;
                if (car->hasParent()) {
                    // SetParent is given only the car, so the empty parent has to be on it before
                    // the call and the component may go only afterwards. Detaching first takes the
                    // car off the panel without waiting for the destroyed entity to be cleared up.
                    car->ReplaceParent(engine::Handle<engine::Node>(), false);
                    views_.SetParent(*car);
                    car->RemoveParent();
                }
                car->isDestroyed(true);
            }
        }
    }

private:
    IViewService& views_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<Ref<CarEntity>> buffer_;
};

}  // namespace

void AddSidePanelSystems(Feature& feature, Contexts& contexts, IViewService& views, PrefsService& prefs) {
    // Registered in the order of the chain: the panel, its slots and shells, then the active
    // slot's car, so each system comes after the one whose entities it reacts to.
    feature.Add<MapSidePanelCreateSystem>(contexts, views);
    feature.Add<MapSidePanelSlotsAndShellsCreateSystem>(contexts, prefs);
    feature.Add<MapSidePanelCreateSlotCarSystem>(contexts);
    feature.Add<MapSidePanelSlotsDeactivateSystem>(contexts);
    feature.Add(MakeSelectedOrActiveSlotSavingSystem(contexts, prefs));
    feature.Add<MapSidePanelTearDownSystem>(contexts);
    // Stands before the car system because the slots it marks as destroyed are what that system
    // reacts to.
    feature.Add<MapSidePanelSlotsAndShellsDestroySystem>(contexts);
    feature.Add<MapSidePanelDestroySlotCarSystem>(contexts, views);
}

}  // namespace game
