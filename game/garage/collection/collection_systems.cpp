/*
 * Builds the collection screen as entities: a node and a tab for cards and for cars, then a cell
 * for each item shown, with state read from the player's stored progress. Creating a node is what
 * sets off its filling, and giving a tab Active is what opens its node and closes the others.
 * Cells live in the card and car contexts and point back to their node through UiHandler, which is
 * how leaving the screen finds them again. "New" marks are cleared by two paths: through the cells
 * when a tab is left for another, and straight in the stored progress when the screen is torn
 * down.
 */
#include "game/garage/collection/collection_systems.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/content_draw.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/map/map_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/subscription_data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/types/collection_node_type.h"
#include "game/types/reward_card_result.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

const std::string& CollectionElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Collection).elements.at(element);
}

// Without map data the chapter is -1, and the callers below treat a negative value as "no
// chapter": the cell then gets no Level, and a car loses one of its grounds for being shown.
int CardUnlockChapter(CardType card) { return Data::Map() ? Data::Map()->GetCardUnlockChapter(card) : -1; }
int CarUnlockChapter(CarType car) { return Data::Map() ? Data::Map()->GetCarUnlockChapter(car) : -1; }

// The car of the starter pack's shell: what its first chest giver puts in. The draw is the screen's own, so that
// looking at the collection changes nothing that the game draws later.
std::optional<CarType> StarterPackCar(PrefsService& prefs) {
    // Any missing piece (offers, chests, the offer itself, a chest giver in it) gives an empty
    // result. Comparing a car with an empty optional is never equal, so no car then counts as the
    // starter pack's, in the sort as in the cell choice.
    const OffersData* offers = Data::Offers();
    const ChestsData* chests = Data::Chests();
    if (!offers || !chests) return std::nullopt;
    const auto offer = offers->offers.find(OfferType::StarterPack);
    if (offer == offers->offers.end() || offer->second.rewardChestGivers.empty()) return std::nullopt;
    const PlayerCollection collection(prefs);
    engine::Random random;
    const ChestGiverResult result =
        chests->GetChestGiverData(offer->second.rewardChestGivers.front()).GenerateResult({1, collection, random});
    // A giver's result can mix kinds of reward, so the cast picks out shells. The first shell
    // decides the car, and later ones are ignored.
    for (const auto& card : result.rewardCards()) {
        if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(card.get())) return shell->shell.carType;
    }
    return std::nullopt;
}

// A node for each tab, cards first, and its tab; the cards' tab opens first.
class CollectionScreenFillSystem final : public engine::ecs::System {
public:
    static constexpr const char* PathTabPrefab = "GUI/Screens/Collection/Tab/GUI_Screens_Collection_Tab";

    explicit CollectionScreenFillSystem(Contexts& contexts) : ui_(*contexts.ui) {}

    // The node is made before its tab because the tab's handler refers to it. Only the tab is made
    // active here: the first tab (index 0, cards) gets Active, and CollectionTabActiveSystem
    // answers that by activating the card node. The car tab gets index 1 and stays inactive, so
    // its items are not counted as seen at the start.
    void Initialize() override {
        int index = 0;
        for (const CollectionNodeType type : {CollectionNodeType::Card, CollectionNodeType::Car}) {
            UiEntity& node = ui_.CreateEntity();
            node.AddCollectionNode(type);
            node.AddAsset(CollectionElement(ScreenElementType::CollectionNode));
            UiEntity& tab = ui_.CreateEntity();
            tab.AddAsset(PathTabPrefab);
            tab.AddUiHandler(Ref<UiEntity>(&node));
            tab.isActive(index == 0);
            tab.AddSiblingIndex(index);
            ++index;
        }
    }

private:
    UiContext& ui_;
};

// Fills the one node of its kind when it comes.
class CollectionNodeFillSystem : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    // Both subclasses collect the same event, a CollectionNode being added, so each is woken by
    // either node and tells its own by the type kept here.
    CollectionNodeFillSystem(Contexts& contexts, CollectionNodeType type)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::CollectionNode().Added()})), type_(type) {}

