#include "game/progression/map/map_systems.h"

#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/ecs/systems.h"
#include "engine/scene/node.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/views/ui_systems.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/map_context_extension.h"
#include "game/model/ui.h"
#include "game/progression/map/chapter_view_updater.h"
#include "game/progression/map/map_feature_parts.h"
#include "game/progression/map/map_service.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/position_provider.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using State = ScaleStateComponent::State;

namespace {

constexpr const char* kChapterPath = "GUI/Screens/Map/Chapter/GUI_Screens_Map_Chapter_";
constexpr const char* kChampionPath = "GUI/Screens/Map/Chapter/GUI_Screens_Map_Chapter_champion_";
constexpr const char* kGeographicAreaPath = "Map/Map_geographic_area";

void ReplaceScaleState(MapEntity& chapter, State state) {
    if (chapter.hasScaleState()) {
        chapter.ReplaceScaleState(state);
    } else {
        chapter.AddScaleState(state);
    }
}

// The map's area: the land, and the canvas that the chapters and markers are placed on. Its view is made at once, so
// that the chapters made next find where to stand.
class MapGeographicAreaInitializeSystem final : public engine::ecs::System {
public:
    MapGeographicAreaInitializeSystem(Contexts& contexts, IViewService& views, engine::Handle<engine::Node> uiRoot)
        : map_(*contexts.map), ui_(*contexts.ui), views_(views), uiRoot_(std::move(uiRoot)) {}

    void Initialize() override {
        map_.isGeographicArea(true);
        MapEntity& area = *map_.geographicAreaEntity();
        area.AddSize(MapData::MapSize());
        area.AddAsset(kGeographicAreaPath);
        area.AddParent(uiRoot_, false);
        views_.CreateView(map_, area);
        PutUnderTheScreen(area);
        area.AddPosition(area.hasView() && area.view().value ? area.view().value->GetPosition() : engine::Vec3{});
    }

private:
    // The map lies under the map screen (and so under every popup), above what the interface shows behind screens.
    void PutUnderTheScreen(MapEntity& area) {
        const UiEntity* screen = ui_.screenEntity();
        if (!area.hasView() || !area.view().value || !screen || !screen->hasView() || !screen->view().value) return;
        area.view().value->SetSiblingIndex(screen->view().value->transform().siblingIndex());
    }

    MapContext& map_;
    UiContext& ui_;
    IViewService& views_;
    engine::Handle<engine::Node> uiRoot_;
};

// One entity per chapter, and the champion chapter after the last: won, open or locked as the player stands. The
// current chapter opens at once, unless a new one is to be revealed, or the newcomer's lesson on the map is still to
// lead the way to it from the chapters (the first opening of the map in a run, until that lesson is over), so that a
// player who comes back after a restart finds the map as they left it.
class ChaptersInitializeSystem final : public engine::ecs::System {
public:
    ChaptersInitializeSystem(Contexts& contexts, MapService& mapService, TutorialService& tutorial)
        : map_(*contexts.map),
          mapService_(mapService),
          tutorial_(tutorial),
          launched_(contexts.map->GetGroup(MapMatcher::Launched())) {}

