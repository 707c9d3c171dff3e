#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/ui/text.h"
#include "game/core/views/event_listener.h"
#include "game/data/other/tween_params.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/shop_type.h"
#include "game/ui/active_in_scroll_behaviour.h"

namespace engine {
class TweenRunner;
}
namespace engine::ui {
class Button;
class GridLayoutGroup;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace game {

class BankService;
class MetaContext;
class PrefsService;

// The page of the shop screen: the cells of the tab shown, laid out in a grid of three (two for the offers, which are
// larger), with wide offers in a column above the grid. A new tab clears the page before its cells arrive; each cell
// goes to its place as it comes, and a new tab opens at its top.
class ShopScreenFillBehaviour final : public engine::Script,
                                      public IEventListener,
                                      public IAnyShopTypeListener,
                                      public IAnyBankCellListener,
                                      public IAnyBankCellRemovedListener {
public:
    // While a wide offer is shown: the column's and the grid's top padding; and the grid's spacing on the offers tab.
    static constexpr float PaddingTopOffers = 110;
    static constexpr float PaddingTopGridOffers = 70;
    static constexpr float GridCellSpaceOffers = 110;

    static void Describe(engine::TypeBuilder<ShopScreenFillBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopType(UiEntity& entity, ShopType value) override;
    void OnAnyBankCell(ShopEntity& cell) override;
    void OnAnyBankCellRemoved(ShopEntity& cell) override;
    void OnLateUpdate() override;

    engine::Handle<engine::ui::RectTransform> cellsRoot;
    engine::Handle<engine::ui::RectTransform> offerCellsRoot;
    // The scrolling page that holds both; optional.
    engine::Handle<engine::ui::ScrollRect> page;
    engine::Vec2 regularCellSize{380, 520};
    engine::Vec2 increasedCellSize{380, 600};
    engine::Vec2 offerCellSize{560, 520};

private:
    engine::ui::GridLayoutGroup* Grid() const;
    engine::ui::VerticalLayoutGroup* OfferColumn() const;
    void SetTopPaddings(float column, float grid);
    void FitColumns();

    engine::ecs::Ref<UiEntity> screen_;
    engine::ecs::ListenerHolder<ShopEntity> holder_;
    std::vector<engine::ecs::Ref<ShopEntity>> cells_;
    // The tab's number of grid columns, fewer where the page is too narrow for them.
    int columns_ = 3;
    engine::Vec2 defaultSpacing_{0, 0};
    float defaultGridTop_ = 0;
    float defaultGridWidth_ = 0;
    engine::ui::TextAnchor defaultAlignment_ = engine::ui::TextAnchor::UpperLeft;
};

// Puts the shop screen's tab buttons into its row of tabs as they come.
class ShopScreenFillButtonsBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IAnyShopButtonListener {
public:
    static void Describe(engine::TypeBuilder<ShopScreenFillButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopButton(UiEntity& button, const ShopButtonData* data) override;

    engine::Handle<engine::ui::RectTransform> root;

private:
    engine::ecs::Ref<UiEntity> screen_;
};

// One tab of the shop: lit while its tab is shown, and a tap on it shows that tab (and opens the shop on it next
// time). The tabs pop in one after the other.
class ShopButtonBehaviour final : public engine::Script,
                                  public IEventListener,
                                  public IAnyShopTypeListener,
                                  public IAnyShopButtonListener,
                                  public IUiActiveInScrollListener {
public:
    explicit ShopButtonBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ShopButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyShopType(UiEntity& entity, ShopType value) override;
    void OnAnyShopButton(UiEntity& entity, const ShopButtonData* data) override;
    void OnActiveInScroll(UiEntity& entity, std::int32_t index) override;
    void OnPointerClick();

    engine::Handle<engine::ui::Image> backImage;
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::ui::Text> text;
    float initialDelay = 0;
    ScaleParams tweenParams;

private:
    void ShowLook(const ShopButtonData* data);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> button_;
    UiContext* ui_ = nullptr;
};

// The coin and gem counters of the shop screen take the player to those tabs.
class ShopScreenCurrencyCountersBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<ShopScreenCurrencyCountersBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OpenCoinsTab() { Open(ShopType::Coin); }
    void OpenGemsTab() { Open(ShopType::Gem); }

private:
    void Open(ShopType tab);

    engine::ecs::Ref<UiEntity> screen_;
};

// A cell grows into the page in its turn when it gets its place, and takes no room while it has none.
class ShopActiveInScrollBehaviour final : public ActiveInScrollBehaviour,
                                          public IEventListener,
                                          public IShopActiveInScrollListener,
                                          public IShopActiveInScrollRemovedListener {
public:
    explicit ShopActiveInScrollBehaviour(engine::TweenRunner& tweens) : ActiveInScrollBehaviour(tweens) {}
    static void Describe(engine::TypeBuilder<ShopActiveInScrollBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActiveInScroll(ShopEntity&, std::int32_t index) override { GrowIn(index); }
    void OnActiveInScrollRemoved(ShopEntity&) override { Collapse(); }

private:
    engine::ecs::Ref<ShopEntity> cell_;
};

// The header of the card and car tabs: the time until their offers are drawn anew. When it runs out (or the player
// pays to skip it), the tab is built again over a new set.
class ShopAbilityCardsHeaderBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IShopTimeRemainingListener,
                                              public IShopTimeRemainingRemovedListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}h {1:D2}m {2:D2}s";

    static void Describe(engine::TypeBuilder<ShopAbilityCardsHeaderBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ShopEntity& header, float seconds) override;
    void OnTimeRemainingRemoved(ShopEntity& header) override;
    // Starts a new period for the offers of that tab, so that the rebuilt tab draws a new set.
    void RefreshTimeData(ShopType shopType);

    engine::Handle<engine::ui::Text> label;
    std::string timerText;

private:
    engine::ecs::Ref<ShopEntity> header_;
    engine::ecs::Ref<UiEntity> screen_;
    PrefsService* prefs_ = nullptr;
};

// Skips the wait for the next card or car offers for gems; the mini bank opens when the gems fall short.
class ShopRefreshButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* Placement = "shop_refresh";

