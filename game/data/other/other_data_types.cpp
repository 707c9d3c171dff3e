#include "game/data/other/other_data_types.h"

#include "engine/types/type_registry.h"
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

namespace game {

void RegisterOtherDataTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyData>();
    types.Add<FuelData>();
    types.Add<RateData>();
    types.Add<ShakesData::ShakeInfo>();
    types.Add<ShakesData>();
    types.Add<SubscriptionData>();
    types.Add<ButtonAnimationData::ButtonType>();
    types.Add<ButtonAnimationData>();
    types.Add<AdsData>();
    types.Add<NotificationMessagesData::LocalNotificationMessage>();
    types.Add<NotificationMessagesData>();
    types.Add<GameNotificationsData>();
    types.Add<AnnouncerData>();
    types.Add<AnnouncersData::KillstreakDef>();
    types.Add<AnnouncersData>();
    types.Add<AutoBattleData>();
    types.Add<CameraMoveInfo>();
    types.Add<CameraData::CameraTimeScaleInfo>();
    types.Add<CameraData>();
    types.Add<RewardScreenData::RewardShirts>();
    types.Add<RewardScreenData::ChestSizeCardPath>();
    types.Add<RewardScreenData::RewardScale>();
    types.Add<RewardScreenData::RewardRotation>();
    types.Add<RewardScreenData::RewardBounce>();
    types.Add<RewardScreenData::RewardAppearSettings>();
    types.Add<RewardScreenData::VfxChestCardPath>();
    types.Add<RewardScreenData>();
}

}  // namespace game
