/*
 * Runs scene scripts and tween helpers frame by frame inside the user interface fixture, which
 * supplies the tweens, the graphics, the world and the root node. Several tests share one concern:
 * a change made for one object must not leak into a material that others use too. The remaining
 * ones follow a value over time and check where it stands after a number of frames, so the order
 * of calls and Frames matters.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/core/utilities/pooled_rect_transform_size_delta_saver.h"
#include "game/core/utilities/tint_target.h"
#include "game/data/garage/garage_looks_data.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class UtilityScriptsTest : public engine::ui::UiTest {};

TEST_F(UtilityScriptsTest, AFadeMovesOnlyTheAlphaOfTheTint) {
    engine::ui::Image& image = Panel(root, "Particle", {0, 0}, {64, 64});
    // The channels differ from one another, so a fade that touched or mixed up red, green or blue
    // would show.
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    auto& tint = image.node().AddScript<ImageTintTarget>();
    auto fade = ITintTargetTweenExtensions::TweenFade(tweens, engine::Owner(tint), tint, 0.0f, 0.5f);
    // Long enough for the half-second fade to finish, so the alpha must be exactly at its target.
    Frames(45);
    const engine::Color color = image.color();
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    EXPECT_FLOAT_EQ(color.b, 0.25f);

    // Killing by target stops a fade halfway.
    ITintTargetTweenExtensions::TweenFade(tweens, engine::Owner(tint), tint, 1.0f, 1.0f);
    Frames(3);
    // The count is 1 because the first fade has ended and no longer belongs to the target; just
    // the second one is still running.
    EXPECT_EQ(tweens.Kill(&tint), 1);
    const float stopped = image.color().a;
    Frames(10);
    EXPECT_FLOAT_EQ(image.color().a, stopped);
    EXPECT_LT(stopped, 1.0f);
}

TEST_F(UtilityScriptsTest, APooledElementGetsBackTheSizeItHadWhenReturned) {
    engine::ui::RectTransform& rect = Box(root, "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto& saver = rect.node().AddScript<PooledRectTransformSizeDeltaSaver>();
    EXPECT_EQ(saver.sizeDelta(), (engine::Vec2{200, 80}));
    // The size changes after the saver has first noted 200 by 80. Returning to the pool notes the
    // size anew, so the later creation restores 240 by 90, neither the first size nor the
    // stretched one.
    rect.SetSizeDelta({240, 90});
    saver.OnReturnToPool();
    rect.SetSizeDelta({500, 500});  // stretched while in the pool
    saver.OnCreateFromPool();
    EXPECT_EQ(rect.sizeDelta(), (engine::Vec2{240, 90}));
}

TEST_F(UtilityScriptsTest, ARenderersTintLeavesItsSharedMaterialAlone) {
    auto shared = graphics.materials().Get("Shared");
    // The shared material is red, so the white and green of the renderer's own tint cannot be
    // mistaken for it.
    shared->SetColor(engine::material_param::kTint, {1, 0, 0, 1});
    engine::Node& car = world.CreateNode("Car");
    auto& renderer = car.AddScript<engine::SpriteRenderer>(graphics);
    renderer.SetMaterial(shared);
    auto tint = std::make_unique<PerRendererTint>();
    // The renderer is assigned before the script joins the node, so it is in place from the
    // script's first moment there.
    tint->meshRenderer = &renderer;
    auto& target = car.AddScript(std::move(tint));

    EXPECT_EQ(target.Tint(), (engine::Color{1, 1, 1, 1}));  // white from the start
    target.SetTint({0, 1, 0, 0.5f});
    EXPECT_EQ(target.Tint(), (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(renderer.material()->tint(), (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(shared->tint(), (engine::Color{1, 0, 0, 1}));

    auto& loose = world.CreateNode("Loose").AddScript<PerRendererTint>();
    // The expectation has to stand before the call that logs the error. Without a renderer the
    // setter reports the error and the editor tint stays white.
    testsupport::ExpectedError error("[PerRendererTint] Mesh Renderer is null.");
    loose.SetEditorTint({0, 0, 1, 1});
    EXPECT_EQ(loose.editorTint(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(UtilityScriptsTest, AGradientIsGivenToItsGraphicAlone) {
    // Channels are clamped to 0..1 and then snapped to whole steps of 1/255: 1.5 becomes 1, and
    // -0.2 becomes 0.
    const engine::Color whole = GradientMeshEffect::ToWholeChannels({0.5f, 1.5f, -0.2f, 127.5f / 255.0f});
    EXPECT_FLOAT_EQ(whole.r, 128.0f / 255.0f);  // 127.5 goes to the even 128
    EXPECT_FLOAT_EQ(whole.g, 1.0f);
    EXPECT_FLOAT_EQ(whole.b, 0.0f);
    EXPECT_FLOAT_EQ(whole.a, 128.0f / 255.0f);

    auto shared = graphics.materials().Get("Border");
    engine::ui::Image& border = Panel(root, "Border", {0, 0}, {100, 140});
    border.SetMaterial(shared);
    auto& effect = border.node().AddScript<GradientMeshEffect>();
    effect.SetTopColor({1, 0, 0, 1});
    effect.SetBottomColor({0, 0, 1, 1});
    engine::Color top, bottom;
    ASSERT_TRUE(border.material()->gradient(top, bottom));
    EXPECT_EQ(top, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(bottom, (engine::Color{0, 0, 1, 1}));
    // The gradient sits on the border's own material; the shared one must still report that it has
    // none.
    EXPECT_FALSE(shared->gradient(top, bottom));
}

TEST_F(UtilityScriptsTest, ANewBounceTakesOverFromWhereTheOldOneStopped) {
    engine::Node& button = world.CreateNode("Button");
    BounceTweenScale bounce(tweens);
    ScaleFeedbackData out;
    out.ease = engine::Ease::Linear;
    out.toScale = 2.0f;
    out.durationScale = 1.0f;
    ScaleFeedbackData back = out;
    back.toScale = 1.0f;
    back.durationScale = 0.5f;
    int firstDone = 0, secondDone = 0;

    bounce.RunBounceScale(button, out, &back, false, [&] { ++firstDone; });
    Frames(31);  // about half way out
    // Linear growth from 1 to 2 is near 1.5 here. The wide limits keep the test from depending on
    // the exact frame at which the tween starts.
    const float reached = button.localScale().x;
    EXPECT_GT(reached, 1.2f);
    EXPECT_LT(reached, 1.8f);

    ScaleFeedbackData shrink = out;
    shrink.toScale = 0.5f;
    // No return data is passed, so this bounce ends at 0.5. Starting it drops the running one
    // without calling that one's callback, which is why firstDone is still 0 below.
    bounce.RunBounceScale(button, shrink, nullptr, false, [&] { ++secondDone; });
    Frames(2);
    EXPECT_LT(button.localScale().x, reached);  // from where it stopped, toward the new scale
    Frames(70);
    EXPECT_FLOAT_EQ(button.localScale().x, 0.5f);  // no return phase this time
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(bounce.isRunning());

    // Starts from the 0.5 left by the shrink. StopBounce jumps to 2 at once, and the return to 1
    // still takes its frames; the callback comes after both phases, once.
    bounce.RunBounceScale(button, out, &back, false, [&] { ++firstDone; });
    bounce.StopBounce();  // the first phase ends at its scale, and the return follows
    EXPECT_FLOAT_EQ(button.localScale().x, 2.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    EXPECT_EQ(firstDone, 1);
}

}  // namespace
}  // namespace game
