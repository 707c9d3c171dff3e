#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/framework/abstraction/contracts_ab_testing.h"

namespace modules::general::abstraction {

// A dotted numeric version ("14.5", "1.2.3.4"). Versions compare part by part, a missing part counting below 0.
struct Version {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = -1;
    std::int32_t revision = -1;

    static std::optional<Version> Parse(std::string_view text);
    std::string ToString() const;
    friend auto operator<=>(const Version&, const Version&) = default;
};

// Decides between the tracking popup and the consent popup by the device's system version.
class AbTestPopupData : public IAbTestData {
public:
    static constexpr std::string_view DefaultTargetIosVersion = "14.5";
    static constexpr std::string_view DefaultCurrentIosVersion = "1.0";

    // Written by the A/B configuration as text; a text that is not a version leaves the default target.
    std::string AttPopupTargetIosVersion = std::string(DefaultTargetIosVersion);

    // Becomes the default on first read when none was set.
    Version currentIosVersion();
    void SetCurrentIosVersion(Version version) { currentIosVersion_ = version; }
    bool isShowAttPopup() { return currentIosVersion() >= targetVersion(); }
    bool isShowGdprPopup() { return currentIosVersion() < targetVersion(); }

    static void Describe(engine::TypeBuilder<AbTestPopupData>& type);

private:
    Version targetVersion() const;

    std::optional<Version> currentIosVersion_;
};

// How one analytics back end samples: the share of dropped events, and which events may be dropped.
struct SamplingAbTestData : IAbTestData {
    std::int32_t SamplingDropPercent = 95;
    std::vector<std::string> SamplingDropEvents = DefaultDropEvents();

    static std::vector<std::string> DefaultDropEvents();
    static void Describe(engine::TypeBuilder<SamplingAbTestData>& type);
};

// The sampling of each analytics back end, by the back end's class name. The table keeps the order it is written in,
// since back ends are decided in that order and a migration redraws only the first one it finds.
struct ModulesSamplingAbTestData : IAbTestData {
    using PerModule = std::vector<std::pair<std::string, SamplingAbTestData>>;

    bool IsSamplingMigrationAllowed = false;
    PerModule SamplingTestDataPerModule = DefaultPerModule();

    static PerModule DefaultPerModule();
    static void Describe(engine::TypeBuilder<ModulesSamplingAbTestData>& type);
};

// Switches that let the A/B configuration turn the application or an attribution back end off.
struct RemoteAvailabilityAbTestData : IAbTestData {
    bool IsApplicationEnabled = true;
    bool IsAppsflyerInitializationEnabled = true;

    static void Describe(engine::TypeBuilder<RemoteAvailabilityAbTestData>& type);
};

}  // namespace modules::general::abstraction