protected:
    bool Filter(UiEntity& node) override { return node.hasCollectionNode() && node.collectionNode().type == type_; }
    // Just the first node is filled. This holds while the screen makes a single node of each type;
    // a second of the same type in one batch would stay empty.
    void Execute(std::span<const Ref<UiEntity>> nodes) override { Fill(*nodes.front()); }
    virtual void Fill(UiEntity& node) = 0;

private:
    CollectionNodeType type_;
};

// Every card, found ones first: a cell of its state, its energy and the chapter that unlocks it.
class CollectionCardsNodeFillSystem final : public CollectionNodeFillSystem {
public:
    CollectionCardsNodeFillSystem(Contexts& contexts, PrefsService& prefs)
        : CollectionNodeFillSystem(contexts, CollectionNodeType::Card), cards_(*contexts.card), prefs_(prefs) {}

protected:
    void Fill(UiEntity& node) override {
        int collected = 0;
        // The list comes back already in display order, with the chapter lookup passed in to help
        // order it. Cells are created in that same order.
        const std::vector<CardType> ordered = CardsProgress::GetCollectionOrderedCards(prefs_, CardUnlockChapter);
        for (const CardType type : ordered) {
            const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs_);
            const bool isCollected = progress.IsCollected();
            const bool isUnlocked = progress.IsUnlocked();
            collected += isCollected ? 1 : 0;
            CardEntity& cell = cards_.CreateEntity();
            // On a card's cell Active means found and PlayerHas means unlocked. The car cells
            // below use the two flags the other way round, so code that reads them must know which
            // kind it has.
            cell.isActive(isCollected);
            cell.isPlayerHas(isUnlocked);
            cell.AddUiHandler(Ref<UiEntity>(&node));
            cell.AddCard(type);
            // The mark needs both conditions, so a card not yet found never shows as new, even if
            // its stored flag is still set.
            cell.isNew(progress.IsNewInCollection() && isCollected);
            const CardData* data = Data::Cards() ? Data::Cards()->GetCardData(type) : nullptr;
            cell.AddEnergy(data ? data->energy : 0);
            // Found is tested before unlocked: a card that is both gets the collected cell, and
            // one that is neither gets the locked cell.
            cell.AddAsset(CollectionElement(isCollected  ? ScreenElementType::CollectionCardCollectedCell
                                            : isUnlocked ? ScreenElementType::CollectionCardUnlockedCell
                                                         : ScreenElementType::CollectionCardLockedCell));
            // Chapter 0 is a real value and still gets a Level; only a negative one is left off.
            if (const int chapter = CardUnlockChapter(type); chapter >= 0) cell.AddLevel(chapter);
        }
        // The total counts each card in the list, locked ones too: 12 found in a list of 40 gives
        // 12 and 40.
        node.AddQuantity(collected, static_cast<int>(ordered.size()));
    }

private:
    CardContext& cards_;
    PrefsService& prefs_;
};

