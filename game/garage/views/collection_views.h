#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/garage/views/notification_badge_views.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/ui.h"
#include "game/ui/font_material.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

// The collection screen's frame: its tabs go into the tab row, the grids of their items into the content.
class CollectionScreenFillBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public IAnyCollectionNodeListener,
                                            public IUiAnyUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<CollectionScreenFillBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }
    void OnAnyCollectionNode(UiEntity& entity, CollectionNodeType type) override;
    void OnAnyUiHandler(UiEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::Node> tabsRoot;
    engine::Handle<engine::Node> contentRoot;

private:
    engine::ecs::ListenerHolder<UiEntity> holder_;
};

// One tab's grid: it gathers its cells, shows while its tab is chosen and starts from the top each time.
class CollectionNodeFillBehaviour final : public engine::Script,
                                          public IEventListener,
                                          public ICardAnyCardListener,
                                          public ICarAnyCarTypeListener,
                                          public IUiActiveListener,
                                          public IUiActiveRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CollectionNodeFillBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCard(CardEntity& entity, CardType type) override;
    void OnAnyCarType(CarEntity& entity, CarType value) override;
    void OnActive(UiEntity& entity) override;
    void OnActiveRemoved(UiEntity& entity) override;

    engine::Handle<engine::Node> gridRoot;
    engine::Handle<engine::ui::ScrollRect> scroll;

private:
    template <class E>
    void PlaceCell(E& cell);
    void ScrollToTop();

    engine::ecs::Ref<UiEntity> node_;
    engine::ecs::ListenerHolder<CardEntity> cardsListener_;
    engine::ecs::ListenerHolder<CarEntity> carsListener_;
};

