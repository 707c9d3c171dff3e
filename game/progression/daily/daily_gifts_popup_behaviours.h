#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/daily_gift.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class AnalyticsService;
class BankService;
class DailyGiftEntity;
class IDailyGiftReward;
class MetaContext;
class PopupCloseButtonBehaviour;

// The daily-gifts popup's buttons. On the plain form the player claims today's gift (closing claims it too); on the
// continue form, shown when a day was missed, the row goes on for gems or a video, or starts over (closing starts it
// over). Each choice closes the popup and waits on the calendar's handler for the server's date.
class PopupDailyGiftsButtonsBehaviour final : public engine::Script,
                                              public IEventListener,
                                              public IUiAdsResultListener {
public:
    static constexpr const char* Placement = "daily_gifts";

    static void Describe(engine::TypeBuilder<PopupDailyGiftsButtonsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAdsResult(UiEntity& entity, AdsResultComponent::Type value) override;

    void Active(DailyRewardActionComponent::Type actionType, int gemPrice = 0);
    const IDailyGiftReward* GetDailyGiftRewardByDay(int day) const;
    void SetButtonsEnabled(bool enabled);

    void ButtonClaim_OnClick();
    void ButtonStartOver_OnClick();
    void ButtonContinue_OnClick();
    void ButtonAdsContinue_OnClick();
    void ButtonClose_OnClick();

    engine::Handle<PopupCloseButtonBehaviour> popupCloseButtonBehaviour;
    engine::Handle<engine::ui::Button> buttonClaim;
    engine::Handle<engine::ui::Button> buttonStartOver;
    engine::Handle<engine::ui::Button> buttonContinue;
    engine::Handle<engine::ui::Button> buttonAdsContinue;
    engine::Handle<engine::Node> claimRoot;
    engine::Handle<engine::Node> continueRoot;
    // The price of the gem button.
    engine::Handle<engine::ui::Text> priceLabel;
    // The gem beside the price, away while the continue costs nothing.
    engine::Handle<engine::Node> priceGem;

private:
    static int Price();

    engine::ecs::Ref<UiEntity> popup_;
    engine::ecs::Ref<DailyGiftEntity> handler_;
    PopupType popupType_ = PopupType::None;
    Contexts* contexts_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    BankService* bank_ = nullptr;
    Services* services_ = nullptr;
};

// Lays the popup's day cells out in their row, in the order of the days.
class PopupDailyGiftsSetParentCellsBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<PopupDailyGiftsSetParentCellsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> cellRoot;
};

// A day cell's picture of its gift, lit for today.
class PopupDailyGiftsCellIconBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<PopupDailyGiftsCellIconBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> iconRoot;

private:
    engine::Handle<engine::Node> icon_;
};

// The look of a gift's picture in today's cell: the bright shadow, and the picture reaching up to the cell's top.
class PopupDailyGiftsCellIconNowViewBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<PopupDailyGiftsCellIconNowViewBehaviour>& type);

    void SetNowView();

    engine::Handle<engine::ui::Image> shadow;
    std::string shadowForNow;
    engine::Handle<engine::ui::RectTransform> iconRoot;
};

// A day cell's "DAY n" and what its gift is.
class PopupDailyGiftsCellTextBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* FormatCountDay = "DAY {0:D}";

    static void Describe(engine::TypeBuilder<PopupDailyGiftsCellTextBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::ui::Text> countDay;
    engine::Handle<engine::ui::Text> info;
};

// Describes the daily-gifts popup's scripts, so that templates can name them.
void RegisterDailyGiftsPopupScripts(engine::TypeRegistry& types);

}  // namespace game
