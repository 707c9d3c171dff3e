#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/map_context_extension.h"
#include "game/model/ui.h"
#include "game/progression/map/chapter_view_updater.h"
#include "game/progression/map/map_feature_parts.h"
#include "game/progression/map/map_scroll_helper.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/position_provider.h"

namespace game {

using engine::ecs::Matcher;
using engine::ecs::Ref;

namespace {

constexpr const char* kMarkerPath = "GUI/Screens/Map/Marker/GUI_Screens_Map_Marker_";

const char* MarkerKind(GameMode mode) {
    switch (mode) {
        case GameMode::Online: return "online";
        case GameMode::Pursuit: return "pursuit";
        case GameMode::Boss: return "boss";
        case GameMode::Duel: return "duel";
        default: return "default";
    }
}

// A marker's view: its race's kind, then whether the race is won or still locked. The online races' marker is one
// view in every state: it is never won, and shows its own lock.
std::string MarkerViewPath(const MapEntity& marker, const RaceData& race) {
    std::string path = std::string(kMarkerPath) + MarkerKind(race.GameMode());
    if (race.GameMode() == GameMode::Online) return path;
    if (marker.isFinished()) return path + "_finished";
    if (marker.isUnavailable()) return path + "_unavailable";
    return path;
}

// A marker's view follows its race's state.
class MarkersAssetSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    MarkersAssetSystem(Contexts& contexts, IViewService& views)
        : ReactiveSystem(
              contexts.map->CreateCollector({MapMatcher::Marker().Added(), MapMatcher::Finished().AddedOrRemoved(),
                                             MapMatcher::Unavailable().AddedOrRemoved()})),
          mapRoot_(MapContextExtension::GetGeographicAreaGroup(*contexts.map)),
          views_(views) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.isMarker() && entity.hasRaceData(); }
    void Execute(std::span<const Ref<MapEntity>> markers) override {
        const MapEntity* area = mapRoot_.GetSingleEntity();
        engine::Handle<engine::Node> root;
        if (area && area->hasBodyPosition() && area->bodyPosition().value) {
            root = area->bodyPosition().value->GetRoot().handle();
        }
        for (const Ref<MapEntity>& marker : markers) {
            const RaceData& race = *marker->raceData().value;
            std::string path = MarkerViewPath(*marker, race);
            views_.DestroyView(*marker);
            marker->isAssetLoaded(false);
            if (marker->hasAsset()) {
                marker->ReplaceAsset(std::move(path));
            } else {
                marker->AddAsset(std::move(path));
            }
            if (marker->hasParent()) {
                marker->ReplaceParent(root, false);
            } else {
                marker->AddParent(root, false);
            }
            const engine::Vec3 position = MapPointInWorld(mapRoot_, race.worldPosition);
            if (marker->hasPosition()) {
                marker->ReplacePosition(position);
            } else {
                marker->AddPosition(position);
            }
        }
    }

private:
    engine::ecs::Group<MapEntity>& mapRoot_;
    IViewService& views_;
};

// One race is chosen at a time: choosing a marker lets go of the one chosen before.
class MapSelectedMarkerUnselectSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    explicit MapSelectedMarkerUnselectSystem(Contexts& contexts)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Selected().Added()})),
          selected_(contexts.map->GetGroup(
              Matcher::AllOf({MapMatcher::Marker(), MapMatcher::RaceData(), MapMatcher::Selected()}))) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.isMarker() && entity.isSelected() && entity.hasRaceData(); }
    void Execute(std::span<const Ref<MapEntity>> markers) override {
        const Ref<MapEntity>& kept = markers.front();
        for (const Ref<MapEntity>& marker : selected_.GetEntities(buffer_)) {
            if (marker != kept) marker->isSelected(false);
        }
    }

private:
    engine::ecs::Group<MapEntity>& selected_;
    std::vector<Ref<MapEntity>> buffer_;
};

// A map move that answers one kind of change of choice.
class MapScrollSystem : public engine::ecs::ReactiveSystem<MapEntity> {
protected:
    MapScrollSystem(Contexts& contexts, std::unique_ptr<engine::ecs::Collector<MapEntity>> collector)
        : ReactiveSystem(std::move(collector)), scroll_(contexts) {}

