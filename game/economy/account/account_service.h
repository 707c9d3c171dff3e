#pragma once

#include <optional>
#include <string>

#include "engine/base/random.h"
#include "game/core/service.h"

namespace game {

class PrefsService;

// The player's profile name, which labels the player's car in races once the player has chosen it.
class IAccountService {
public:
    virtual ~IAccountService() = default;
    // The stored name; none while nothing is stored.
    virtual std::optional<std::string> Name() const = 0;
    // Stores the name and marks it chosen.
    virtual void SetName(const std::string& name) = 0;
    virtual bool IsNameVerified() const = 0;
};

// Keeps the profile name in the settings: a new player gets a generated "Player_" name, which counts as chosen once
// the player has set a name, even the same one.
class AccountServiceImpl final : public Service, public IAccountService {
public:
    static constexpr const char* PlayerProfileName = "player_profile_name";
    static constexpr const char* PlayerProfileNameVerified = "player_profile_name_verified";

    AccountServiceImpl(Contexts& contexts, PrefsService& prefs, engine::Random& random);

    std::optional<std::string> Name() const override;
    void SetName(const std::string& name) override;
    bool IsNameVerified() const override;

private:
    PrefsService& prefs_;
    engine::Random& random_;
};

// Opens the popup in which the player chooses a name, over the interface, blurring what lies behind it.
void ShowChangeNamePopup(Contexts& contexts);

}  // namespace game
