/*
 * Registers the saved chest record and its two enumerations, which lets ChestsService turn its
 * list into text and back.
 */
#include "game/progression/chests/chests_types.h"

#include "engine/types/type_registry.h"
#include "game/model/enumerations.h"
#include "game/types/chest_serialized.h"

namespace game {

void RegisterChestsTypes(engine::TypeRegistry& types) {
    types.Add<ChestType>();
    types.Add<ChestSerialized::State>();
    types.Add<ChestSerialized>([](engine::TypeBuilder<ChestSerialized>& type) {
        type.Name("ChestSerialized");
        // The saved text names its fields by these strings, as in "[2].chestType", so changing one
        // would cut existing saves off from that field.
        type.Field("idString", &ChestSerialized::idString);
        type.Field("chestType", &ChestSerialized::chestType);
        type.Field("slotIdx", &ChestSerialized::slotIdx);
        type.Field("seconds", &ChestSerialized::seconds);
        type.Field("idChestGiver", &ChestSerialized::idChestGiver);
        type.Field("isChestBoostPopupForced", &ChestSerialized::isChestBoostPopupForced);
        type.Field("state", &ChestSerialized::state);
        type.Field("isTimeValidationRequired", &ChestSerialized::isTimeValidationRequired);
    });
}

}  // namespace game