    void ScrollTo(engine::Vec2 scrollPosition, engine::Vec2 viewportOffset, float scale) {
        scroll_.Scroll({scroll_.FromMapCentre(scrollPosition), viewportOffset, scale});
    }

    MapScrollHelper scroll_;
};

// How far a marker's view reaches around its race's place at rest, in map units: the box of its pictures and words,
// each by the rectangle its layout gives it, moved by its nodes' places up to the marker's (a tween's scale, as of a
// bounce or a press, does not count). None before its view is shown.
std::optional<engine::Rect> LaidOutBox(const MapEntity& marker) {
    if (!marker.hasView() || !marker.view().value) return std::nullopt;
    const engine::Node& root = marker.view().value->gameObject();
    std::optional<engine::Rect> box;
    for (const engine::ui::Graphic* graphic : root.GetScriptsInChildren<engine::ui::Graphic>()) {
        const auto* rect = graphic->node().GetScript<engine::ui::RectTransform>();
        if (!graphic->isActiveAndEnabled() || !rect) continue;
        engine::Vec2 low = rect->rect().min(), high = rect->rect().max();
        for (const engine::Node* node = &graphic->node(); node && node != &root; node = node->parent()) {
            const engine::Vec2 place{node->localPosition().x, node->localPosition().y};
            low += place;
            high += place;
        }
        if (box) {
            low = glm::min(low, box->min());
            high = glm::max(high, box->max());
        }
        box = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }
    return box;
}

// The box of the open chapter's race markers on the map (their scroll points, widened by how far each marker reaches
// around its point), and the zoom at which a share of a room of the screen (in the scroll view's units) holds it:
// markers in one line fit along the other side, and a single marker, or none, keeps the zoom given.
class MarkersFit {
public:
    explicit MarkersFit(Contexts& contexts)
        : markers_(contexts.map->GetGroup(
              Matcher::AllOf({MapMatcher::Marker(), MapMatcher::RaceData()}).NoneOf({MapMatcher::MarkerInactive()}))) {}

    // False without markers; otherwise the box of their scroll points, from the map's lower-left corner.
    bool Measure() {
        return MeasureWith([](const MapEntity&, engine::Vec2 point) { return std::pair{point, point}; });
    }
    // The same, each point widened by what its marker's view covers and `margin` round that; a marker whose view is
    // not shown yet reaches `reachLow` beyond its point below and left, `reachHigh` above and right.
    bool MeasureViews(float margin, engine::Vec2 reachLow, engine::Vec2 reachHigh) {
        return MeasureWith([&](const MapEntity& marker, engine::Vec2 point) {
            const std::optional<engine::Rect> box = LaidOutBox(marker);
            if (!box) return std::pair{point - reachLow, point + reachHigh};
            const engine::Vec2 place = marker.raceData().value->worldPosition;
            return std::pair{place + box->min() - margin, place + box->max() + margin};
        });
    }
    engine::Vec2 low() const { return low_; }
    engine::Vec2 high() const { return high_; }
    engine::Vec2 centre() const { return (low_ + high_) * 0.5f; }

    float Zoom(engine::Vec2 room, float share, float otherwise) const {
        const engine::Vec2 extent = high_ - low_;
        const float byWidth = extent.x > 0 ? room.x / extent.x : 0;
        const float byHeight = extent.y > 0 ? room.y / extent.y : 0;
        if (byWidth > 0 && byHeight > 0) return std::min(byWidth, byHeight) * share;
        if (byWidth > 0 || byHeight > 0) return std::max(byWidth, byHeight) * share;
        return otherwise;
    }

private:
    // `reach` gives the lowest and the highest corner that a marker at its scroll point covers.
    template <class Reach>
    bool MeasureWith(Reach reach) {
        low_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        high_ = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        markers_.ForEach([&](const MapEntity& marker) {
            const auto [low, high] = reach(marker, marker.raceData().value->ScrollPosition());
            low_ = glm::min(low_, low);
            high_ = glm::max(high_, high);
        });
        return markers_.count() > 0;
    }

