#include "game/progression/map/map_scroll_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/scoped_install.h"
#include "engine/ecs/systems.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/utilities/game_tweens.h"
#include "game/core/views/view_decorator.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/ui.h"
#include "game/progression/map/map_feature_parts.h"
#include "game/types/position_provider.h"
#include "game/types/screen_type.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

// A window's shape in pixels.
struct WindowShape {
    std::string name;
    int width;
    int height;
};

// The map's area as its template lays it out (the whole screen is the scroll view's viewport, the 7800 × 4200 land is
// its content, laid from its lower-left corner) on windows of the three shapes the game is played at.
class MapScrollHelperTest : public engine::ui::UiTest, public testing::WithParamInterface<WindowShape> {
protected:
    MapScrollHelperTest() {
        Resize(GetParam().width, GetParam().height);
        engine::Node& area = Box(root, "Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
        engine::ui::RectTransform& viewport = Box(area, "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        land_ = &Box(viewport.node(), "Land", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, kMapSize);
        scroll_ = &area.AddScript<engine::ui::ScrollRect>(ui);
        scroll_->SetContent(land_);
        scroll_->SetViewport(&viewport);
        // While the map moves by itself nothing holds the land in: each move alone must keep it on the screen.
        scroll_->SetMovementType(engine::ui::MovementType::Unrestricted);
        MapEntity& map = contexts_.map->CreateEntity();
        map.isGeographicArea(true);
        map.AddSize(kMapSize);
        view_ = std::make_unique<ViewDecorator>(area);
        map.AddView(engine::Handle<IView>(view_.get()));
        Frames(1);
    }

    // Where the land lies on the screen once the move has ended.
    engine::Rect LandAfter(const MapScrollAction& action) {
        MapScrollHelper(contexts_).Scroll(action);
        Frames(45);
        return land_->canvasRect();
    }

    static constexpr engine::Vec2 kMapSize{7800, 4200};
    Contexts contexts_;
    engine::ScopedInstall<engine::TweenRunner*> tweensInstalled_{&GameTweens::Use, &tweens};
    engine::ui::RectTransform* land_ = nullptr;
    engine::ui::ScrollRect* scroll_ = nullptr;
    std::unique_ptr<ViewDecorator> view_;
};

// Moves to the map's corners and edges at each zoom the map uses, and to a point placed off the screen's centre as a
// chosen race is: each move ends with the land under the whole window, and one that the map allows ends on its point.
TEST_P(MapScrollHelperTest, TheLandCoversTheWindowAtEveryEndOfTheMap) {
    const engine::Rect window = root.GetScript<engine::ui::RectTransform>()->canvasRect();
    const engine::Vec2 half = kMapSize * 0.5f;
    for (const float zoom : {1.0f, 1.2f, 1.3f}) {
        for (const engine::Vec2 target : {-half, half, engine::Vec2{-half.x, 0}, engine::Vec2{half.x, 0},
                                          engine::Vec2{0, -half.y}, engine::Vec2{0, half.y}}) {
            for (const engine::Vec2 offset : {engine::Vec2{0, 0}, engine::Vec2{-0.16f, -0.08f}}) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", point " << target.x << ", " << target.y
                                                << ", offset " << offset.x << ", " << offset.y);
                const engine::Rect land = LandAfter({target, offset, zoom});
                EXPECT_LE(land.min().x, window.min().x + 0.5f);
                EXPECT_GE(land.max().x, window.max().x - 0.5f);
                EXPECT_LE(land.min().y, window.min().y + 0.5f);
                EXPECT_GE(land.max().y, window.max().y - 0.5f);
            }
        }
    }
    // Away from the edges the point lands at the screen's centre.
    const engine::Rect land = LandAfter({{600, -300}, {0, 0}, 1.2f});
    const engine::Vec2 point =
        land.min() + (half + engine::Vec2{600, -300}) * (engine::Vec2{land.width, land.height} / kMapSize);
    EXPECT_NEAR(point.x, window.center().x, 1.0f);
    EXPECT_NEAR(point.y, window.center().y, 1.0f);
}