    void Initialize() override {
        const int actual = mapService_.ActualChapterNumber();
        const int highest = mapService_.DataStorage().GetMaxChapterNumber();
        const int champion = mapService_.ActualChapterChampionNumber();
        const bool launched = launched_.count() > 0 || tutorial_.GetTutorialStorage(TutorialType::Map).IsComplete();
        const bool noReveal = actual == mapService_.ChapterNumber();
        for (int k = 1; k <= highest; ++k) {
            const ChapterData* data = mapService_.DataStorage().LoadChapterData(k);
            if (!data) continue;
            MapEntity& chapter = map_.CreateEntity();
            chapter.AddChapter(data);
            chapter.AddInteger(k);
            chapter.isFinished(k < actual || mapService_.IsAllRacesInChapterFinished(k));
            chapter.isUnavailable(k > actual);
            if (launched && noReveal) chapter.isSelected(!chapter.isFinished() && !chapter.isUnavailable());
            if (k == highest) CreateChampion(champion, highest, actual, chapter.isFinished(), launched);
        }
    }

private:
    void CreateChampion(int champion, int highest, int actual, bool lastFinished, bool launched) {
        const ChapterData* data = mapService_.DataStorage().LoadChapterChampionData();
        if (!data) return;
        MapEntity& chapter = map_.CreateEntity();
        chapter.isChampion(true);
        chapter.AddChapter(data);
        chapter.AddInteger(champion != 0 ? champion : 1);
        chapter.isUnavailable(actual < highest || !lastFinished);
        chapter.isSelected(launched && champion == mapService_.ChapterChampionNumber() && !chapter.isUnavailable());
    }

    MapContext& map_;
    MapService& mapService_;
    TutorialService& tutorial_;
    engine::ecs::Group<MapEntity>& launched_;
};

// A chapter's view follows its state, except while its reveal runs: the reveal rebuilds it in its own steps.
class ChaptersAssetSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    ChaptersAssetSystem(Contexts& contexts, IViewService& views, const MapService& mapService)
        : ReactiveSystem(
              contexts.map->CreateCollector({MapMatcher::Chapter().Added(), MapMatcher::Finished().AddedOrRemoved(),
                                             MapMatcher::Unavailable().AddedOrRemoved()})),
          updater_(*contexts.map, views, mapService) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.hasChapter() && !entity.hasScaleState(); }
    void Execute(std::span<const Ref<MapEntity>> chapters) override {
        for (const Ref<MapEntity>& chapter : chapters) updater_.UpdateView(*chapter);
    }

private:
    ChapterViewUpdater updater_;
};

// Opening a chapter puts a marker on the map for each of its race groups, showing the group's current race.
class ChapterSelectSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    ChapterSelectSystem(Contexts& contexts, const MapService& mapService)
        : ReactiveSystem(
              contexts.map->CreateCollector({Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected()}).Added()})),
          map_(*contexts.map),
          mapService_(mapService) {}

protected:
    bool Filter(MapEntity& entity) override {
        return entity.hasChapter() && entity.isSelected() && entity.hasInteger();
    }
    void Execute(std::span<const Ref<MapEntity>> chapters) override {
        const MapEntity& chapter = *chapters.front();
        const int number = chapter.integer().value;
        const bool champion = chapter.isChampion();
        const RaceDataStorage& storage = mapService_.DataStorage();
        const std::vector<const RaceGroupData*> groups =
            champion ? storage.LoadChampionRaceGroupDatas(number) : storage.LoadRaceGroupDatas(number);
        int index = 0;
        MapEntity* firstToWin = nullptr;
        for (const RaceGroupData* group : groups) {
            const RaceData* race = group ? group->RaceData(mapService_.FinishStorage()) : nullptr;
            if (!race) continue;
            MapEntity& marker = map_.CreateEntity();
            marker.isMarker(true);
            marker.isChampion(champion);
            marker.AddQuantity(group->NumberRacesCompletedNow(mapService_.FinishStorage()), group->GroupRaceCount());
            marker.AddMarkerActive(index++);
            marker.AddRaceData(race);
            marker.isFinished(mapService_.FinishStorage().IsRaceFinished(*race));
            marker.isUnavailable(!mapService_.Availability().IsAvailable(*race, number, champion));
            race->ConfigureMarker(marker);
            if (!firstToWin && !marker.isFinished() && !marker.isUnavailable()) firstToWin = &marker;
        }
        // The races still to be won take turns to bounce, the first of them first.
        if (firstToWin && Data::Map()) firstToWin->AddMarkerIdle(Data::Map()->IdleScaleDelay());
    }

private:
    MapContext& map_;
    const MapService& mapService_;
};