    engine::ecs::Group<MapEntity>& markers_;
    engine::Vec2 low_{0, 0};
    engine::Vec2 high_{0, 0};
};

// A chosen race is shown with the rest of its chapter in the room that the map screen leaves clear of its controls,
// zoomed in closest where they all fit, so that no pin of the chapter lies under the side panel, the bar or the
// Chapters button: the middle of the chapter's markers comes to the screen's marker point, moved only as far as keeps
// them all in that room. Only the room left of the panel is held on the land: a chapter by the map's right edge would
// otherwise be pushed in under the panel.
class ChosenRaceScroll {
public:
    explicit ChosenRaceScroll(Contexts& contexts)
        : ui_(*contexts.ui),
          panels_(contexts.map->GetGroup(
              Matcher::AllOf({MapMatcher::ViewOverride(), MapMatcher::View()}).NoneOf({MapMatcher::Destroyed()}))),
          scroll_(contexts),
          fit_(contexts) {}

    void Show(const MapEntity& marker) {
        if (!marker.hasRaceData()) return;
        engine::Vec2 offset{0, 0};
        engine::Rect room{0, 0, 1, 1};
        const UiEntity* screen = ui_.screenEntity();
        if (screen && screen->hasBodyPosition() && screen->bodyPosition().value) {
            const IPositionProvider& provider = *screen->bodyPosition().value;
            const engine::Vec3 position = provider.GetPosition();
            offset = {position.x, position.y};
            if (const auto* rooms = dynamic_cast<const IChosenRaceRoomProvider*>(&provider)) {
                room = rooms->GetChosenRaceRoom().value_or(room);
            }
        }
        const float covered = PanelShare(marker);
        const float closest = MapData::OrDefaults().zoomSelectedMarker;
        if (!fit_.MeasureViews(kMargin, kMarkerReachLow, kMarkerReachHigh)) {
            return ScrollTo(marker.raceData().value->ScrollPosition(), offset, closest, covered);
        }
        const engine::Vec2 viewport = scroll_.ViewportSize();
        const engine::Vec2 low = room.min();
        const engine::Vec2 high = glm::max(engine::Vec2{std::min(room.max().x, 1 - covered), room.max().y}, low);
        const float zoom = std::min(fit_.Zoom((high - low) * viewport, 1, closest), closest);
        if (viewport.x <= 0 || viewport.y <= 0) return ScrollTo(fit_.centre(), offset, zoom, covered);
        // Half the markers' box, in screen fractions at that zoom.
        const engine::Vec2 half = glm::min((fit_.high() - fit_.low()) * 0.5f * zoom / viewport, (high - low) * 0.5f);
        const engine::Vec2 point = glm::clamp(engine::Vec2{0.5f, 0.5f} + offset, low + half, high - half);
        ScrollTo(fit_.centre(), point - engine::Vec2{0.5f, 0.5f}, zoom, covered);
    }
    engine::Vec2 ViewportSize() const { return scroll_.ViewportSize(); }

private:
    // How far a marker not yet shown reaches from its scroll point, in map units: down to its foot and the boss's
    // locks under it, left to its count of races won and the word under it, up over its kind's word, right over a
    // boss's horns. A shown marker reaches as far as its view, with room to spare round it.
    static constexpr engine::Vec2 kMarkerReachLow{290, 300};
    static constexpr engine::Vec2 kMarkerReachHigh{130, 140};
    static constexpr float kMargin = 30;

    // The share of the screen's width, at its right edge, that the race's side panel covers: the place that the map
    // screen keeps for it, which the panel fills (a panel made this frame is laid out only with the next, while its
    // place stands laid out with the screen); none without a panel.
    float PanelShare(const MapEntity& marker) const {
        float share = 0;
        panels_.ForEach([&](const MapEntity& panel) {
            if (panel.viewOverride().value.get() != &marker || !panel.view().value) return;
            const engine::Node* place = panel.view().value->gameObject().parent();
            if (const std::optional<engine::Rect> covered = place ? ScreenShare(*place) : std::nullopt) {
                share = std::clamp(1 - covered->x, 0.0f, 1.0f);
            }
        });
        return share;
    }

