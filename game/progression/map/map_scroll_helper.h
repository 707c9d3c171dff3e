#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {
class Node;
class TweenHandle;
class TweenRunner;
}  // namespace engine
namespace engine::ecs {
template <class E>
class Group;
}
namespace engine::ui {
class ScrollRect;
}

namespace game {

class Contexts;
class MapEntity;
class UiContext;

// One automatic move of the map: the point of the map to bring under a point of the screen, and the zoom to reach.
struct MapScrollAction {
    // The map's point, in map units from the map's centre.
    engine::Vec2 LocalPosition{0, 0};
    // Where that point should end, as an offset from the screen's centre in screen fractions (the screen spans 1 × 1).
    engine::Vec2 ViewportOffset{0, 0};
    float Scale = 1;
    // The share of the screen's width, at its right edge, that a side panel covers: there the map may reach past the
    // land's edge, and the sea behind the panel shows round it.
    float CoveredRight = 0;
};

// Moves and zooms the map to a point in half a second. While it moves the map is not at rest (its area loses
// `MapScrolled`), and a move over an open chapter blocks touches until it ends, unless a chapter's reveal still runs.
class MapScrollHelper {
public:
    static constexpr float ScrollTweenTime = 0.5f;

    explicit MapScrollHelper(Contexts& contexts);

    // A new move replaces the running one.
    void Scroll(const MapScrollAction& action);
    // The map's scroll view; null while the map is not shown.
    engine::ui::ScrollRect* GetMapScrollRect() const;
    // The map point now at the screen's centre, in map units from the map's centre.
    engine::Vec2 GetShowingLocalPosition() const;
    // The extent of the scroll view's viewport (the screen) in its own units.
    engine::Vec2 ViewportSize() const;
    // The scroll view's normalised position that brings the action's point under its place on the screen, or as
    // near as the map allows: the screen at the action's zoom, but for the part a side panel covers, never reaches
    // past the map's edges.
    engine::Vec2 NormalizedPositionOf(const MapScrollAction& action) const;
    // A point written in the content's way, from the map's lower-left corner, measured from its centre instead.
    engine::Vec2 FromMapCentre(engine::Vec2 fromCorner) const;

private:
    MapEntity* MapRoot() const;
    engine::Vec2 MapSize() const;

    UiContext& ui_;
    engine::ecs::Group<MapEntity>& mapRoot_;
    engine::ecs::Group<MapEntity>& selectedChapters_;
    engine::ecs::Group<MapEntity>& revealingChapters_;
};

// What a screen leaves clear for the map to show a chosen race's chapter in: the rectangle between its own controls
// (its bar, its buttons, the place of a race's side panel), in fractions of the canvas from its lower-left corner; none
// before the screen is laid out.
class IChosenRaceRoomProvider {
public:
    virtual ~IChosenRaceRoomProvider() = default;
    virtual std::optional<engine::Rect> GetChosenRaceRoom() const = 0;
};

// Zooms in on a chapter as it opens, so that its markers fill the screen.
void ShowOpenChapter(MapScrollHelper& scroll, const MapEntity& chapter);

// The map point nearest to `point` (both in map units from the map's centre) that a screen showing `shown` map units
// around it leaves wholly on the map: the screen never reaches past the map's edges into the sea beyond the land.
engine::Vec2 HeldOnMap(engine::Vec2 point, engine::Vec2 mapSize, engine::Vec2 shown);

// The rectangle that an interface node covers on the screen, in fractions of the canvas from its lower-left corner;
// none for a node without a rectangle or on a canvas not laid out yet.
std::optional<engine::Rect> ScreenShare(const engine::Node& node);
// Where an interface node's middle stands on the screen, in fractions of the canvas from its lower-left corner; the
// screen's middle where the node covers no rectangle.
engine::Vec2 ScreenFraction(const engine::Node& node);

// Tweens a node's uniform scale; the tween is the node's, so that killing the node's tweens stops it.
engine::TweenHandle TweenUniformScale(engine::TweenRunner& tweens, engine::Node& node, float scale, float duration);

}  // namespace game