// Closing a chapter sends its markers off, one after another; a marker already leaving keeps its way out.
class ChapterUnselectSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    explicit ChapterUnselectSystem(Contexts& contexts)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Selected().Removed()})),
          markers_(contexts.map->GetGroup(MapMatcher::Marker())) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.hasChapter() && !entity.isSelected(); }
    void Execute(std::span<const Ref<MapEntity>>) override {
        int index = 0;
        for (const Ref<MapEntity>& marker : markers_.GetEntities(buffer_)) {
            if (!marker->hasMarkerInactive()) marker->AddMarkerInactive(index++);
        }
    }

private:
    engine::ecs::Group<MapEntity>& markers_;
    std::vector<Ref<MapEntity>> buffer_;
};

// When the player has moved on since the map was last open, the reveal is set up: the chapter left behind and the
// chapter reached (or the champion chapter) get their animations, touches are held until they end, and the progress
// shown moves up. Without anything to reveal, a touch block left from before is lifted.
class MapShowNewChapterSystem final : public engine::ecs::System {
public:
    MapShowNewChapterSystem(Contexts& contexts, IViewService& views, MapService& mapService)
        : ui_(*contexts.ui),
          mapService_(mapService),
          preloader_(views.viewPreloader()),
          updater_(*contexts.map, views, mapService),
          chapters_(contexts.map->GetGroup(
              Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Integer()}).NoneOf({MapMatcher::Champion()}))),
          champions_(contexts.map->GetGroup(
              Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Integer(), MapMatcher::Champion()}))) {}

    void Initialize() override {
        const int highest = mapService_.DataStorage().GetMaxChapterNumber();
        const int actual = mapService_.ActualChapterNumber();
        const int shown = mapService_.ChapterNumber();
        if (actual <= highest && actual != shown) {
            RevealChapter(actual, shown);
            return;
        }
        if (actual > highest && mapService_.ActualChapterChampionNumber() != mapService_.ChapterChampionNumber()) {
            RevealChampion(highest);
            return;
        }
        if (UiEntity* blocker = ui_.blockUserTouchEntity()) blocker->isDestroyed(true);
    }

private:
    // The looks that a reveal turns its chapters into are made ready as it begins, so that each chapter shows its new
    // look the moment it takes it: art seen for the first time would otherwise leave its place on the map empty
    // while it is drawn, for seconds on a busy machine.
    void RevealChapter(int actual, int shown) {
        ui_.isBlockUserTouch(true);
        preloader_.Preload(updater_.ChapterViewPath(shown, /*finished=*/true, /*unavailable=*/false));
        preloader_.Preload(updater_.ChapterViewPath(actual, /*finished=*/false, /*unavailable=*/false));
        for (const Ref<MapEntity>& chapter : chapters_.GetEntities(buffer_)) {
            const int number = chapter->integer().value;
            chapter->isUnavailable(number >= actual);
            if (number == actual) {
                ReplaceScaleState(*chapter, State::None);
            } else {
                chapter->isFinished(number < actual && number != shown);
                if (number == shown) ReplaceScaleState(*chapter, State::Hide);
            }
            updater_.UpdateView(*chapter);
        }
        mapService_.SetChapterNumber(shown + 1);
    }

    void RevealChampion(int highest) {
        ui_.isBlockUserTouch(true);
        preloader_.Preload(updater_.ChapterViewPath(highest, /*finished=*/true, /*unavailable=*/false));
        preloader_.Preload(ChapterViewUpdater::ChampionViewPath(/*unavailable=*/false));
        MapEntity* champion = champions_.GetSingleEntity();
        if (mapService_.ActualChapterChampionNumber() != 0) {
            if (champion) ReplaceScaleState(*champion, State::Bounce);
        } else {
            for (const Ref<MapEntity>& chapter : chapters_.GetEntities(buffer_)) {
                if (chapter->integer().value != highest) continue;
                chapter->isFinished(false);
                chapter->isUnavailable(false);
                ReplaceScaleState(*chapter, State::Hide);
                updater_.UpdateView(*chapter);
            }
            if (champion) {
                champion->isUnavailable(true);
                ReplaceScaleState(*champion, State::None);
            }
        }
        if (champion) updater_.UpdateView(*champion);
        mapService_.SetActualChapterChampionNumber(mapService_.ChapterChampionNumber());
    }

    UiContext& ui_;
    MapService& mapService_;
    IViewPreloader& preloader_;
    ChapterViewUpdater updater_;
    engine::ecs::Group<MapEntity>& chapters_;
    engine::ecs::Group<MapEntity>& champions_;
    std::vector<Ref<MapEntity>> buffer_;
};

