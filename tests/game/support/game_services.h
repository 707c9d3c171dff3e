#pragma once

#include "engine/base/application.h"
#include "engine/types/type_registry.h"
#include "game/app/app_composition.h"
#include "game/app/view_paths.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/map/map_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/perks/perks.h"
#include "game/data/perks/perks_data.h"
#include "game/data/races/races_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/data/sound/sounds_data.h"
#include "game/data/trophies/trophy_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/shipped_content.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace testsupport {

// The game's own services, made by its composition over the shipped content, with the application named and the
// servers on a loopback that answers nothing: what the tests of the garage, the shop, the tutorials and the other
// features that run on the whole service set stand on. The data families those services and features read are
// registered before the services start.
class GameServicesTest : public ShippedContentTest {
protected:
    GameServicesTest() {
        engine::TypeRegistry& types = engine::Types();
        game::RegisterGarageDataTypes(types);
        game::RegisterCardsDataTypes(types);
        game::RegisterCardAbilityTypes(types);
        game::RegisterPerkTypes(types);
        game::RegisterPerksDataTypes(types);
        game::RegisterViewTypes(types);
        game::RegisterSoundDataTypes(types);
        game::RegisterMapDataTypes(types);
        game::RegisterOtherDataTypes(types);
        game::RegisterTutorialDataTypes(types);
        game::RegisterShopDataTypes(types);
        game::RegisterOffersDataTypes(types);
        game::RegisterTrophiesDataTypes(types);
        game::RegisterRacesDataTypes(types);
        game::RegisterLeagueDataTypes(types);
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        game::RegisterViewPaths();
        services_.Initialize(contexts_, composition_);
    }
    ~GameServicesTest() override { modules::general::TargetSettings::UseApplication(nullptr); }

    game::PrefsService& Prefs() { return *services_.prefsService(); }

    HttpTestLoop http_;
    engine::ApplicationInfo application_;
    game::AppComposition composition_;
    game::Services services_;
};

}  // namespace testsupport