    static void Describe(engine::TypeBuilder<ShopRefreshButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void BuyRefresh();
    // The gems that skipping costs on that tab; 0 on tabs that have no offers to draw.
    static std::int32_t GetPrice(ShopType shopType);

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> buttonTitlePrice;

private:
    engine::ecs::Ref<ShopEntity> header_;
    MetaContext* meta_ = nullptr;
    BankService* bank_ = nullptr;
    std::int32_t price_ = 0;
};

// A countdown of hours, minutes and seconds over a shop cell's or an offer button's time left.
class TimeRemainingBehaviour final : public engine::Script,
                                     public IEventListener,
                                     public IShopTimeRemainingListener,
                                     public IShopTimeRemainingRemovedListener,
                                     public IProposalTimeRemainingListener,
                                     public IProposalTimeRemainingRemovedListener {
public:
    static constexpr const char* TimeFormat = "{0:D2}:{1:D2}:{2:D2}";

    static void Describe(engine::TypeBuilder<TimeRemainingBehaviour>& type);
    static std::string GetTimeStringFormat(float seconds);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTimeRemaining(ShopEntity& entity, float seconds) override { Show(GetTimeStringFormat(seconds)); }
    void OnTimeRemainingRemoved(ShopEntity& entity) override { Show(GetTimeStringFormat(0)); }
    void OnTimeRemaining(ProposalEntity& entity, float seconds) override { Show(GetTimeStringFormat(seconds)); }
    void OnTimeRemainingRemoved(ProposalEntity& entity) override { Show(GetTimeStringFormat(0)); }

    engine::Handle<engine::ui::Text> remainingTimeText;
    // Optional: what frames the label, hidden while the entity has no countdown to show, as a pack that a popup shows.
    engine::Handle<engine::Node> timerRoot;

private:
    void Show(const std::string& time);

    engine::ecs::Ref<ShopEntity> shop_;
    engine::ecs::Ref<ProposalEntity> proposal_;
};

}  // namespace game