    void ScrollTo(engine::Vec2 scrollPosition, engine::Vec2 viewportOffset, float scale, float covered) {
        scroll_.Scroll({scroll_.FromMapCentre(scrollPosition), viewportOffset, scale, covered});
    }

    UiContext& ui_;
    engine::ecs::Group<MapEntity>& panels_;
    MapScrollHelper scroll_;
    MarkersFit fit_;
};

class ScrollMapOnMarkerSystem final : public engine::ecs::ReactiveSystem<MapEntity> {
public:
    explicit ScrollMapOnMarkerSystem(Contexts& contexts)
        : ReactiveSystem(contexts.map->CreateCollector({MapMatcher::Selected().Added()})), chosen_(contexts) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.isMarker() && entity.isSelected(); }
    void Execute(std::span<const Ref<MapEntity>> markers) override { chosen_.Show(*markers.front()); }

private:
    ChosenRaceScroll chosen_;
};

// A window resized while a race is chosen shows the race again in the room that the side panel leaves at the new
// shape: the panel keeps its size on the screen, so that at a narrower window it would stand over pins that stood
// clear of it before. An open chapter with no race chosen is shown again as it opens at the new shape: held where a
// wider window kept the map on its land, its pins would stand at the narrower window's edge. Neither leaves a place
// of the player's own: while a chapter is open the map does not drag.
class ScrollMapOnResizeSystem final : public engine::ecs::System {
public:
    explicit ScrollMapOnResizeSystem(Contexts& contexts)
        : selectedMarkers_(MapContextExtension::GetSelectedMarkers(*contexts.map)),
          selectedChapters_(contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected()}))),
          chosen_(contexts),
          scroll_(contexts) {}

    void Initialize() override { shown_ = {0, 0}; }
    void Execute() override {
        const engine::Vec2 size = chosen_.ViewportSize();
        if (size == shown_) return;
        const bool resized = shown_ != engine::Vec2{0, 0} && size != engine::Vec2{0, 0};
        shown_ = size;
        if (!resized) return;
        if (const MapEntity* marker = selectedMarkers_.GetSingleEntity()) {
            chosen_.Show(*marker);
        } else if (selectedChapters_.count() == 1) {
            ShowOpenChapter(scroll_, *selectedChapters_.GetSingleEntity());
        }
    }

private:
    engine::ecs::Group<MapEntity>& selectedMarkers_;
    engine::ecs::Group<MapEntity>& selectedChapters_;
    ChosenRaceScroll chosen_;
    MapScrollHelper scroll_;
    engine::Vec2 shown_{0, 0};
};

class ScrollMapOnChapterSystem final : public MapScrollSystem {
public:
    explicit ScrollMapOnChapterSystem(Contexts& contexts)
        : MapScrollSystem(contexts, contexts.map->CreateCollector({MapMatcher::Selected().Added()})) {}

protected:
    bool Filter(MapEntity& entity) override { return entity.hasChapter() && entity.isSelected(); }
    void Execute(std::span<const Ref<MapEntity>> chapters) override { ShowOpenChapter(scroll_, *chapters.front()); }
};

// Letting go of the last chosen race goes back to the current chapter.
class UpscaleMapToChapterSystem final : public MapScrollSystem {
public:
    explicit UpscaleMapToChapterSystem(Contexts& contexts)
        : MapScrollSystem(contexts, contexts.map->CreateCollector({MapMatcher::Selected().Removed()})),
          selectedMarkers_(MapContextExtension::GetSelectedMarkers(*contexts.map)),
          chapters_(MapContextExtension::GetChapters(*contexts.map)) {}

protected:
    bool Filter(MapEntity& entity) override {
        return entity.isMarker() && !entity.isSelected() && selectedMarkers_.count() == 0;
    }
    void Execute(std::span<const Ref<MapEntity>>) override {
        for (const Ref<MapEntity>& chapter : chapters_.GetEntities(buffer_)) {
            if (chapter->isFinished() || chapter->isUnavailable()) continue;
            ShowOpenChapter(scroll_, *chapter);
            return;
        }
    }

private:
    engine::ecs::Group<MapEntity>& selectedMarkers_;
    engine::ecs::Group<MapEntity>& chapters_;
    std::vector<Ref<MapEntity>> buffer_;
};

