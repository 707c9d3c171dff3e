#include "game/data/other/other_data_types.h"

#include "engine/types/type_registry.h"
#include "game/data/other/currency_data.h"
#include "game/data/other/fuel_data.h"
#include "game/data/other/rate_data.h"

namespace game {

void RegisterOtherDataTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyData>();
    types.Add<FuelData>();
    types.Add<RateData>();
}

}  // namespace game
