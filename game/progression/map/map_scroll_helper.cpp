/*
 * Moves and zooms the map's scroll view towards a requested point, and works out where a node
 * stands as fractions of the screen. Scroll stops the move under way, then runs two tweens of
 * equal length, one on the scroll position and one on the viewport's scale. Each step of the first
 * asks NormalizedPositionOf for the target, which HeldOnMap keeps on the land. Points are counted
 * from the map's centre, so callers holding a point from the lower-left corner pass it through
 * FromMapCentre first.
 */
#include "game/progression/map/map_scroll_helper.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/utilities/game_tweens.h"
#include "game/core/views/view.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/map_context_extension.h"
#include "game/model/ui.h"

namespace game {

using engine::ecs::Matcher;

// The helper holds only references to the interface context and to live groups, so a copy is cheap
// and reads current counts; these must outlive a running move.
MapScrollHelper::MapScrollHelper(Contexts& contexts)
    : ui_(*contexts.ui),
      mapRoot_(MapContextExtension::GetGeographicAreaGroup(*contexts.map)),
      selectedChapters_(contexts.map->GetGroup(Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Selected()}))),
      revealingChapters_(contexts.map->GetGroup(
          Matcher::AllOf({MapMatcher::Chapter(), MapMatcher::Integer(), MapMatcher::ScaleState()}))) {}

MapEntity* MapScrollHelper::MapRoot() const { return mapRoot_.GetSingleEntity(); }

engine::Vec2 MapScrollHelper::MapSize() const {
    const MapEntity* root = MapRoot();
    return root ? root->size().value : engine::Vec2{0, 0};
}

engine::ui::ScrollRect* MapScrollHelper::GetMapScrollRect() const {
    const MapEntity* root = MapRoot();
    if (!root || !root->view().value) return nullptr;
    return root->view().value->gameObject().GetScript<engine::ui::ScrollRect>();
}

engine::Vec2 MapScrollHelper::ViewportSize() const {
    const engine::ui::ScrollRect* scroll = GetMapScrollRect();
    const engine::ui::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    return viewport ? viewport->size() : engine::Vec2{0, 0};
}

// On a map 4000 wide, 3000 from the corner becomes 1000 from the centre.
engine::Vec2 MapScrollHelper::FromMapCentre(engine::Vec2 fromCorner) const { return fromCorner - MapSize() * 0.5f; }

// The reverse of the last step of NormalizedPositionOf: with a map 4000 wide, a viewport of 1000
// and a position of 0.75, the result is 750.
engine::Vec2 MapScrollHelper::GetShowingLocalPosition() const {
    const engine::ui::ScrollRect* scroll = GetMapScrollRect();
    if (!scroll) return {0, 0};
    return (MapSize() - ViewportSize()) * (scroll->normalizedPosition() - engine::Vec2{0.5f, 0.5f});
}

void MapScrollHelper::Scroll(const MapScrollAction& action) {
    if (selectedChapters_.count() > 0) ui_.isBlockUserTouch(true);
    engine::ui::ScrollRect* scroll = GetMapScrollRect();
    MapEntity* root = MapRoot();
    if (!scroll || !root) return;
    // The flag stays down during the move and is raised in OnComplete.
    if (root->isMapScrolled()) root->isMapScrolled(false);

    engine::TweenRunner& tweens = GameTweens::Get();
    // Two moves must not write the position together; the scroll view is the key that SetTarget
    // gives the tween below.
    tweens.Kill(scroll);
    scroll->StopMovement();
    engine::Handle<engine::ui::ScrollRect> scrolled(scroll);
    engine::ecs::Ref<MapEntity> rootRef(root);
    UiContext* ui = &ui_;
    engine::ecs::Group<MapEntity>* revealing = &revealingChapters_;
    // The target is worked out on each step from the sizes of that moment: a map just opened has not been laid out
    // in its first frame, and the window may change meanwhile.
    auto start = std::make_shared<std::optional<engine::Vec2>>();
    // The step may run after the caller's helper is gone, so it keeps its own copy.
    const MapScrollHelper helper = *this;
    tweens
        .Virtual(*scroll, 0, 1, ScrollTweenTime,
                 [scrolled, start, helper, action](float progress) {
                     if (!scrolled) return;
                     if (!*start) *start = scrolled->normalizedPosition();
                     const engine::Vec2 target = helper.NormalizedPositionOf(action);
                     scrolled->SetNormalizedPosition(**start + (target - **start) * progress);
                 })
        .SetTarget(scroll)
        .OnComplete([rootRef, ui, revealing] {
            if (rootRef->entityEnabled() && !rootRef->isMapScrolled()) rootRef->isMapScrolled(true);
            // Touch stays blocked while a chapter of the revealing group remains, even though the
            // move has ended.
            if (ui->isBlockUserTouch() && revealing->count() == 0) ui->blockUserTouchEntity()->isDestroyed(true);
        });

    engine::ui::RectTransform* viewport = scroll->viewport();
    if (!viewport) return;
    // The zoom tween is keyed by the viewport's node, as TweenUniformScale sets it, so killing the
    // scroll view's tweens does not reach it.
    tweens.Kill(&viewport->node());
    TweenUniformScale(tweens, viewport->node(), action.Scale, ScrollTweenTime);
}