// The cars worth showing, owned ones first, then those that may be had: unlocked, from the shop's starter pack or
// the subscription, from a chapter of the map. A car none of these brings is left out.
class CollectionCarsNodeFillSystem final : public CollectionNodeFillSystem {
public:
    CollectionCarsNodeFillSystem(Contexts& contexts, PrefsService& prefs)
        : CollectionNodeFillSystem(contexts, CollectionNodeType::Car), cars_(*contexts.car), prefs_(prefs) {}

protected:
    void Fill(UiEntity& node) override {
        const CarsData* carsData = Data::Cars();
        // Without car data the node stays as it is, with no cells and no Quantity.
        if (!carsData) return;
        const std::optional<CarType> starterPackCar = StarterPackCar(prefs_);
        const std::optional<CarType> subscriptionCar =
            Data::Subscription() ? std::optional(Data::Subscription()->SubscriptionShellType()) : std::nullopt;
        std::vector<CarType> cars = carsData->AllPlayerCars();
        // The key is compared from left to right, and false sorts before true, hence the
        // negations. An owned car of chapter 5 (false, ...) comes before an unowned, locked one of
        // chapter 1 (true, true, ...). Between two unowned, locked cars, the starter pack's comes
        // first, then the subscription's, then the lower chapter. Cars with equal keys keep the
        // order of the data, because the sort is stable.
        std::ranges::stable_sort(cars, {}, [&](CarType car) {
            const CarPrefsStorage& progress = CarsProgress::GetPrefsStorage(car, prefs_);
            return std::tuple(!progress.IsCollected(), !progress.IsUnlocked(), car != starterPackCar,
                              car != subscriptionCar, CarUnlockChapter(car));
        });
        int collected = 0;
        int shown = 0;
        for (const CarType type : cars) {
            const CarPrefsStorage& progress = CarsProgress::GetPrefsStorage(type, prefs_);
            const bool isCollected = progress.IsCollected();
            const bool isUnlocked = progress.IsUnlocked();
            const int chapter = CarUnlockChapter(type);
            const bool isStarterPack = type == starterPackCar;
            const bool isSubscription = type == subscriptionCar;
            // One ground is enough to stay. A locked, unowned car of chapter 3 is shown, while the
            // same car with chapter -1 is skipped unless the starter pack or the subscription
            // brings it. Skipped cars are not in the total either: of 10 cars with 4 skipped and 2
            // owned, the node gets 2 and 6.
            if (!isCollected && chapter < 0 && !isUnlocked && !isStarterPack && !isSubscription) continue;
            collected += isCollected ? 1 : 0;
            ++shown;
            CarEntity& cell = cars_.CreateEntity();
            cell.isActive(isUnlocked);
            cell.isPlayerHas(isCollected);
            cell.AddUiHandler(Ref<UiEntity>(&node));
            cell.AddCarType(type);
            cell.isNew(progress.IsNewInCollection() && isCollected);
            // The order of tests differs from the sort: here the starter pack and the subscription
            // go before unlocked, so an unlocked but unowned car from the starter pack sorts among
            // the unlocked ones yet wears the starter pack's cell.
            cell.AddAsset(CollectionElement(isCollected      ? ScreenElementType::CollectionCarCollectedCell
                                            : isStarterPack  ? ScreenElementType::CollectionCarStarterPackCell
                                            : isSubscription ? ScreenElementType::CollectionCarPremiumCell
                                            : isUnlocked     ? ScreenElementType::CollectionCarUnlockedCell
                                                             : ScreenElementType::CollectionCarLockedCell));
            if (chapter >= 0) cell.AddLevel(chapter);
        }
        node.AddQuantity(collected, shown);
    }

private:
    CarContext& cars_;
    PrefsService& prefs_;
};

// Marks the found items of a tab's node seen: their cells drop the mark, which stores it, and the badges recount.
void UpdateSeenCards(Contexts& contexts, Services& services, CollectionNodeType type) {
    // The matches are copied into a local list first, because clearing New takes a card out of the
    // very group being read. The match does not look at the cell's handler, so it covers any card
    // entity in the context with these three components. The recount is requested even if nothing
    // was new.
    if (type == CollectionNodeType::Card) {
        std::vector<Ref<CardEntity>> cards;
        contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::PlayerHas(), CardMatcher::New()}))
            .GetEntities(cards);
        for (const Ref<CardEntity>& card : cards) card->isNew(false);
        RequestBadgeRecounts(services, {GameNotificationType::NewCollectionCards});
    } else {
        std::vector<Ref<CarEntity>> cars;
        contexts.car->GetGroup(Matcher::AllOf({CarMatcher::CarType(), CarMatcher::PlayerHas(), CarMatcher::New()}))
            .GetEntities(cars);
        for (const Ref<CarEntity>& car : cars) car->isNew(false);
        RequestBadgeRecounts(services, {GameNotificationType::NewCollectionCars});
    }
}

// One tab open at a time: the chosen one shows its node, the one left counts its items seen.
class CollectionTabActiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    // The group is matched on UiHandler alone, so any UI entity given a handler takes part in the
    // one-open-at-a-time switching, not just the two tabs made above.
    CollectionTabActiveSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Active().Added()})),
          contexts_(contexts),
          services_(services),
          handled_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::UiHandler()}))) {}

