/*
 * Sets the default sampling of analytics events, with one table entry per analytics service, keyed
 * by the service's name. AmplitudeSamplingAbTestData fills in its percentage and event list when
 * constructed, and CustomModulesSamplingABTestData builds one and stores it beside the entries for
 * the other two services. Both types are described by a base and a default constructor, and
 * RegisterGameAnalyticsTypes adds them to the registry.
 */
#include "game/core/custom_modules_sampling_ab_test_data.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"

namespace game {

using modules::general::abstraction::ModulesSamplingAbTestData;
using modules::general::abstraction::SamplingAbTestData;

AmplitudeSamplingAbTestData::AmplitudeSamplingAbTestData() {
    // These members come from the base, so they are assigned in the body: an initialiser list
    // can't name them. The base's own defaults are set first and then replaced.
    SamplingDropPercent = 0;
    SamplingDropEvents = {"mopub_interstitial_availability_check",
                          "sublevel_finish",
                          "sublevel_start",
                          "mopub_interstitial_request",
                          "mopub_interstitial_answer",
                          "mopub_video_request",
                          "mopub_video_answer",
                          "mopub_interstitial_show",
                          "mopub_video_show",
                          "mopub_video_availability_check",
                          "mopub_interstitial_click",
                          "mopub_video_click",
                          "mopub_banner_availability_check",
                          "mopub_banner_show",
                          "mopub_banner_click",
                          "af_mopub_video_reward_placement_show",
                          "af_mopub_video_reward",
                          "matches_count_1",
                          "matches_count_3",
                          "matches_count_7",
                          "matches_count_15",
                          "matches_count_30",
                          "sessions_count_3",
                          "matches_count_60",
                          "matches_count_80",
                          "matches_count_100",
                          "sessions_count_10",
                          "sessions_count_15",
                          "sessions_count_20",
                          "sessions_count_30",
                          "chests9_finish",
                          "chest_finish",
                          "lottery_finish",
                          "upgrade_purchased",
                          "collection_open_by_button",
                          "collection_item_selected",
                          "piggy_bank_finish",
                          "mopub_interstitial_try_show",
                          "mopub_interstitial_close",
                          "mopub_video_try_show",
                          "mopub_video_close",
                          "mopub_interstitial_expire",
                          "mopub_video_expire",
                          "af_mopub_ilrd_revenue",
                          "ab_test_join"};
}

void AmplitudeSamplingAbTestData::Describe(engine::TypeBuilder<AmplitudeSamplingAbTestData>& type) {
    type.Name("AmplitudeSamplingAbTestData").Base<SamplingAbTestData>().Constructor<>();
}

// The table holds plain records, so the second service's entry keeps its own defaults as values: a manifest that
// fills only one of them leaves the other as set here.
CustomModulesSamplingABTestData::CustomModulesSamplingABTestData() {
    IsSamplingMigrationAllowed = false;
    // Set out explicitly instead of left to the record's defaults: a change to those defaults
    // would reach the AppsFlyer entry below, which is a bare SamplingAbTestData, but not this one.
    SamplingAbTestData firebase;
    firebase.SamplingDropPercent = 0;
    firebase.SamplingDropEvents.clear();
    // Storing the Amplitude object as a plain record keeps only its base part. The percentage and
    // the event list survive because they live there; a field added to AmplitudeSamplingAbTestData
    // itself would be lost. The keys are text, so a mistyped service name still compiles.
    SamplingTestDataPerModule = {
        {"Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor", SamplingAbTestData()},
        {"Modules.Firebase.FirebaseAnalyticsServiceImplementor", firebase},
        {"Modules.Amplitude.AmplitudeAnalyticsServiceImplementor", AmplitudeSamplingAbTestData()},
    };
}

void CustomModulesSamplingABTestData::Describe(engine::TypeBuilder<CustomModulesSamplingABTestData>& type) {
    // An object made through this constructor starts with the table set above.
    type.Name("CustomModulesSamplingABTestData").Base<ModulesSamplingAbTestData>().Constructor<>();
}

// Adds only the game's two types; the bases that their descriptions name aren't added here.
void RegisterGameAnalyticsTypes(engine::TypeRegistry& types) {
    types.Add<AmplitudeSamplingAbTestData>();
    types.Add<CustomModulesSamplingABTestData>();
}

}  // namespace game