// A tab of the collection: a tap chooses it; the chosen one stands forward, lit, and the other sits lower, dimmed.
// The left tab reaches to the right and the right one to the left, its background mirrored.
class TabButtonBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public IUiActiveListener,
                                 public IUiActiveRemovedListener {
public:
    static constexpr float PlusWidth = 100;
    static constexpr float PixelsDropBackground = 17;
    // The chosen tab draws over the other where their widened faces meet.
    static constexpr int SortingOrderActive = 5;
    static constexpr int SortingOrderNotActive = 4;
    static constexpr engine::Color ColorActiveTitle{250 / 255.f, 250 / 255.f, 250 / 255.f, 1};
    static constexpr engine::Color ColorNoActiveTitle{228 / 255.f, 133 / 255.f, 236 / 255.f, 1};
    static constexpr engine::Color ColorActiveCount{255 / 255.f, 169 / 255.f, 203 / 255.f, 1};
    static constexpr engine::Color ColorNoActiveCount{216 / 255.f, 115 / 255.f, 189 / 255.f, 1};

    static void Describe(engine::TypeBuilder<TabButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActive(UiEntity&) override { SetTabActive(true); }
    void OnActiveRemoved(UiEntity&) override { SetTabActive(false); }
    void SetTabActive(bool isActive);

    engine::Handle<engine::ui::Button> clickButton;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Node> blackoutRoot;
    engine::Handle<engine::Node> shadowRoot;
    engine::Handle<engine::Node> backgroundRoot;
    engine::Handle<engine::Node> labelsRoot;
    engine::Handle<engine::ui::Text> textTitle;
    engine::Handle<engine::ui::Text> textCount;
    // The outlines of the words of the chosen tab and of the other.
    FontMaterial textActive;
    FontMaterial textNotActive;
    engine::Handle<engine::Node> shineRoot;
    engine::Handle<engine::Node> shineLeft;
    engine::Handle<engine::Node> shineRight;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    engine::ecs::Ref<UiEntity> tab_;
    engine::Connection clicks_;
    // Where the background and the blackout stand while their tab is chosen.
    engine::Vec2 backgroundRaised_{};
    engine::Vec2 blackoutRaised_{};
};

// A tab's name, capitalised as the garage's tabs are, and how many of its items the player has found, as "12/34".
class CollectionTabTitleBehaviour final : public engine::Script, public IEventListener, public IUiUiHandlerListener {
public:
    static void Describe(engine::TypeBuilder<CollectionTabTitleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnUiHandler(UiEntity& entity, engine::ecs::Ref<UiEntity> handler) override;

    engine::Handle<engine::ui::Text> titleLabel;
    engine::Handle<engine::ui::Text> itemsCountLabel;

private:
    engine::ecs::Ref<UiEntity> tab_;
};

// A tab's mark while it holds items found since the player last looked.
class CollectionTabGameNotificationBehaviour final : public CountBadgeBehaviour {
public:
    static void Describe(engine::TypeBuilder<CollectionTabGameNotificationBehaviour>& type);
    void SetNotificationQuantity(GameNotificationType type, int quantity) override;

    engine::Handle<engine::Node> newAlert;

protected:
    GameNotificationType BoundType(engine::ecs::Entity& entity) override;

private:
    GameNotificationType type_ = GameNotificationType::None;
};

// A cell's new mark: a tap on the cell, or leaving its tab, counts the item seen, and that is stored at once.
class CollectionCellNewNotificationBehaviour final : public engine::Script,
                                                     public IEventListener,
                                                     public ICardNewListener,
                                                     public ICardNewRemovedListener,
                                                     public ICarNewListener,
                                                     public ICarNewRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CollectionCellNewNotificationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnNew(CardEntity&) override { SetAlert(true); }
    void OnNewRemoved(CardEntity& entity) override { RemoveNewNotification(entity); }
    void OnNew(CarEntity&) override { SetAlert(true); }
    void OnNewRemoved(CarEntity& entity) override { RemoveNewNotification(entity); }
    void RemoveNewNotification(CardEntity& entity);
    void RemoveNewNotification(CarEntity& entity);

    engine::Handle<engine::ui::Button> clickButton;
    engine::Handle<engine::Node> newAlert;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    void SetAlert(bool shown);

    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<CarEntity> car_;
    Services* services_ = nullptr;
    engine::Connection clicks_;
};

// The words that name the chapter of the map that unlocks an item of the collection: "Chapter 3".
std::string UnlockChapterText(int chapter);

// The chapter of the map that unlocks the cell's item, as "Chapter 3"; a cell without one keeps its own words.
class CollectionCellUnlockChapterBehaviour final : public engine::Script,
                                                   public IEventListener,
                                                   public ICardLevelListener,
                                                   public ICarLevelListener {
public:
    static void Describe(engine::TypeBuilder<CollectionCellUnlockChapterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLevel(CardEntity&, std::int32_t value) override { ShowChapter(value); }
    void OnLevel(CarEntity&, std::int32_t value) override { ShowChapter(value); }

    engine::Handle<engine::ui::Text> chapterLabel;

private:
    void ShowChapter(int chapter);

    engine::ecs::Ref<CardEntity> card_;
    engine::ecs::Ref<CarEntity> car_;
};

// A car cell's name.
class CollectionShellCellTitleBehaviour final : public engine::Script,
                                                public IEventListener,
                                                public ICarCarTypeListener {
public:
    static void Describe(engine::TypeBuilder<CollectionShellCellTitleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCarType(CarEntity& entity, CarType value) override;

    engine::Handle<engine::ui::Text> text;

private:
    engine::ecs::Ref<CarEntity> car_;
};

// The info button of a collection cell: a popup about its car or card opens over the screen, one more for each tap.
class CollectionCarInfoButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CollectionCarInfoButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ButtonInfo_OnClick();

    engine::Handle<engine::ui::Button> clickButton;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    engine::ecs::Ref<CarEntity> carEntity_;
    Contexts* contexts_ = nullptr;
    engine::Connection clicks_;
};

class CollectionCardInfoButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CollectionCardInfoButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ButtonInfo_OnClick();

    engine::Handle<engine::ui::Button> clickButton;

protected:
    void OnEnabled() override;
    void OnDisabled() override { clicks_.Disconnect(); }

private:
    engine::ecs::Ref<CardEntity> cardEntity_;
    Contexts* contexts_ = nullptr;
    engine::Connection clicks_;
};

void RegisterCollectionScripts(engine::TypeRegistry& types);

}  // namespace game