// The first opening of the map in a run is remembered, so that later openings go straight to the current chapter.
class MapLaunchedInitializeSystem final : public engine::ecs::System {
public:
    explicit MapLaunchedInitializeSystem(Contexts& contexts)
        : map_(*contexts.map), launched_(contexts.map->GetGroup(MapMatcher::Launched())) {}

    void Initialize() override {
        if (launched_.count() == 0) map_.CreateEntity().isLaunched(true);
    }

private:
    MapContext& map_;
    engine::ecs::Group<MapEntity>& launched_;
};

// Leaving the map takes every entity of one kind with it.
class MapEntitiesTearDownSystem : public engine::ecs::System {
public:
    MapEntitiesTearDownSystem(MapContext& map, const engine::ecs::Matcher& matcher) : group_(map.GetGroup(matcher)) {}

    void TearDown() override {
        for (const Ref<MapEntity>& entity : group_.GetEntities(buffer_)) entity->isDestroyed(true);
    }

private:
    engine::ecs::Group<MapEntity>& group_;
    std::vector<Ref<MapEntity>> buffer_;
};

class MarkersTearDownSystem final : public MapEntitiesTearDownSystem {
public:
    explicit MarkersTearDownSystem(MapContext& map) : MapEntitiesTearDownSystem(map, MapMatcher::Marker()) {}
};

// The champion chapter goes with the others.
class ChaptersTearDownSystem final : public MapEntitiesTearDownSystem {
public:
    explicit ChaptersTearDownSystem(MapContext& map) : MapEntitiesTearDownSystem(map, MapMatcher::Chapter()) {}
};

class MapGeographicAreaTearDownSystem final : public MapEntitiesTearDownSystem {
public:
    explicit MapGeographicAreaTearDownSystem(MapContext& map)
        : MapEntitiesTearDownSystem(map, MapMatcher::GeographicArea()) {}
};

class ChapterNumberInitializeSystem final : public engine::ecs::System {
public:
    ChapterNumberInitializeSystem(Contexts& contexts, MapService& map) : mapContext_(*contexts.map), map_(map) {}

    void Initialize() override { mapContext_.ReplaceChapterNumber(map_.ChapterNumber()); }

private:
    MapContext& mapContext_;
    MapService& map_;
};

}  // namespace

engine::Vec3 MapPointInWorld(engine::ecs::Group<MapEntity>& mapRoot, engine::Vec2 point) {
    const MapEntity* area = mapRoot.GetSingleEntity();
    if (!area || !area->hasBodyPosition() || !area->bodyPosition().value) return {point.x, point.y, 0};
    const engine::Vec4 world = area->bodyPosition().value->GetRoot().localToWorld() * engine::Vec4(point, 0, 1);
    return {world.x, world.y, world.z};
}

ChapterViewUpdater::ChapterViewUpdater(MapContext& map, IViewService& views, const MapService& mapService)
    : mapRoot_(MapContextExtension::GetGeographicAreaGroup(map)), views_(views), mapService_(mapService) {}

// A chapter without its number is taken for one that closes no act.
std::string ChapterViewUpdater::GetChapterViewPath(const MapEntity& chapter) const {
    return ChapterViewPath(chapter.hasInteger() ? chapter.integer().value : 0, chapter.isFinished(),
                           chapter.isUnavailable());
}

