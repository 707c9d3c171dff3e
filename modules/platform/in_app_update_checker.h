#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/base/tasks.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/runtime/extended_version.h"
#include "modules/platform/module_service.h"
#include "modules/platform/platform_contracts.h"

namespace modules::platform {

// Whether the A/B configuration asks players to update: softly, or by force below a version.
class InAppUpdateAbTestData final : public general::abstraction::IAbTestData {
public:
    bool IsSoftUpdateEnabled = false;
    // The lowest version allowed to run; none means any.
    std::optional<std::string> ForcedUpdateVersion;

    static void Describe(engine::TypeBuilder<InAppUpdateAbTestData>& type);
};

// At start, compares the running version with the one the store page sells and asks the player to update: by force
// (the start waits for ever, since the popup has no other way out) when the A/B data requires a newer version that
// is on sale, or softly, at most once a week, when the A/B data allows it and the store has a newer one. The page is
// asked for as the start begins, while the services before the checker come up, and read in the checker's turn,
// once the A/B answer is in.
class InAppUpdateChecker final : public IInAppUpdateChecker,
                                 public general::initialization_queue::IInitializableService,
                                 public general::initialization_queue::IOutsideRequestService,
                                 public engine::Trackable {
public:
    // The store page's address comes from the application's services table.
    static constexpr std::string_view StorePageService = "storePage";
    static constexpr std::string_view StorePagePath = "/store/apps/details?id=";
    static constexpr std::string_view LastSoftUpdateDateKey = "lastSoftUpdateDate";
    static constexpr std::string_view HeaderText = "Update your app";
    static constexpr std::string_view MessageText = "Please update your app to enjoy latest features!";
    static constexpr std::string_view UpdateButtonText = "Update now";
    static constexpr std::string_view SkipButtonText = "Remind later";
    static constexpr std::string_view VersionPattern = R"(\d{1,3}\.\d{1,3}\.\d{1,3})";
    // The version as the store page writes it: in quotes inside three opening and two closing square brackets.
    static const std::string& VersionSearchPattern();
    static constexpr int SoftUpdateCooldown = 7;
    static constexpr double StorePageTimeoutSeconds = 15;

    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;
    // Asks for the store page that the next check reads.
    void SendOutsideRequest() override;
    void CheckForUpdates(std::function<void(bool)> callback) override;

    bool IsForcedUpdateEnabled() const;
    bool IsSoftUpdateEnabled() const;
    void ShowUpdatePopup();
    void OnSkipButtonClick();
    void OnUpdateButtonClick();

    // The version the store page writes, in quotes inside three opening and two closing square brackets.
    static std::optional<std::string> GetVersion(std::string_view text);
    std::string AppUpdateUrl() const;
    std::string AppInfoUrl() const;

    // For tests and the developer menu: the versions as the last check found them.
    void SetVersions(std::optional<std::string> store, std::optional<std::string> forced,
                     std::optional<std::string> app);
    void UseTestData(std::shared_ptr<InAppUpdateAbTestData> data) { inAppUpdateAbTestData_ = std::move(data); }

    static void Describe(engine::TypeBuilder<InAppUpdateChecker>& type);

private:
    // The version that the store page shows, or none when the page cannot be had or read.
    engine::Task<std::optional<std::string>> RequestStoreVersion();
    void CheckStoreVersion(const engine::Task<std::optional<std::string>>& storeVersion);
    void Decide();

    std::function<void(bool)> callback_;
    engine::Task<std::optional<std::string>> storePage_;  // asked for ahead of the check; none once it is read
    std::shared_ptr<InAppUpdateAbTestData> inAppUpdateAbTestData_;
    std::optional<general::ExtendedVersion> storeVersion_;
    std::optional<general::ExtendedVersion> forcedUpdateVersion_;
    std::optional<general::ExtendedVersion> appVersion_;
    bool isForcedUpdate_ = false;
};

}  // namespace modules::platform