protected:
    // Nodes are activated by this system too and so reach the collector, but they carry no handler
    // and are dropped here.
    bool Filter(UiEntity& tab) override { return tab.isActive() && tab.hasUiHandler(); }
    void Execute(std::span<const Ref<UiEntity>> tabs) override {
        for (const Ref<UiEntity>& tab : tabs) {
            if (UiEntity* node = tab->uiHandler().handler.get()) node->isActive(true);
            for (const Ref<UiEntity>& other : handled_.GetEntities(buffer_)) {
                if (other == tab) continue;
                UiEntity* otherNode = other->uiHandler().handler.get();
                // This must be tested before the flags are cleared below: the tab being left is
                // recognised by still being active. At the first opening the other tab was never
                // active, so its items keep their mark.
                if (other->isActive() && otherNode && otherNode->hasCollectionNode()) {
                    UpdateSeenCards(contexts_, services_, otherNode->collectionNode().type);
                }
                other->isActive(false);
                if (otherNode) otherNode->isActive(false);
            }
        }
    }

private:
    Contexts& contexts_;
    Services& services_;
    engine::ecs::Group<UiEntity>& handled_;
    std::vector<Ref<UiEntity>> buffer_;
};

// Leaving the screen: the cells and nodes go, and what the open tab still marks new is stored as seen.
class CollectionNodeTearDownSystem final : public engine::ecs::System {
public:
    // The card and car groups take in anything with a handler, whichever node it points to;
    // TearDown sorts out the owner by comparing handlers.
    CollectionNodeTearDownSystem(Contexts& contexts, PrefsService& prefs)
        : nodes_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::CollectionNode()}))),
          cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::UiHandler()}))),
          cars_(contexts.car->GetGroup(Matcher::AllOf({CarMatcher::UiHandler()}))),
          prefs_(prefs) {}

    void TearDown() override {
        std::vector<Ref<UiEntity>> nodes;
        for (const Ref<UiEntity>& node : nodes_.GetEntities(nodes)) {
            // Whether the node is open decides if its marks are stored as seen. A player who opens
            // the screen and leaves from the cards tab has the new cards stored as seen, while new
            // cars stay new for the next visit.
            const bool isOpen = node->isActive();
            for (const Ref<CardEntity>& card : cards_.GetEntities(cardBuffer_)) {
                if (card->uiHandler().handler != node) continue;
                // This sets a flag, and the lines below still read the cell after it, so they
                // depend on the entity not being removed on the spot.
                card->isDestroyed(true);
                if (isOpen && card->isNew() && card->hasCard()) {
                    CardsProgress::GetPrefsStorage(card->card().type, prefs_).SetIsNewInCollection(false);
                }
            }
            for (const Ref<CarEntity>& car : cars_.GetEntities(carBuffer_)) {
                if (car->uiHandler().handler != node) continue;
                car->isDestroyed(true);
                if (isOpen && car->isNew() && car->hasCarType()) {
                    CarsProgress::GetPrefsStorage(car->carType().value, prefs_).SetIsNewInCollection(false);
                }
            }
            node->isDestroyed(true);
        }
    }

private:
    engine::ecs::Group<UiEntity>& nodes_;
    engine::ecs::Group<CardEntity>& cards_;
    engine::ecs::Group<CarEntity>& cars_;
    PrefsService& prefs_;
    std::vector<Ref<CardEntity>> cardBuffer_;
    std::vector<Ref<CarEntity>> carBuffer_;
};

}  // namespace

CollectionSystems::CollectionSystems(Contexts& contexts, Services& services) : Feature("CollectionSystems") {
    // Checked before any system is added, since the systems keep a reference to the settings
    // service; it must outlive them.
    if (!services.prefsService()) throw std::logic_error("the collection needs the settings service");
    PrefsService& prefs = *services.prefsService();
    // The systems that react to nodes and tabs set up their collectors in their constructors, so
    // these are already listening when Initialize later creates the nodes and the first active
    // tab.
    Add<CollectionScreenFillSystem>(contexts);
    Add<CollectionCarsNodeFillSystem>(contexts, prefs);
    Add<CollectionCardsNodeFillSystem>(contexts, prefs);
    Add<CollectionTabActiveSystem>(contexts, services);
    Add<CollectionNodeTearDownSystem>(contexts, prefs);
}

}  // namespace game
