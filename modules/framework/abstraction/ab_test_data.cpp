/*
 * Holds the defaults of several A/B test settings and registers their fields by name with the
 * engine's type builder, together with the dotted version type that the popup choice compares. The
 * popup data turns its target text into a Version and weighs it against the current system
 * version. The sampling data builds its default event list and per-module table here, and the
 * header's member initializers call those builders for each new object that is not given other
 * values.
 */
#include "modules/framework/abstraction/ab_test_data.h"

#include <charconv>

#include "engine/types/type_builder.h"

namespace modules::general::abstraction {

// Reads one part per turn up to the next dot and accepts two to four parts. "14.5" gives {14, 5,
// -1, -1}, while "14", "14." and "1.2.3.4.5" give nothing.
std::optional<Version> Version::Parse(std::string_view text) {
    // Build and revision start at -1 so that a part left out stays distinct from a written zero:
    // "14.5" compares below "14.5.0".
    std::int32_t parts[4] = {0, 0, -1, -1};
    std::size_t count = 0;
    while (true) {
        // Checked before the next part is stored, so a fifth part is refused instead of being
        // written past the array.
        if (count == 4) return std::nullopt;
        const auto dot = text.find('.');
        const auto part = text.substr(0, dot);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character it cannot use, so the end check is what
        // refuses "5b". It also accepts a minus sign, hence the test for negative values, and a
        // number too large for 32 bits comes back as an error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        // Without a dot, substr has already taken the whole remainder, so this was the last part.
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return Version{parts[0], parts[1], parts[2], parts[3]};
}

std::string Version::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    // A revision is written only after a build; otherwise it would take the build's place and be
    // read back as one.
    if (build >= 0 && revision >= 0) text += "." + std::to_string(revision);
    return text;
}

// Parsed anew on each call, so a later change of the text takes effect at once. A text such as
// "14" has too few parts and yields the default 14.5.
Version AbTestPopupData::targetVersion() const {
    if (auto version = Version::Parse(AttPopupTargetIosVersion)) return *version;
    // Dereferenced without a check, so the default constant must remain a text that Parse accepts.
    return *Version::Parse(DefaultTargetIosVersion);
}

Version AbTestPopupData::currentIosVersion() {
    // The default is stored, not just returned, which is why this getter is not const. It stays
    // until SetCurrentIosVersion replaces it; 1.0 is below the default target 14.5, so the consent
    // popup is the one chosen until then.
    if (!currentIosVersion_) currentIosVersion_ = Version::Parse(DefaultCurrentIosVersion);
    return *currentIosVersion_;
}

// Returns a fresh list each time, so one object's list can be edited or cleared without touching
// another's.
std::vector<std::string> SamplingAbTestData::DefaultDropEvents() {
    return {"mopub_interstitial_availability_check",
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
            "sessions_count_3",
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
            "max_interstitial_availability_check",
            "max_interstitial_request",
            "max_interstitial_answer",
            "max_video_request",
            "max_video_answer",
            "max_interstitial_show",
            "max_video_show",
            "max_video_availability_check",
            "max_interstitial_click",
            "max_video_click",
            "max_banner_availability_check",
            "max_banner_show",
            "max_banner_click",
            "af_max_video_reward_placement_show",
            "af_max_video_reward",
            "max_interstitial_try_show",
            "max_interstitial_close",
            "max_video_try_show",
            "max_video_close",
            "huawei_interstitial_availability_check",
            "huawei_interstitial_request",
            "huawei_interstitial_answer",
            "huawei_video_request",
            "huawei_video_answer",
            "huawei_interstitial_show",
            "huawei_video_show",
            "huawei_video_availability_check",
            "huawei_interstitial_click",
            "huawei_video_click",
            "huawei_banner_availability_check",
            "huawei_banner_show",
            "huawei_banner_click",
            "af_huawei_video_reward_placement_show",
            "af_huawei_video_reward",
            "huawei_interstitial_close",
            "huawei_video_close"};
}

ModulesSamplingAbTestData::PerModule ModulesSamplingAbTestData::DefaultPerModule() {
    // Starts with the usual 95 percent and full event list, so both are reset: no share to drop
    // and no event that may be dropped.
    SamplingAbTestData keepAll;
    keepAll.SamplingDropPercent = 0;
    keepAll.SamplingDropEvents.clear();
    // The first two entries keep the sampling defaults, and the last uses the emptied settings.
    // The keys are plain text, so renaming a class does not update them.
    return {{"Modules.Adjust.AdjustAnalyticsServiceImplementor", SamplingAbTestData()},
            {"Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor", SamplingAbTestData()},
            {"Modules.Firebase.FirebaseAnalyticsServiceImplementor", keepAll}};
}

void AbTestPopupData::Describe(engine::TypeBuilder<AbTestPopupData>& type) {
    type.Name("Modules.General.Abstraction.AbTestPopupData").Base<IAbTestData>().Constructor<>();
    // The current version is not registered as a field; it is set through SetCurrentIosVersion.
    type.Field("AttPopupTargetIosVersion", &AbTestPopupData::AttPopupTargetIosVersion);
}

void SamplingAbTestData::Describe(engine::TypeBuilder<SamplingAbTestData>& type) {
    type.Name("Modules.General.Abstraction.SamplingAbTestData").Base<IAbTestData>().Constructor<>();
    type.Field("SamplingDropPercent", &SamplingAbTestData::SamplingDropPercent);
    type.Field("SamplingDropEvents", &SamplingAbTestData::SamplingDropEvents);
}

void ModulesSamplingAbTestData::Describe(engine::TypeBuilder<ModulesSamplingAbTestData>& type) {
    // The registered names are string literals, separate from the C++ identifiers, so renaming a
    // member leaves its registered name as it was.
    type.Name("Modules.General.Abstraction.ModulesSamplingAbTestData").Base<IAbTestData>().Constructor<>();
    type.Field("IsSamplingMigrationAllowed", &ModulesSamplingAbTestData::IsSamplingMigrationAllowed);
    type.Field("SamplingTestDataPerModule", &ModulesSamplingAbTestData::SamplingTestDataPerModule);
}

void RemoteAvailabilityAbTestData::Describe(engine::TypeBuilder<RemoteAvailabilityAbTestData>& type) {
    type.Name("Modules.General.Abstraction.RemoteAvailabilityAbTestData").Base<IAbTestData>().Constructor<>();
    // Both switches start as true, so a configuration that writes neither leaves both on.
    type.Field("IsApplicationEnabled", &RemoteAvailabilityAbTestData::IsApplicationEnabled);
    type.Field("IsAppsflyerInitializationEnabled", &RemoteAvailabilityAbTestData::IsAppsflyerInitializationEnabled);
}

}  // namespace modules::general::abstraction
