#pragma once

#include "engine/base/application.h"
#include "game/app/app_composition.h"
#include "game/app/view_paths.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/data/trophies/trophy_data.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/support/shipped_content.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace testsupport {

// The shop over the game's own services and the shipped content it reads: its cells, offers, cards, cars and
// trophies, with the application named and the servers on a loopback that answers nothing.
class ShopContentTest : public ShippedContentTest {
protected:
    ShopContentTest() {
        game::RegisterShopDataTypes(engine::Types());
        game::RegisterOffersDataTypes(engine::Types());
        game::RegisterLeagueDataTypes(engine::Types());
        game::RegisterOtherDataTypes(engine::Types());
        game::RegisterGarageDataTypes(engine::Types());
        game::RegisterCardsDataTypes(engine::Types());
        game::RegisterTrophiesDataTypes(engine::Types());
        game::RegisterViewTypes(engine::Types());
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        game::RegisterViewPaths();
        services_.Initialize(contexts_, composition_);
    }
    ~ShopContentTest() override { modules::general::TargetSettings::UseApplication(nullptr); }

    game::PrefsService& Prefs() { return *services_.prefsService(); }

    HttpTestLoop http_;
    engine::ApplicationInfo application_;
    game::AppComposition composition_;
    game::Services services_;
};

}  // namespace testsupport