// The overview of chapters centres the current chapter: when the map opens on it and when its chapter closes.
class ScrollMapOnActSystem final : public MapScrollSystem {
public:
    explicit ScrollMapOnActSystem(Contexts& contexts)
        : MapScrollSystem(contexts, contexts.map->CreateCollector(
                                        {MapMatcher::Selected().Removed(), MapMatcher::Chapter().Added()})) {}

protected:
    bool Filter(MapEntity& entity) override {
        return entity.hasChapter() && !entity.isSelected() && !entity.isFinished() && !entity.isUnavailable();
    }
    void Execute(std::span<const Ref<MapEntity>> chapters) override {
        ScrollTo(chapters.front()->chapter().chapterData->ScrollPosition(), {0, 0}, MapData::OrDefaults().zoomChapters);
    }
};

// At the map tutorial's start the map fits every marker of the chapter into the part of the screen that the
// tutorial's speech leaves free: right of and below the point that the map screen marks for it.
class ScrollMapOnTutorialSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ScrollMapOnTutorialSystem(Contexts& contexts, TutorialService& tutorial)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::Tutorial().Added()})),
          ui_(*contexts.ui),
          tutorial_(tutorial),
          scroll_(contexts),
          fit_(contexts) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasTutorial() && scroll_.GetMapScrollRect() && !tutorial_.IsFirstStepComplete();
    }
    void Execute(std::span<const Ref<GameEntity>>) override {
        if (!fit_.Measure()) return;
        engine::Vec2 corner{0, 1};
        const UiEntity* screen = ui_.screenEntity();
        if (screen && screen->hasBodyPosition() && screen->bodyPosition().value) {
            corner = ScreenFraction(screen->bodyPosition().value->GetRoot());
        }
        const engine::Vec2 room = engine::Vec2{1 - corner.x, corner.y} * scroll_.ViewportSize();
        // The markers' points fill four fifths of the free part, which leaves room for the pins around them.
        scroll_.Scroll({scroll_.FromMapCentre({fit_.low().x, fit_.high().y}),
                        {corner.x - 0.5f, corner.y - 0.5f},
                        fit_.Zoom(room, 0.8f, MapData::OrDefaults().zoomMarkers * 0.8f)});
    }

private:
    UiContext& ui_;
    TutorialService& tutorial_;
    MapScrollHelper scroll_;
    MarkersFit fit_;
};

}  // namespace

std::unique_ptr<engine::ecs::System> MakeMarkersAssetSystem(Contexts& contexts, IViewService& views) {
    return std::make_unique<MarkersAssetSystem>(contexts, views);
}
std::unique_ptr<engine::ecs::System> MakeMapSelectedMarkerUnselectSystem(Contexts& contexts) {
    return std::make_unique<MapSelectedMarkerUnselectSystem>(contexts);
}
std::unique_ptr<engine::ecs::System> MakeScrollMapOnTutorialSystem(Contexts& contexts, TutorialService& tutorial) {
    return std::make_unique<ScrollMapOnTutorialSystem>(contexts, tutorial);
}
std::unique_ptr<engine::ecs::System> MakeScrollMapOnMarkerSystem(Contexts& contexts) {
    return std::make_unique<ScrollMapOnMarkerSystem>(contexts);
}
std::unique_ptr<engine::ecs::System> MakeScrollMapOnResizeSystem(Contexts& contexts) {
    return std::make_unique<ScrollMapOnResizeSystem>(contexts);
}
std::unique_ptr<engine::ecs::System> MakeScrollMapOnChapterSystem(Contexts& contexts) {
    return std::make_unique<ScrollMapOnChapterSystem>(contexts);
}
std::unique_ptr<engine::ecs::System> MakeUpscaleMapToChapterSystem(Contexts& contexts) {
    return std::make_unique<UpscaleMapToChapterSystem>(contexts);
}
std::unique_ptr<engine::ecs::System> MakeScrollMapOnActSystem(Contexts& contexts) {
    return std::make_unique<ScrollMapOnActSystem>(contexts);
}

}  // namespace game