// Beside a side panel that covers the screen's right third, a point by the map's right edge comes to its place left of
// the panel, and the land still covers all of the screen but the part under the panel; moves to the map's ends keep
// the land under the rest of the screen. Held on the land as a whole, the window pushed that point in under the panel.
TEST_P(MapScrollHelperTest, BesideASidePanelOnlyTheRoomLeftOfItKeepsToTheLand) {
    const engine::Rect window = root.GetScript<engine::ui::RectTransform>()->canvasRect();
    const engine::Vec2 half = kMapSize * 0.5f;
    constexpr float kCovered = 0.32f;
    constexpr engine::Vec2 kOffset{-kCovered / 2, -0.08f};
    const float roomRight = window.min().x + (1 - kCovered) * window.width;
    for (const engine::Vec2 target : {-half, half, engine::Vec2{half.x, 0}, engine::Vec2{-half.x, 0}}) {
        SCOPED_TRACE(testing::Message() << "point " << target.x << ", " << target.y);
        const engine::Rect land = LandAfter({target, kOffset, 1.3f, kCovered});
        EXPECT_LE(land.min().x, window.min().x + 0.5f);
        EXPECT_GE(land.max().x, roomRight - 0.5f);
        EXPECT_LE(land.min().y, window.min().y + 0.5f);
        EXPECT_GE(land.max().y, window.max().y - 0.5f);
    }
    const engine::Vec2 nearEdge{half.x - 700, -300};
    const engine::Rect land = LandAfter({nearEdge, kOffset, 1.3f, kCovered});
    const engine::Vec2 point = land.min() + (half + nearEdge) * (engine::Vec2{land.width, land.height} / kMapSize);
    EXPECT_NEAR(point.x, window.min().x + (0.5f + kOffset.x) * window.width, 1.0f);
    EXPECT_NEAR(point.y, window.min().y + (0.5f + kOffset.y) * window.height, 1.0f);
    EXPECT_GT(window.max().x, land.max().x + 1.0f);
}

// The map screen's point for a chosen race, at a fixed offset from the screen's centre.
class RacePoint final : public IPositionProvider {
public:
    RacePoint(engine::Node& screen, engine::Vec2 offset) : screen_(screen), offset_(offset) {}
    engine::Node& GetRoot() const override { return screen_; }
    engine::Vec3 GetPosition() const override { return {offset_, 0}; }

private:
    engine::Node& screen_;
    engine::Vec2 offset_;
};

// A screen whose point for a chosen race stands off the middle of the room that the side panel leaves: three tenths
// of the window from its left edge, the panel covering the window's right third. A race by the map's right edge comes
// there with the land reaching the panel's edge, and the sea beyond it only under the panel. Taken as twice the
// point's offset, the panel's share came out as four tenths, and the land stopped short of the panel.
TEST_P(MapScrollHelperTest, AChosenRaceOffTheRoomsMiddleKeepsTheLandToThePanel) {
    constexpr float kPanelLeft = 0.68f;
    engine::Node& place = Box(root, "SidePanels", {kPanelLeft, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
    engine::Node& panelView = Box(place, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
    RacePoint point(root, {-0.2f, -0.08f});
    UiEntity& screen = contexts_.ui->CreateEntity();
    screen.AddScreen(ScreenType::Map);
    screen.AddBodyPosition(engine::Handle<IPositionProvider>(&point));
    RaceData race;
    race.gameMode = GameMode::Default;
    race.worldPosition = {kMapSize.x - 100, kMapSize.y / 2};
    MapEntity& marker = contexts_.map->CreateEntity();
    marker.isMarker(true);
    marker.AddRaceData(&race);
    ViewDecorator panelDecorator(panelView);
    MapEntity& panel = contexts_.map->CreateEntity();
    panel.AddViewOverride(engine::ecs::Ref<engine::ecs::Entity>(&marker));
    panel.AddView(engine::Handle<IView>(&panelDecorator));
    Frames(1);

    std::unique_ptr<engine::ecs::System> chosen = MakeScrollMapOnMarkerSystem(contexts_);
    chosen->ActivateReactiveSystems();
    marker.isSelected(true);
    chosen->Execute();
    Frames(45);
    const engine::Rect window = root.GetScript<engine::ui::RectTransform>()->canvasRect();
    const engine::Rect land = land_->canvasRect();
    EXPECT_GE(land.max().x, window.min().x + kPanelLeft * window.width - 0.5f);
    EXPECT_LT(land.max().x, window.max().x - 1.0f);
    EXPECT_LE(land.min().y, window.min().y + 0.5f);
    EXPECT_GE(land.max().y, window.max().y - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapScrollHelperTest,
                         testing::Values(WindowShape{"FourByThree", 1024, 768}, WindowShape{"Wide", 1280, 720},
                                         WindowShape{"UltraWide", 2560, 1080}),
                         [](const auto& shape) { return shape.param.name; });

}  // namespace
}  // namespace game