// The canvas is the screen: a fraction of it is that share of the viewport's extent, seen at the zoom to come.
engine::Vec2 MapScrollHelper::NormalizedPositionOf(const MapScrollAction& action) const {
    const engine::Vec2 viewportSize = ViewportSize();
    engine::Vec2 target = action.LocalPosition;
    if (action.ViewportOffset != engine::Vec2{0, 0} && action.Scale != 0) {
        // Shifting the view's centre left moves the point right: an offset of 0.25 on a viewport
        // of 1000 at scale 2 takes off 125 map units, which show as 250 on the screen.
        target -= action.ViewportOffset * viewportSize / action.Scale;
    }
    // A target near the map's edge on a wide screen would otherwise show the sea beyond the land.
    const engine::Vec2 mapSize = MapSize();
    if (action.Scale > 0) {
        const engine::Vec2 shown = viewportSize / action.Scale;
        const engine::Vec2 covered{std::clamp(action.CoveredRight, 0.0f, 1.0f) * shown.x, 0};
        // Only the uncovered part is held on the land. With a map 4000 wide, 500 shown and 100
        // covered, a target of 2000 becomes 1950, is held at 1800 and ends at 1850, so the covered
        // strip lies past the map's edge.
        target = HeldOnMap(target - covered * 0.5f, mapSize, shown - covered) + covered * 0.5f;
    }
    // The span uses the viewport unzoomed, so at a scale above 1 the result may leave 0 to 1: 1850
    // over a span of 3000 gives about 1.12. Clamping it would stop short of the edge.
    const engine::Vec2 span = mapSize - viewportSize;
    engine::Vec2 normalized{0.5f, 0.5f};
    if (span.x != 0) normalized.x = target.x / span.x + 0.5f;
    if (span.y != 0) normalized.y = target.y / span.y + 0.5f;
    return normalized;
}

void ShowOpenChapter(MapScrollHelper& scroll, const MapEntity& chapter) {
    scroll.Scroll({scroll.FromMapCentre(chapter.chapter().chapterData->ScrollPosition()),
                   {0, 0},
                   MapData::OrDefaults().zoomMarkers});
}

engine::Vec2 HeldOnMap(engine::Vec2 point, engine::Vec2 mapSize, engine::Vec2 shown) {
    // Where more is shown than the map holds, the reach is zero and the point goes to the centre
    // on that axis.
    const engine::Vec2 reach = glm::max(mapSize - shown, engine::Vec2{0, 0}) * 0.5f;
    return glm::clamp(point, -reach, reach);
}

std::optional<engine::Rect> ScreenShare(const engine::Node& node) {
    const auto* rect = node.GetScript<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    // The canvas is the topmost rectangle above the node.
    const engine::ui::RectTransform* canvas = rect;
    // The walk goes on to the root, as the last rectangle found is the topmost.
    for (const engine::Node* above = node.parent(); above; above = above->parent()) {
        if (const auto* aboveRect = above->GetScript<engine::ui::RectTransform>()) canvas = aboveRect;
    }
    const engine::Vec2 size = canvas->size();
    // A canvas not yet laid out has no size to divide by.
    if (size.x == 0 || size.y == 0) return std::nullopt;
    const engine::Rect covered = rect->canvasRect();
    return engine::Rect{covered.x / size.x, covered.y / size.y, covered.width / size.x, covered.height / size.y};
}

engine::Vec2 ScreenFraction(const engine::Node& node) {
    const std::optional<engine::Rect> share = ScreenShare(node);
    return share ? share->center() : engine::Vec2{0.5f, 0.5f};
}

engine::TweenHandle TweenUniformScale(engine::TweenRunner& tweens, engine::Node& node, float scale, float duration) {
    engine::Handle<engine::Node> target = node.handle();
    return tweens
        .To<engine::Vec3>(
            node,
            [target] {
                return target ? target->localScale() : engine::Vec3{1, 1, 1};
            },
            [target](engine::Vec3 value) {
                // The node may be destroyed during the tween; the handle then tests false and
                // nothing is written.
                if (target) target->SetLocalScale(value);
            },
            engine::Vec3{scale, scale, scale}, duration)
        .SetTarget(&node);
}

}  // namespace game
