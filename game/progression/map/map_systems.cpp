#include "game/progression/map/map_systems.h"

#include "engine/ecs/systems.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/progression/map/map_service.h"

namespace game {

namespace {

class ChapterNumberInitializeSystem final : public engine::ecs::System {
public:
    ChapterNumberInitializeSystem(Contexts& contexts, MapService& map) : mapContext_(*contexts.map), map_(map) {}

    void Initialize() override { mapContext_.ReplaceChapterNumber(map_.ChapterNumber()); }

private:
    MapContext& mapContext_;
    MapService& map_;
};

}  // namespace

std::unique_ptr<engine::ecs::System> MakeChapterNumberInitializeSystem(Contexts& contexts, MapService& map) {
    return std::make_unique<ChapterNumberInitializeSystem>(contexts, map);
}

}  // namespace game