std::string ChapterViewUpdater::ChapterViewPath(int number, bool finished, bool unavailable) const {
    std::string path = kChapterPath;
    path += finished ? "finished" : unavailable ? "unavailable" : "active";
    if (mapService_.IsEndChapterInAct(number)) path += "_end";
    return path;
}

std::string ChapterViewUpdater::GetChapterChampionViewPath(const MapEntity& chapter) {
    return ChampionViewPath(chapter.isUnavailable());
}

std::string ChapterViewUpdater::ChampionViewPath(bool unavailable) {
    return std::string(kChampionPath) + (unavailable ? "unavailable" : "active");
}

void ChapterViewUpdater::UpdateView(MapEntity& chapter) {
    std::string path = chapter.isChampion() ? GetChapterChampionViewPath(chapter) : GetChapterViewPath(chapter);
    const MapEntity* area = mapRoot_.GetSingleEntity();
    engine::Handle<engine::Node> root;
    if (area && area->hasBodyPosition() && area->bodyPosition().value) {
        root = area->bodyPosition().value->GetRoot().handle();
    }
    views_.DestroyView(chapter);
    chapter.isAssetLoaded(false);
    if (chapter.hasAsset()) {
        chapter.ReplaceAsset(std::move(path));
    } else {
        chapter.AddAsset(std::move(path));
    }
    if (chapter.hasParent()) {
        chapter.ReplaceParent(root, false);
    } else {
        chapter.AddParent(root, false);
    }
    const engine::Vec3 position = MapPointInWorld(mapRoot_, chapter.chapter().chapterData->worldPosition);
    if (chapter.hasPosition()) {
        chapter.ReplacePosition(position);
    } else {
        chapter.AddPosition(position);
    }
}

MapSystems::MapSystems(Contexts& contexts, Services& services)
    : MapSystems(contexts, RequiredService(services.mapService(), "the map's systems", "map service"),
                 RequiredService(services.viewService(), "the map's systems", "view service"),
                 RequiredService(services.prefsService(), "the map's systems", "prefs service"),
                 RequiredService(services.tutorialService(), "the map's systems", "tutorial service")) {}

MapSystems::MapSystems(Contexts& contexts, MapService& map, IViewService& views, PrefsService& prefs,
                       TutorialService& tutorial)
    : Feature("MapSystems") {
    MapContext& mapContext = *contexts.map;
    Add<MapGeographicAreaInitializeSystem>(contexts, views, GameUiRoots().uiRoot);
    Add<ChaptersInitializeSystem>(contexts, map, tutorial);
    Add<ChaptersAssetSystem>(contexts, views, map);
    Add<ChapterSelectSystem>(contexts, map);
    Add<ChapterUnselectSystem>(contexts);
    Add<MapShowNewChapterSystem>(contexts, views, map);
    Add(MakeMarkersAssetSystem(contexts, views));
    Add(MakeMapSelectedMarkerUnselectSystem(contexts));
    AddSidePanelSystems(*this, contexts, views, prefs);
    Add(MakeScrollMapOnTutorialSystem(contexts, tutorial));
    Add(MakeScrollMapOnMarkerSystem(contexts));
    Add(MakeScrollMapOnResizeSystem(contexts));
    Add(MakeScrollMapOnChapterSystem(contexts));
    Add(MakeUpscaleMapToChapterSystem(contexts));
    Add(MakeScrollMapOnActSystem(contexts));
    Add<MapLaunchedInitializeSystem>(contexts);
    Add<MarkersTearDownSystem>(mapContext);
    Add<ChaptersTearDownSystem>(mapContext);
    Add<MapGeographicAreaTearDownSystem>(mapContext);
}

std::unique_ptr<engine::ecs::System> MakeChapterNumberInitializeSystem(Contexts& contexts, MapService& map) {
    return std::make_unique<ChapterNumberInitializeSystem>(contexts, map);
}

}  // namespace game
