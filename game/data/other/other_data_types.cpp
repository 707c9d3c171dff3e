/*
 * Adds the types of these assets to the registry and requests the sub-assets of Data that hold
 * them. A request ties a name to a Data member, such as Data::currency, which the accessor
 * Data::Currency() in turn passes to Cached. Nested parts are added ahead of the types whose
 * fields use them.
 */
#include "game/data/other/other_data_types.h"

#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/data.h"
#include "game/data/other/announcers_data.h"
#include "game/data/other/auto_battle_data.h"
#include "game/data/other/button_animation_data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/currency_data.h"
#include "game/data/other/fuel_data.h"
#include "game/data/other/notifications_data.h"
#include "game/data/other/rate_data.h"
#include "game/data/other/reward_screen_data.h"
#include "game/data/other/shakes_data.h"
#include "game/data/other/subscription_data.h"
#include "game/data/other/tween_params.h"

namespace game {

void RegisterOtherDataTypes(engine::TypeRegistry& types) {
    RegisterBotDataTypes(types);  // the auto battle's preset
    // The pattern for an asset: add its type, then request it by name. The template argument and
    // the member have to agree with what the accessor reads, here Data::Currency(). A new asset
    // needs both calls and an accessor with its own cache slot.
    types.Add<CurrencyData>();
    Data::RequestSubAsset<CurrencyData>("currency", &Data::currency);
    types.Add<FuelData>();
    Data::RequestSubAsset<FuelData>("fuel", &Data::fuel);
    types.Add<RateData>();
    Data::RequestSubAsset<RateData>("rate", &Data::rate);
    types.Add<ShakesData::ShakeInfo>();
    types.Add<ShakesData>();
    Data::RequestSubAsset<ShakesData>("shakes", &Data::shakes);
    types.Add<SubscriptionData>();
    Data::RequestSubAsset<SubscriptionData>("subscription", &Data::subscription);
    // The enum is the key of the buttonsDelays map, so it is added as a type of its own before the
    // class.
    types.Add<ButtonAnimationData::ButtonType>();
    types.Add<ButtonAnimationData>();
    Data::RequestSubAsset<ButtonAnimationData>("buttonAnimation", &Data::buttonAnimation);
    types.Add<AdsData>();
    Data::RequestSubAsset<AdsData>("ads", &Data::ads);
    types.Add<NotificationMessagesData::LocalNotificationMessage>();
    types.Add<NotificationMessagesData>();
    Data::RequestSubAsset<NotificationMessagesData>("notifications", &Data::notifications);
    types.Add<GameNotificationsData>();
    Data::RequestSubAsset<GameNotificationsData>("gameNotifications", &Data::gameNotifications);
    // The scale, fade and move parameters make up AnnouncerTweenParams, which AnnouncerData uses
    // three times, so this chain is added from the inside out.
    RegisterTweenParamsTypes(types);
    types.Add<AnnouncerTweenParams>();
    types.Add<AnnouncerData>();
    types.Add<AnnouncersData::KillstreakDef>();
    types.Add<AnnouncersData>();
    Data::RequestSubAsset<AnnouncersData>("announcers", &Data::announcers);
    types.Add<AutoBattleData>();
    Data::RequestSubAsset<AutoBattleData>("autoBattle", &Data::autoBattle);
    // One description of CameraMoveInfo serves all three framings in CameraData.
    types.Add<CameraMoveInfo>();
    types.Add<CameraData::CameraTimeScaleInfo>();
    types.Add<CameraData>();
    Data::RequestSubAsset<CameraData>("camera", &Data::camera);
    // RewardAppearSettings is built from the scale, rotation and bounce types, so those three come
    // before it, and RewardScreenData, which gathers the parts, comes last.
    types.Add<RewardScreenData::RewardShirts>();
    types.Add<RewardScreenData::ChestSizeCardPath>();
    types.Add<RewardScreenData::RewardScale>();
    types.Add<RewardScreenData::RewardRotation>();
    types.Add<RewardScreenData::RewardBounce>();
    types.Add<RewardScreenData::RewardAppearSettings>();
    types.Add<RewardScreenData::VfxChestCardPath>();
    types.Add<RewardScreenData>();
    Data::RequestSubAsset<RewardScreenData>("rewardScreen", &Data::rewardScreen);
}

}  // namespace game
