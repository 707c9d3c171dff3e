#include "game/economy/account/account_service.h"

#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/data.h"
#include "game/data/names/number_postfix_names_data.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

AccountServiceImpl::AccountServiceImpl(Contexts& contexts, PrefsService& prefs, engine::Random& random)
    : Service(contexts), prefs_(prefs), random_(random) {}

// The generated name is stored when it is first asked for, so that a service made where no names are loaded (a test
// of other things) reads no content.
std::optional<std::string> AccountServiceImpl::Name() const {
    if (!prefs_.HasKey(PlayerProfileName)) {
        if (const NumberPostfixNamesData* names = Data::PlayerAccountNameData()) {
            prefs_.SetString(PlayerProfileName, names->GeneratePlayerName(random_));
        }
    }
    return prefs_.GetString(PlayerProfileName, std::nullopt);
}

void AccountServiceImpl::SetName(const std::string& name) {
    prefs_.SetString(PlayerProfileName, name);
    prefs_.SetBool(PlayerProfileNameVerified, true);
}

bool AccountServiceImpl::IsNameVerified() const {
    return ReadSavedFlag(prefs_, PlayerProfileNameVerified, false, "Account");
}

void ShowChangeNamePopup(Contexts& contexts) { CreatePopup(contexts, PopupType::ChangeName).isPoolView(true); }

}  // namespace game
