#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/garage/views/hangar_card_views.h"
#include "game/model/card.h"
#include "game/model/ui.h"
#include "game/ui/arrowed_bubble.h"
#include "game/ui/card_and_car_pictures.h"
#include "modules/framework/runtime/purchase_settle.h"

namespace engine {
class Node;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class Services;

// The card popup's pictures and words: those of the card that the popup shows, the card its CardHandler names.
class CardPopupIconBehaviour final : public BaseCardIconBehaviour, public IEventListener, public ICardCardListener {
public:
    static void Describe(engine::TypeBuilder<CardPopupIconBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCard(CardEntity&, CardType type) override { SetIcon(type); }

private:
    engine::ecs::Ref<CardEntity> card_;
};

// The card that the popup bound to `entity` shows: the one its CardHandler names.
engine::ecs::Ref<CardEntity> PopupCardOf(engine::ecs::Entity& entity);

// The card popup's form of a garage view of the card's kind: it shows the popup's card, at once.
template <class GarageView>
class CardPopupKindForm : public GarageView {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override {
        this->Listen(PopupCardOf(entity), game, /*showNow=*/true);
    }
};

class CardPopupNameBehaviour final : public CardPopupKindForm<CardNameBehaviour> {
public:
    static void Describe(engine::TypeBuilder<CardPopupNameBehaviour>& type);
};

class CardPopupDescriptionBehaviour final : public CardPopupKindForm<CardDescriptionBehaviour> {
public:
    static void Describe(engine::TypeBuilder<CardPopupDescriptionBehaviour>& type);
};

class CardPopupClassBehaviour final : public CardPopupKindForm<CardClassBehaviour> {
public:
    static void Describe(engine::TypeBuilder<CardPopupClassBehaviour>& type);
};

class CardPopupRarityBehaviour final : public CardPopupKindForm<CardRarityBehaviour> {
public:
    static void Describe(engine::TypeBuilder<CardPopupRarityBehaviour>& type);
};

class CardPopupBorderBehaviour final : public CardBorderBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardPopupBorderBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices&) override { Listen(PopupCardOf(entity)); }
};

class CardPopupClassEnergyBehaviour final : public CardClassEnergyBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardPopupClassEnergyBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices&) override { Listen(PopupCardOf(entity)); }
};

// The star of the popup's card, as its garage view wears it, with the words of the perks that it marks: shown at
// once, for the card that the popup opens on.
class CardPopupPerkStarBehaviour final : public CardPerkStarBehaviour {
public:
    static void Describe(engine::TypeBuilder<CardPopupPerkStarBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override {
        Listen(PopupCardOf(entity), game);
        RefreshPerkStar();
    }
};

// The copies bar of the popup's card, standing at the copies held as the popup opens.
class CardPopupUpgradeBarBehaviour final : public CardUpgradeBarBehaviour {
public:
    using CardUpgradeBarBehaviour::CardUpgradeBarBehaviour;
    static void Describe(engine::TypeBuilder<CardPopupUpgradeBarBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override {
        Listen(PopupCardOf(entity), game);
    }
};

// What playing the card costs on the car it is shown for, before the perks' discount.
class CardPopupEnergyBehaviour final : public engine::Script, public IEventListener, public IEnergyListener {
public:
    static void Describe(engine::TypeBuilder<CardPopupEnergyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEnergy(CardEntity& entity, float value) override;

    engine::Handle<engine::ui::Text> energyCost;

private:
    engine::ecs::Ref<CardEntity> card_;
};

// The card's own level, without what the selected car's perks add to it.
class CardPopupLevelBehaviour final : public engine::Script, public IEventListener, public ICardLevelListener {
public:
    static void Describe(engine::TypeBuilder<CardPopupLevelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CardEntity& entity, std::int32_t value) override;

    engine::Handle<engine::ui::Text> cardLevel;

private:
    engine::ecs::Ref<CardEntity> card_;
};

// A spare copy of a card that the selected car has built in: the car plays its own at the car's level, so words under
// the copy's features say that this copy, its level and its copies count in other cars.
class CardPopupBuiltInCopyBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CardPopupBuiltInCopyBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> builtInCopy;
};

// The popup's upgrade: its price in coins; a tap pays the copies and the coins and raises the card's level, or, short
// of either, says what is missing for two seconds.
class CardPopupUpgradeButtonBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public ICardLevelListener,
                                              public ICardQuantityListener {
public:
    static void Describe(engine::TypeBuilder<CardPopupUpgradeButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CardEntity& entity, std::int32_t value) override;
    void OnQuantity(CardEntity& entity, std::int32_t value, std::int32_t maxValue) override;
    void UpgradeAvailableButton_OnClick();
    void NotEnoughCardsButton_OnClick();

    std::vector<engine::Handle<engine::ui::Text>> prices;
    engine::Handle<engine::Node> upgradeAvailableButton;
    engine::Handle<engine::Node> notEnoughCardsButton;
    // Under the hint button's price, how many copies the next level still needs.
    engine::Handle<engine::ui::Text> copiesShort;
    // Where the hint's bubble stands, and its template.
    engine::Handle<engine::Node> bubbleRoot;
    const engine::Template* bubblePrefab = nullptr;

private:
    void ShowButtons();
    void ReportTutorialStep();

    engine::ecs::Ref<CardEntity> card_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    ArrowedBubbleHint bubble_;
    modules::general::PurchaseSettle settle_;
};

void RegisterCardPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
