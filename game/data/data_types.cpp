#include "game/data/data_types.h"

#include "engine/resources/content_requests.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/integer_dynamic_data.h"

namespace game {

void RegisterDataTypes(engine::TypeRegistry& types) {
    types.Add<Data>();
    types.Add<IntegerDynamicData::Type>();
    types.Add<IntegerDynamicData::Info>();
    types.Add<IntegerDynamicData>();
    Data::RequestSubAsset<IntegerDynamicData>("integerDynamic", &Data::integerDynamic);
    engine::ContentRequests::Essential("Data", engine::TypeOf<Data>(), "the configuration root");
    // Readers of the tuning use what its properties give without testing it.
    engine::ContentRequests::EssentialFolder("Data");
}

}  // namespace game
