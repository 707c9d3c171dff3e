/*
 * Runs the interface's scripts one at a time on a small scene, with the model, the content and the
 * frame loop around them. A test builds nodes or a template, binds the script to an entity through
 * CreateListeners or wakes its node, lets time pass with Seconds, and reads the nodes back. The
 * fixture installs the contexts, the current resources, the singleton world and the running game
 * globally, so SetUp and TearDown must stay paired. Seconds delivers only Ui and Meta events;
 * tests that change cars, slots, maps or the subscription run those event systems themselves.
 */
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include "engine/animation/animation_runner.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/render/camera_view.h"
#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/types/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/register_types.h"
#include "game/app/view_paths.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view.h"
#include "game/core/views/view_decorator.h"
#include "game/core/views/view_types.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/other_data_types.h"
#include "game/devcontent/register_types.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/slot.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/currency_type.h"
#include "game/types/game_state.h"
#include "game/types/position_provider.h"
#include "game/types/reward_card_result.h"
#include "game/types/slot.h"
#include "game/ui/button_behaviours.h"
#include "game/ui/card_and_car_pictures.h"
#include "game/ui/centered_label_on_car_behaviour.h"
#include "game/ui/integer_dynamic_label_behaviour.h"
#include "game/ui/interstitial_idle_reset_behaviour.h"
#include "game/ui/loading_spinner_behaviour.h"
#include "game/ui/popup_close_button_behaviour.h"
#include "game/ui/popup_scale_behaviour.h"
#include "game/ui/register_types.h"
#include "game/ui/reward_screen_gems_label_behaviour.h"
#include "game/ui/state_tweens.h"
#include "game/ui/subscription_state_enable_behaviour.h"
#include "game/ui/switch_plane_behaviour.h"
#include "game/ui/text_value_behaviour.h"
#include "modules/devmenu/colorschemes/register_types.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

constexpr const char* kCurtain = "GUI/Popups/SwitchPlane/GUI_Popups_SwitchPlane";

// The game's popups over a 1920 × 1080 interface, with the contexts, the view service and the Ui events of the game.
class UiScriptsTest : public engine::ui::UiTest {
protected:
    // Works from the ground up: types first, because templates name their scripts by type, then
    // the resources, then the contexts, and last the services and event systems that are built
    // over those contexts.
    void SetUp() override {
        game::RegisterViewPaths();
        engine::TypeRegistry& types = engine::Types();
        engine::RegisterResourceTypes(types);
        engine::RegisterRenderTypes(types, graphics);
        engine::ui::RegisterUiTypes(types, ui);
        modules::general::RegisterUtilitiesTypes(types);
        RegisterViewTypes(types);
        RegisterModelEnumerations(types);
        RegisterDataTypes(types);
        RegisterGarageDataTypes(types);
        RegisterOtherDataTypes(types);
        RegisterCardsDataTypes(types);
        RegisterUiScripts(types, ui);
        RegisterDevContentTypes(types);
        modules::devmenu::RegisterColorSchemeTypes(types, graphics);
        resources_ = std::make_unique<engine::Resources>(BRAKKON_FIXTURES);
        // Effects the interface asks for and the content lacks are noted here rather than logged.
        resources_->SetProblemSink(
            [this](const engine::ContentProblem& problem) { problems_.push_back(problem.ToString()); });
        engine::Resources::SetCurrent(resources_.get());
        modules::general::SingletonWorld::Set(&world);
        // Each test gets a model of its own, so entities left by one are not seen by the next. The
        // pointer is taken after the install because it refers to the instance just put in place.
        Contexts::SetSharedInstance(std::make_unique<Contexts>());
        contexts_ = &Contexts::sharedInstance();
        // Game() dereferences contexts_, so this cannot move above the lines that set it. The
        // install below keeps a pointer into runningGame_, which therefore has to be filled first
        // and left in place.
        runningGame_.emplace(Game());
        installedGame_.emplace(&GameController::UseRunningGame, &*runningGame_);
        // The starting state that tests rely on without saying so: the curtain test expects
        // HangarMain to last until the halves have closed.
        contexts_->game->SetGameState(GameState::HangarMain);
        views_ = std::make_unique<EngineViewService>(*contexts_);
        events_ = std::make_unique<UiEventSystems>(*contexts_);
        metaEvents_ = std::make_unique<MetaEventSystems>(*contexts_);
    }
    // The running game is withdrawn first, then the event systems and the view service go while
    // the contexts still stand. The singleton world and the current resources are cleared because
    // both point at members of this fixture, which are destroyed right after.
    void TearDown() override {
        installedGame_.reset();
        events_.reset();
        metaEvents_.reset();
        views_.reset();
        modules::general::SingletonWorld::Set(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // Makes a popup entity and its view in one go. The asset, parent and pool flag are all set
    // before CreateView, which gets the finished entity. Whatever else a view should find when it
    // is bound must be there before that call too, so the message test builds its entity by hand.
    UiEntity& Popup(const char* path) {
        UiEntity& popup = contexts_->ui->CreateEntity();
        popup.AddAsset(path);
        popup.AddParent(root.handle(), false);
        popup.isPoolView(true);
        views_->CreateView(*contexts_->ui, popup);
        return popup;
    }
    // Makes a template of the test's own under `parent`, failing the test on every problem its content reports.
    engine::Node* Instantiate(const std::string& templateJson, engine::Node* parent) {
        // The text goes through a real content folder, so it is parsed and resolved as shipped
        // content is. The resources are kept in a member because the template belongs to them and
        // the nodes live on after this call; a second call in the same test replaces both.
        ownContent_.Write("Prefabs/Own.json", templateJson);
        ownResources_ = ownContent_.Open();
        const auto* made = ownResources_->Load<engine::Template>("Prefabs/Own");
        engine::Node* node = made ? made->Instantiate(world, parent) : nullptr;
        // Reported after the instantiation, so problems from loading and from making the nodes
        // both count. A template that did not load gives null, which is why callers assert on the
        // result before using it.
        for (const auto& problem : ownContent_.problems) ADD_FAILURE() << problem;
        return node;
    }
    // Frames of the game: the entity events, then the engine's frame with its tweens.
    void Seconds(float seconds) {
        // Rounds to the nearest whole frame at 60 a second: 0.55 s runs 33 frames and 0.02 s runs
        // one, while anything under half a frame runs none. Checks placed close to the end of a
        // tween depend on this rounding.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            // Events go first so that a tween started by a listener already advances in the same
            // frame. Stepping the loop first would delay each reaction by one frame.
            events_->Execute();
            metaEvents_->Execute();
            loop.StepFrame();
        }
    }

    std::unique_ptr<engine::Resources> resources_;
    // What the binding would hand the scripts: the test's model and services that were never made.
    ViewServices Game() { return {*contexts_, services_}; }

    std::vector<std::string> problems_;
    Contexts* contexts_ = nullptr;
    // Left empty on purpose: the scripts under test receive it through ViewServices, and a script
    // that needs a real service cannot be tested with this fixture as it is.
    Services services_;
    // The scripts of the game's own scene find the game through the entry object, which these tests do not start.
    std::optional<ViewServices> runningGame_;
    // Declared after runningGame_, whose address it has installed, so that even without TearDown
    // it would be destroyed before the value it points to.
    std::optional<engine::ScopedInstall<const ViewServices*>> installedGame_;
    std::unique_ptr<EngineViewService> views_;
    std::unique_ptr<UiEventSystems> events_;
    std::unique_ptr<MetaEventSystems> metaEvents_;
    testsupport::ContentFolder ownContent_;
    std::unique_ptr<engine::Resources> ownResources_;
};

// Follows one curtain through its life on a single time line: closed by 0.55 s, the state changed
// between 0.7 and 0.8 s, the popup marked destroyed between 1.55 and 1.65 s. Each pair of checks
// brackets a moment instead of naming it exactly, so small changes of timing pass and a change of
// order does not.
TEST_F(UiScriptsTest, TheCurtainChangesTheStateWhileClosedAndGoesOnceOpenAgain) {
    UiEntity& curtain = Popup(kCurtain);
    ASSERT_TRUE(curtain.hasView());
    engine::Node& object = curtain.view().value->gameObject();
    auto* left = object.Find("Left")->GetScript<engine::ui::RectTransform>();
    ASSERT_NE(left, nullptr);
    Seconds(0.1f);
    // The right edge of the left half, as a share of the parent's width: 0 or less puts the whole
    // half outside, 0.5 puts its edge on the middle line.
    EXPECT_LE(left->anchorMax().x, 0.0f) << "open, the halves wait beyond the edges";

    curtain.AddSwitchPlane(GameState::Shop);
    Seconds(0.55f);
    EXPECT_NEAR(left->anchorMax().x, 0.5f, 0.01f) << "closed, the halves meet in the middle";
    Seconds(0.15f);
    EXPECT_EQ(contexts_->game->gameState().state, GameState::HangarMain);
    Seconds(0.1f);
    EXPECT_EQ(contexts_->game->gameState().state, GameState::Shop);
    Seconds(0.75f);
    EXPECT_FALSE(curtain.isDestroyed());
    Seconds(0.1f);
    EXPECT_TRUE(curtain.isDestroyed());
    EXPECT_LE(left->anchorMax().x, 0.0f);
}

TEST_F(UiScriptsTest, AskingForTheSameStateStillPlaysTheWholeCurtain) {
    UiEntity& curtain = Popup(kCurtain);
    int replaced = 0;
    // The state is HangarMain before and after, so comparing values would prove nothing; the
    // collector notes that the component was set again. It is made after SetUp has set the first
    // state, which is therefore not counted.
    auto collector = contexts_->game->CreateCollector({GameMatcher::GameState().Added()});
    curtain.AddSwitchPlane(GameState::HangarMain);
    // Just past the 1.65 s within which the test above sees its curtain destroyed.
    Seconds(1.7f);
    replaced = collector->count();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(curtain.isDestroyed());
}

TEST_F(UiScriptsTest, APopupGrowsOpenAndItsCloseButtonMarksItOnce) {
    engine::Node& object = root.AddChild("Popup");
    object.AddScript<engine::ui::RectTransform>(ui);
    engine::Node& card = object.AddChild("Card");
    card.AddScript<engine::ui::RectTransform>(ui);
    auto& scale = object.AddScript<PopupScaleBehaviour>(tweens);
    // The script sits on the popup's root but scales the node given here, so the root keeps its
    // own size while the card grows.
    scale.popup = card.handle();
    auto& close = object.AddScript<PopupCloseButtonBehaviour>();
    UiEntity& popup = contexts_->ui->CreateEntity();

    scale.CreateListeners(popup, Game());
    close.CreateListeners(popup, Game());
    // Checked before any frame runs: binding itself folds the card, otherwise it would be drawn at
    // full size for a frame before growing.
    EXPECT_EQ(card.localScale(), engine::Vec3(0, 0, 0));
    Seconds(0.2f);
    EXPECT_GT(card.localScale().x, 1.0f) << "the back-out ease overshoots";
    Seconds(0.2f);
    EXPECT_EQ(card.localScale(), engine::Vec3(1, 1, 1));

    close.ClosePopup();
    EXPECT_TRUE(popup.isDestroyed());
    // Takes the entity out of the model altogether, as happens after the mark, while the button
    // may still be on the screen. The second close has no expectation of its own: coming back
    // without a fault is the test.
    popup.Destroy();
    close.ClosePopup();
}

// A grown card's buttons take taps only where they stay: they show once it stands, or once its grow is cut short.
TEST_F(UiScriptsTest, APopupsControlsShowOnceItsCardStands) {
    engine::Node& object = root.AddChild("Popup");
    object.AddScript<engine::ui::RectTransform>(ui);
    engine::Node& card = object.AddChild("Card");
    card.AddScript<engine::ui::RectTransform>(ui);
    auto& claim = card.AddChild("Claim").AddScript<engine::ui::CanvasGroup>();
    auto& scale = object.AddScript<PopupScaleBehaviour>(tweens);
    scale.popup = card.handle();
    scale.controls = {engine::Handle<engine::ui::CanvasGroup>(&claim)};
    UiEntity& popup = contexts_->ui->CreateEntity();
    // Both halves matter, since a group could be visible and let taps through, or be invisible and
    // still catch them.
    const auto shown = [&] { return claim.alpha() == 1.0f && claim.blocksRaycasts(); };

    scale.CreateListeners(popup, Game());
    // With the check a tenth of a second later this brackets the end of the grow between 0.3 and
    // 0.4 s.
    Seconds(0.3f);
    EXPECT_FALSE(shown()) << "still growing";
    EXPECT_EQ(claim.alpha(), 0.0f);
    Seconds(0.1f);
    EXPECT_TRUE(shown());

    scale.CreateListeners(popup, Game());
    EXPECT_FALSE(shown()) << "grown again, as a pooled view is";
    // The grow tween is registered under the card node, so this ends it without completing it. No
    // frame runs before the next check: the controls must come from the kill itself, or a popup
    // whose grow was interrupted would stay without buttons.
    tweens.Kill(&card);
    EXPECT_TRUE(shown()) << "a grow cut short";
}

// The view is made while the entity has words but no heading, which leaves the title at "Message".
// Both are then changed on the live entity to show that the labels follow it.
TEST_F(UiScriptsTest, AMessageShowsItsEntitysWordsAndClosesFromItsButton) {
    UiEntity& message = contexts_->ui->CreateEntity();
    message.AddText("No Internet connection");
    message.AddAsset("GUI/Popups/Message/GUI_Popups_Message");
    message.AddParent(root.handle(), false);
    views_->CreateView(*contexts_->ui, message);
    ASSERT_TRUE(message.hasView());
    engine::Node& object = message.view().value->gameObject();
    auto text = [&](const char* path) { return object.Find(path)->GetScript<engine::ui::Text>()->text(); };
    EXPECT_EQ(text("Card/Title"), "Message");
    EXPECT_EQ(text("Card/Body/Message"), "No Internet connection");

    message.AddHeading("Success!");
    message.ReplaceText("Your purchases are restored!");
    // The new words arrive through the Ui events, so they cannot be read until frames have run;
    // the first ones were there at once because binding reads the entity.
    Seconds(0.5f);
    EXPECT_EQ(text("Card/Title"), "Success!");
    EXPECT_EQ(text("Card/Body/Message"), "Your purchases are restored!");

    // Calls the button's first click listener directly, without a pointer, so the result does not
    // depend on where the button lies or whether the popup has finished growing.
    object.Find("Card/Body/Ok")->GetScript<engine::ui::Button>()->onClick().front().Invoke();
    EXPECT_TRUE(message.isDestroyed());
}

TEST_F(UiScriptsTest, ALabelBoundToAnEntityWithoutWordsIsAFault) {
    engine::Node& node = root.AddChild("Label");
    auto& label = node.AddScript<TextValueBehaviour>();
    CarEntity& car = contexts_->car->CreateEntity();
    // CreateListeners accepts entities of different kinds, so the compiler cannot catch this
    // mix-up. It has to surface at binding, not later as a label that stays blank.
    EXPECT_THROW(label.CreateListeners(car, Game()), std::bad_cast);
}

// The label shows the counted amount, ActualLong, and not the balance in Long: 12500 of 20000
// reads "12.5K", while 9999 is written out in full. While bound it also makes its icon the view of
// the coins entity, and on release it gives back the view that was there before.
TEST_F(UiScriptsTest, ACurrencyLabelShowsTheCountedAmountAndLendsItsIconAsTheCurrencysView) {
    MetaEntity& coins = contexts_->meta->CreateEntity();
    coins.isCoins(true);
    coins.AddLong(20000);
    coins.AddActualLong(12500);
    engine::Node& before = root.AddChild("Before");
    // Stands for another label that already lends its view to the coins, so that there is
    // something to restore at the end.
    ViewDecorator earlier(before);
    coins.AddView(engine::Handle<IView>(&earlier));

    engine::Node& node = root.AddChild("Coins");
    node.AddScript<engine::ui::RectTransform>(ui);
    auto& label = node.AddScript<CoinsLabelBehaviour>(tweens);
    engine::Node& icon = node.AddChild("Icon");
    icon.AddScript<engine::ui::RectTransform>(ui);
    label.valueIcon = engine::Handle<engine::ui::Image>(&icon.AddScript<engine::ui::Image>(ui));
    engine::Node& text = node.AddChild("Text");
    text.AddScript<engine::ui::RectTransform>(ui);
    label.valueLabel = engine::Handle<engine::ui::Text>(&text.AddScript<engine::ui::Text>(ui));
    Seconds(0.05f);

    UiEntity& screen = contexts_->ui->CreateEntity();
    label.CreateListeners(screen, Game());
    EXPECT_EQ(label.valueLabel->text(), "12.5K");
    EXPECT_EQ(&coins.view().value->gameObject(), &icon);

    coins.ReplaceActualLong(9999);
    // The flag marks an amount that has just landed. The label uses it up, clearing it and kicking
    // the icon, so that one landing gives one kick.
    coins.isNew(true);
    Seconds(0.1f);
    EXPECT_EQ(label.valueLabel->text(), "9999");
    EXPECT_FALSE(coins.isNew());
    EXPECT_NE(icon.localScale(), engine::Vec3(1, 1, 1)) << "a landing kicks the icon";
    Seconds(0.3f);
    EXPECT_EQ(icon.localScale(), engine::Vec3(1, 1, 1));

    label.DestroyListeners();
    EXPECT_EQ(&coins.view().value->gameObject(), &before);
    // A released label must ignore further changes: the text stays at 9999 although the amount is
    // now 5.
    coins.ReplaceActualLong(5);
    Seconds(0.05f);
    EXPECT_EQ(label.valueLabel->text(), "9999");
}

TEST_F(UiScriptsTest, WaitingSignsTurnClockwiseWhileShown) {
    // Set up asleep, as a template's fields are set before the object wakes.
    engine::Node& spinner = root.AddChild("Spinner");
    spinner.SetActive(false);
    engine::Node& wheel = spinner.AddChild("Wheel");
    auto& spin = spinner.AddScript<LoadingSpinnerBehaviour>(tweens);
    spin.spinnerRoot = wheel.handle();
    spinner.SetActive(true);
    engine::Node& clock = root.AddChild("Clock");
    clock.SetActive(false);
    engine::Node& hand = clock.AddChild("Hand");
    auto& tick = clock.AddScript<ClockhandBehaviour>(tweens);
    tick.clockhand = hand.handle();
    tick.easeFunction = engine::Ease::Linear;
    clock.SetActive(true);
    // The turn about z in degrees, taken from the quaternion: 2·atan2(z, w). Counter-clockwise is
    // positive, so a clockwise quarter reads -90.
    auto angle = [](const engine::Node& node) {
        const engine::Quat q = node.localRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    };

    // The tolerance for the wheel is a little more than one frame's turn, 360 / 60 = 6 degrees,
    // since its start may fall a frame to either side.
    Seconds(0.25f);
    EXPECT_NEAR(angle(wheel), -90, 8) << "a quarter turn clockwise in a quarter second";
    EXPECT_NEAR(angle(hand), 0, 0.01f) << "the hand waits before its first tick";
    Seconds(1.0f);
    EXPECT_NEAR(angle(hand), -90, 0.5f);
    // Two quarter ticks make a half turn, where -180 and 180 are the same rotation and rounding
    // decides the sign, hence the absolute value.
    Seconds(1.25f);
    EXPECT_NEAR(std::abs(angle(hand)), 180, 0.5f);

    // Hiding the sign must stop the turning and leave the wheel at its angle; a tween that kept
    // running on a hidden node would show up as a difference after 0.2 s.
    spinner.SetActive(false);
    const float stopped = angle(wheel);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(angle(wheel), stopped);
}

// One hop lasts 0.8 s, so the top comes at 0.4 s and again at 0.8 + 0.4 = 1.2 s, the sum of the
// three waits. The check between them, at 0.75 s, catches the wheel still in the air but already
// squashed.
TEST_F(UiScriptsTest, AWaitingWheelHopsEveryEightTenthsOfASecondAndSquashesBeforeLanding) {
    engine::Node& sign = root.AddChild("Wheel");
    sign.SetActive(false);
    // Move, Scale and Rotate are nested in that order so that each motion has a node of its own:
    // the squash stays upright while the innermost node turns, and the height is read from the
    // outermost.
    engine::Node& move = sign.AddChild("Move");
    engine::Node& scale = move.AddChild("Scale");
    engine::Node& rotate = scale.AddChild("Rotate");
    auto& wheel = sign.AddScript<LoadingWheelBehaviour>(tweens);
    wheel.wheelMoveRoot = move.handle();
    wheel.wheelScaleRoot = scale.handle();
    wheel.wheelRotateRoot = rotate.handle();
    wheel.jumpHeight = 50;
    sign.SetActive(true);

    Seconds(0.4f);
    EXPECT_NEAR(move.localPosition().y, 50, 1);
    Seconds(0.35f);
    EXPECT_LT(scale.localScale().y, 1.0f) << "squashing just before it lands";
    EXPECT_GT(move.localPosition().y, 0.0f);
    Seconds(0.45f);
    EXPECT_NEAR(move.localPosition().y, 50, 1) << "the next hop is at its top";
}

TEST_F(UiScriptsTest, ElementsTakeTheirPlaceForEachStateAndStayPutInStatesTheyDoNotName) {
    // The panel's one script drives both tweens of the slide, which it reaches through the
    // "@slide" reference. The template is made inactive so that the state can be chosen before the
    // scripts wake.
    engine::Node* panel = Instantiate(R"({"$type": "Template", "name": "Panel", "active": false,
        "scripts": [{"$type": "RectTransform", "sizeDelta": [100, 100]},
                    {"$type": "StateDependentTweenBehaviour", "tweenableObjects": ["@slide"]}],
        "children": [{"id": "slide", "name": "Slide",
            "scripts": [{"$type": "RectTransform", "sizeDelta": [100, 100]},
                        {"$type": "CanvasGroup"},
                        {"$type": "TweenMoveBehaviour", "defaultParams": {"target": [0, 0]},
                         "paramsDictionary": {"Map": {"target": [-600, 0], "duration": 0.5}}},
                        {"$type": "TweenFadeBehaviour", "defaultParams": {"target": 1},
                         "paramsDictionary": {"Map": {"target": 0, "duration": 0.5}}}]}]})",
                                      &root);
    ASSERT_NE(panel, nullptr);
    auto* slide = panel->Find("Slide")->GetScript<engine::ui::RectTransform>();
    auto* group = panel->Find("Slide")->GetScript<engine::ui::CanvasGroup>();

    contexts_->game->ReplaceGameState(GameState::Map);
    panel->SetActive(true);
    Seconds(0.25f);
    // Half way through an ease-out: three quarters of the way there.
    EXPECT_NEAR(slide->anchoredPosition().x, -450, 25) << "on its way to the map's place";
    Seconds(0.35f);
    EXPECT_NEAR(slide->anchoredPosition().x, -600, 0.01f);
    EXPECT_NEAR(group->alpha(), 0, 0.01f);
    EXPECT_FALSE(group->blocksRaycasts()) << "hidden, it takes no taps";

    // Shop is not among the named states, so the slide stays at the map's place while the panel
    // remains shown.
    contexts_->game->ReplaceGameState(GameState::Shop);
    Seconds(0.3f);
    EXPECT_NEAR(slide->anchoredPosition().x, -600, 0.01f);

    // Hiding and showing takes the state afresh. An unnamed state now means the default target,
    // and it is reached within three frames instead of over the 0.5 s of the map's tween.
    panel->SetActive(false);
    panel->SetActive(true);
    Seconds(0.05f);
    EXPECT_NEAR(slide->anchoredPosition().x, 0, 0.01f) << "shown again in a state it does not name: at its default";
}

TEST_F(UiScriptsTest, AnElementWithTheCustomEaseFollowsItsDrawnCurve) {
    // The curve holds still for the first half, then goes all the way.
    engine::Node* panel = Instantiate(R"({"$type": "Template", "name": "Panel", "active": false,
        "scripts": [{"$type": "RectTransform", "sizeDelta": [100, 100]},
                    {"$type": "StateDependentTweenBehaviour", "tweenableObjects": ["@slide"]}],
        "children": [{"id": "slide", "name": "Slide",
            "scripts": [{"$type": "RectTransform", "sizeDelta": [100, 100]},
                        {"$type": "TweenMoveBehaviour", "defaultParams": {"target": [0, 0]},
                         "paramsDictionary": {"Map": {"target": [-600, 0], "duration": 1, "ease": "Custom",
                                                      "curve": [[0, 0], [0.5, 0], [1, 1]]}}}]}]})",
                                      &root);
    ASSERT_NE(panel, nullptr);
    auto* slide = panel->Find("Slide")->GetScript<engine::ui::RectTransform>();

    contexts_->game->ReplaceGameState(GameState::Map);
    panel->SetActive(true);
    // At 0.4 of the way an ease-out like the one in the test above would already stand at -600 ×
    // (1 - 0.6²) = -384, so a tolerance of 1 tells the drawn curve from it clearly.
    Seconds(0.4f);
    EXPECT_NEAR(slide->anchoredPosition().x, 0, 1) << "still on the curve's flat start";
    Seconds(0.7f);
    EXPECT_NEAR(slide->anchoredPosition().x, -600, 0.01f);
}

TEST_F(UiScriptsTest, AButtonLooksPressedOnlyWhileTheFingerIsOnIt) {
    engine::Node& button = root.AddChild("Button");
    button.AddScript<engine::ui::RectTransform>(ui);
    auto& face = button.AddScript<engine::ui::Image>(ui);
    engine::Node& down = button.AddChild("Down");
    engine::Node& up = button.AddChild("Up");
    auto& press = button.AddScript<ButtonPressBehaviour>();
    press.pointerDownSprite = "Art/Ui/ButtonPrimaryPressed";
    press.pointerUpSprite = "Art/Ui/ButtonPrimary";
    press.pointerDownIcon = down.handle();
    press.pointerUpIcon = up.handle();
    // A few frames let the script put on its released look before the sprite is remembered; the
    // checks below compare against that sprite and not against a name.
    Seconds(0.05f);
    const auto released = face.sprite();
    EXPECT_FALSE(down.activeSelf());
    EXPECT_TRUE(up.activeSelf());

    press.OnPointerDown({});
    EXPECT_NE(face.sprite(), released);
    EXPECT_TRUE(down.activeSelf());
    EXPECT_FALSE(up.activeSelf());
    // Sliding off releases the look without any pointer-up, as when a finger drags away from the
    // button.
    press.OnPointerExit({});
    EXPECT_EQ(face.sprite(), released);
    EXPECT_FALSE(down.activeSelf());
}

TEST_F(UiScriptsTest, EachClickTypeHasItsSoundAndTheOthersTheEmptyKey) {
    // Plain numbers are cast instead of naming the enumerators, so the table ties each sound to
    // its number and a renumbering shows up here. The streamed value tells which row failed.
    const std::pair<int, std::string_view> cases[] = {
        {1, "ui_button_click_default"},
        {2, "ui_button_click_back"},
        {8, "ui_shop_button_buy"},
        {9, ""},
        {10, "ui_screens_hangar_card_destroy"},
        {16, "ui_button_click_buy_slot"},
        {0, ""},
        {17, ""},
    };
    for (const auto& [value, key] : cases) {
        EXPECT_EQ(ButtonSoundBehaviour::SoundKey(static_cast<SoundButtonClickType>(value)), key) << value;
    }
}

TEST_F(UiScriptsTest, APressedButtonGivesAndSpringsBackWhenTheFingerSlidesOff) {
    // Handlers are called directly with empty events, so no hit test takes part and only the
    // scale's own reaction is measured.
    engine::Node& button = root.AddChild("Button");
    button.AddScript<engine::ui::RectTransform>(ui);
    auto& scale = button.AddScript<ButtonScaleBehaviour>(tweens);
    scale.OnPointerDown({});
    Seconds(0.2f);
    EXPECT_NEAR(button.localScale().x, 0.92f, 1e-4f) << "the pressed scale of the game's settings";
    EXPECT_NEAR(button.localScale().z, 0.92f, 1e-4f);
    scale.OnPointerExit({});
    Seconds(0.3f);
    EXPECT_NEAR(button.localScale().x, 1, 1e-4f);

    // A bouncer that ignores the finger lifting: only sliding off undoes the press.
    engine::Node& card = root.AddChild("Card");
    auto& bouncer = button.AddScript<ButtonScaler>(tweens);
    // The bouncer sits on the button but scales another node, the card, so it does not disturb the
    // scale that was just checked on the button itself.
    bouncer.scaleTransformRoot = card.handle();
    bouncer.downScale.toScale = 0.8f;
    bouncer.upScale.toScale = 1;
    // With this off, lifting the finger leaves the card at 0.8, and the pointer leaving brings it
    // back to 1. Both events are sent, with time after each, to tell the two apart.
    bouncer.isUseUpEvent = false;
    bouncer.OnPointerDown({});
    Seconds(0.2f);
    bouncer.OnPointerUp({});
    Seconds(0.2f);
    EXPECT_NEAR(card.localScale().x, 0.8f, 1e-4f);
    bouncer.OnPointerExit({});
    Seconds(0.2f);
    EXPECT_NEAR(card.localScale().x, 1, 1e-4f);
}

// The values are set while the button sleeps, because waking it starts the first sweep. With these
// numbers a sweep takes 0.5 s, its light fading in over the first half and out over the second,
// and then it rests.
TEST_F(UiScriptsTest, AFlareSweepsAcrossRestsAndStartsAfreshEachTimeItIsShown) {
    engine::Node& button = root.AddChild("Button");
    button.AddScript<engine::ui::RectTransform>(ui);
    engine::Node& light = button.AddChild("Light");
    auto& band = light.AddScript<engine::ui::RectTransform>(ui);
    auto& image = light.AddScript<engine::ui::Image>(ui);
    button.SetActive(false);
    auto& flare = button.AddScript<ButtonFlareBehaviour>(tweens);
    flare.highlightImage = engine::Handle<engine::ui::Image>(&image);
    flare.upFadeDuration = 0.25f;
    flare.downFadeDuration = 0.25f;
    flare.moveDuration = 0.5f;
    flare.minAnchorX = 0.6f;
    button.SetActive(true);
    EXPECT_EQ(image.alpha(), 0) << "each run starts unseen";
    Seconds(0.25f);
    EXPECT_NEAR(image.alpha(), 1, 0.05f);
    // Now 0.45 s into a 0.5 s sweep, t = 0.9, and the ease-out gives 1 - 0.1² = 0.99. The band's
    // right side goes to 1 and its left side to minAnchorX, so the two stand at 0.99 and 0.99 ×
    // 0.6.
    Seconds(0.2f);
    EXPECT_NEAR(band.anchorMin().x, 0.99f * 0.6f, 0.01f) << "its left side nearly at minAnchorX, easing out";
    EXPECT_NEAR(band.anchorMax().x, 0.99f, 0.01f);
    EXPECT_LT(image.alpha(), 0.3f);
    Seconds(0.1f);
    EXPECT_EQ(band.anchorMax().x, 0) << "resting for the default button's pause, at the left edge";

    Seconds(2.1f);  // into the second sweep
    EXPECT_GT(band.anchorMax().x, 0.1f);
    // Hidden in the middle of the sweep, where the right side was past 0.1, the band must go to
    // its resting place at once. Otherwise the next showing would begin with the light partway
    // across.
    button.SetActive(false);
    EXPECT_EQ(band.anchorMax().x, 0) << "hiding the button finishes the round it was in";
    button.SetActive(true);
    // 0.1 s of 0.5 is t = 0.2, and 1 - 0.8² = 0.36, the value of a sweep begun at the left edge in
    // the moment of showing.
    Seconds(0.1f);
    EXPECT_NEAR(band.anchorMax().x, 0.36f, 0.01f) << "shown again, the sweep begins from the left edge";
}

TEST_F(UiScriptsTest, AnAnimatedButtonPlaysItsIdleClipWithTheGleamInStepAndStartsAfreshWhenShownAgain) {
    // A one-second idle clip of the button's own skeleton, from a content folder of the test's.
    engine::AnimationRunner runner;
    engine::RegisterAnimationTypes(engine::Types(), runner);
    testsupport::ContentFolder folder;
    folder.Write("Rig.json", R"({"$type": "Template", "name": "Rig", "children": [{"name": "face"}]})");
    folder.Write("Idle.json", R"({"$type": "SkeletonData", "rig": "Rig", "clips": [{"name": "wobble", "duration": 1,
        "nodes": [{"path": "face", "rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]}]})");
    auto skeletons = folder.Open();
    const auto* data = skeletons->Load<engine::SkeletonData>("Idle");
    ASSERT_NE(data, nullptr);
    // The fixture's loop knows nothing of this local runner, so the test steps it in the animation
    // phase; without that the clip's track time would stand still.
    engine::Connection animating =
        loop.Add(engine::FramePhase::Animation, [&](const engine::GameTime& time) { runner.Update(time.deltaTime); });

    engine::Node& button = root.AddChild("Button");
    button.AddScript<engine::ui::RectTransform>(ui);
    button.SetActive(false);
    auto& skeleton = button.AddScript<engine::SkeletonAnimation>(runner);
    skeleton.SetSkeletonData(data);
    engine::Node& light = button.AddChild("Light");
    auto& band = light.AddScript<engine::ui::RectTransform>(ui);
    auto& image = light.AddScript<engine::ui::Image>(ui);
    // No move duration is given: the gleam crosses in the length of the idle clip, here 1 s. The
    // two fades are chosen to add up to the same second.
    auto& idle = button.AddScript<ButtonAnimationBehaviour>(tweens);
    idle.idleAnimation = engine::Handle<engine::SkeletonAnimation>(&skeleton);
    idle.idle = "wobble";
    idle.hasFlare = true;
    idle.highlightImage = engine::Handle<engine::ui::Image>(&image);
    idle.upFadeDuration = 0.25f;
    idle.downFadeDuration = 0.75f;
    button.SetActive(true);
    Seconds(0.25f);
    ASSERT_NE(skeleton.state().current(0), nullptr);
    EXPECT_EQ(skeleton.state().current(0)->clip().name, "wobble");
    EXPECT_NEAR(image.alpha(), 1, 0.05f) << "in over a quarter of the clip";
    // 0.25 + 0.7 = 0.95 s, near the end of the crossing, and the 0.1 s after it takes the run past
    // the clip's end to the reset.
    Seconds(0.7f);
    EXPECT_NEAR(band.anchorMax().x, 1, 0.02f) << "across over the whole clip";
    Seconds(0.1f);
    EXPECT_EQ(image.alpha(), 0);
    EXPECT_EQ(band.anchorMax().x, 0) << "reset for the rest";

    Seconds(2.2f);  // past the default button's rest: the next run
    // A track time this small at 3.25 s in all means that the clip was started again after the
    // rest, and was neither left running nor looped from the first start.
    EXPECT_LT(skeleton.state().current(0)->trackTime(), 0.3f);
    // Off and on with no frame between, so the reset has to happen in the switching itself and not
    // in some later update.
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_EQ(image.alpha(), 0) << "shown again, it starts from the reset gleam";
    Seconds(0.25f);
    EXPECT_NEAR(image.alpha(), 1, 0.05f);
    button.Destroy();  // before the test's animation runner goes
    // One frame, run while the local runner and its content still exist, to let the destruction
    // take effect.
    Seconds(0.02f);
}

TEST_F(UiScriptsTest, AHighlightRunsOverTheButtonWhileItSwellsThenRests) {
    auto& face = Panel(root, "Button", {0, 0}, {300, 100});
    auto& light = Panel(face.node(), "Light", {0, 0}, {60, 100});
    auto& highlight = face.node().AddScript<ButtonHighlightBehaviour>(ui);
    highlight.button = engine::Handle<engine::ui::Image>(&face);
    highlight.highlight = engine::Handle<engine::ui::Image>(&light);
    highlight.totalTime = 0.5f;
    highlight.scaleTotalTime = 0.5f;
    highlight.maxScale = {1.2f, 1.2f};
    highlight.timeBetweenLoops = 1;
    // 0.4 of 0.5 s is 0.8 of the run. The band travels the button's width plus its own, 300 + 60 =
    // 360, so it stands at 288, and the scale is 1 + 0.8 × 0.2 = 1.16.
    Seconds(0.4f);
    const auto* band = light.node().GetScript<engine::ui::RectTransform>();
    EXPECT_NEAR(band->anchoredPosition().x, 0.8f * 360, 8) << "on its way past the button's right edge";
    EXPECT_NEAR(face.node().localScale().x, 1.16f, 0.01f);
    Seconds(0.15f);
    EXPECT_EQ(band->anchoredPosition().x, 0) << "reset for the next run";
    EXPECT_EQ(light.alpha(), 0);
    // At 1.55 s the 0.5 s run and the 1 s pause are over and the second run is 0.05 s old: a tenth
    // of the swelling, 1.02, is still within the tolerance. A run that continued from the old
    // scale would lie outside it.
    Seconds(1.0f);
    EXPECT_NEAR(face.node().localScale().x, 1, 0.05f) << "the next run starts from the button's own size";
}

TEST_F(UiScriptsTest, AnAnimatedButtonScalesItsAnimationToTheCanvasOnceHoweverOftenItIsShown) {
    // The menu has a canvas of its own with 64 reference units and no parent, so the button finds
    // that canvas and not the fixture's.
    engine::Node* menu = Instantiate(R"({"$type": "Template", "name": "Menu",
        "scripts": [{"$type": "Canvas", "referencePixelsPerUnit": 64}, {"$type": "RectTransform"}],
        "children": [{"id": "button", "name": "Button", "active": false,
            "scripts": [{"$type": "RectTransform"},
                        {"$type": "AnimatedButtonScaleBehaviour", "animationRoot": "@animation", "imageRoot": "@images"}],
            "children": [{"id": "animation", "name": "Animation",
                          "children": [{"id": "images", "name": "Images", "scale": [2, 4, 3]}]}]}]})",
                                     nullptr);
    ASSERT_NE(menu, nullptr);
    engine::Node& button = *menu->Find("Button");
    const engine::Node& animation = *menu->Find("Button/Animation");
    const engine::Node& images = *menu->Find("Button/Animation/Images");

    // The second round is the point: the scales are derived from the sizes the template gives, so
    // showing again must not multiply by 64 once more. The images are divided by the same 64 and
    // keep their size of 2 × 4 under the enlarged root, and depth is left alone.
    for (int shown = 0; shown < 2; ++shown) {
        button.SetActive(true);
        EXPECT_EQ(animation.localScale(), engine::Vec3(64, 64, 1)) << "the canvas's reference units per world unit";
        EXPECT_EQ(images.localScale(), engine::Vec3(2.0f / 64, 4.0f / 64, 3));
        button.SetActive(false);
    }
}

// A car body that stands where the test puts its node.
class StandingBody final : public engine::Script, public IPositionProvider {
public:
    explicit StandingBody(engine::Node& root) : root_(root) {}
    engine::Node& GetRoot() const override { return root_; }
    // Read from the node on each call, so moving the node changes the answer but tells no
    // listener. The test has to replace the body-position component to announce a move.
    engine::Vec3 GetPosition() const override { return root_.position(); }

private:
    engine::Node& root_;
};

TEST_F(UiScriptsTest, ALabelFollowsTheSelectedCarAMomentAfterItsLastChange) {
    // Cars and slots have event systems of their own that Seconds does not run, hence these two
    // and the `frames` helper below.
    CarEventSystems carEvents(*contexts_);
    SlotEventSystems slotEvents(*contexts_);
    // The game camera looks along +z from 10 m in front of the cars: at their depth the view spans
    // ±10.264 m across and ±5.7735 m up, so a quarter of each lands half way from the centre to the edge.
    engine::Node& eye = world.CreateNode("GameCamera");
    eye.SetPosition({0, 0, -10});
    CameraEntity& camera = contexts_->camera->CreateEntity();
    camera.isMain(true);
    camera.AddCamera(engine::Handle<engine::CameraView>(&eye.AddScript<engine::CameraView>(graphics)));

    SlotEntity& selected = contexts_->slot->CreateEntity();
    selected.AddSlot(0, SlotType::Hangar, std::make_shared<Slot>());
    selected.isSelected(true);
    SlotEntity& other = contexts_->slot->CreateEntity();
    other.AddSlot(1, SlotType::Hangar, std::make_shared<Slot>());
    // Makes a car the way the label looks for it: tied to its slot by the slot handler, with one
    // node for the body and another for the part that turns.
    const auto carOf = [&](SlotEntity& slot, engine::Node& body, engine::Node& turning) -> CarEntity& {
        CarEntity& car = contexts_->car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, slot.slot().slot);
        car.AddSlotHandler(engine::ecs::Ref<SlotEntity>(slot));
        car.AddBodyRotationRoot(engine::Handle<engine::Node>(&turning));
        car.AddBodyPosition(engine::Handle<IPositionProvider>(&body.AddScript<StandingBody>(body)));
        return car;
    };
    engine::Node& body = world.CreateNode("Body");
    body.SetPosition({10.264f / 2, 0, 0});
    engine::Node& turning = body.AddChild("Turning");
    // The two nodes differ on both axes, the body at half the width and this one at half the
    // height, so the label's x can only come from the body and its y from the turning part.
    turning.SetPosition({0, 5.7735f / 2, 0});
    CarEntity& car = carOf(selected, body, turning);
    engine::Node& parkedBody = world.CreateNode("ParkedBody");
    // A car in the slot that is not selected, placed well away from the other; a label that took
    // any car would be drawn to it.
    parkedBody.SetPosition({-8, -4, 0});
    carOf(other, parkedBody, parkedBody.AddChild("Turning"));

    engine::Node& labelNode = root.AddChild("Label");
    auto& label = labelNode.AddScript<engine::ui::RectTransform>(ui);
    auto& follow = labelNode.AddScript<CenteredLabelOnCarBehaviour>(ui);
    follow.labelRoot = engine::Handle<engine::ui::RectTransform>(&label);
    follow.CreateListeners(selected, Game());
    loop.StepFrame();  // the interface is laid out before any car is heard of
    const auto frames = [&](int count) {
        for (; count > 0; --count) {
            carEvents.Execute();
            slotEvents.Execute();
            loop.StepFrame();
        }
    };

    // Together with the next two frames this brackets the wait: still at the origin after two, in
    // place after four. Half of 960 and half of 540 give 480 and 270.
    frames(2);
    EXPECT_EQ(labelNode.position(), engine::Vec3(0, 0, 0)) << "it waits";
    frames(2);
    EXPECT_NEAR(labelNode.position().x, 480, 0.1f) << "over the middle of the body";
    EXPECT_NEAR(labelNode.position().y, 270, 0.1f) << "at the height of the part that turns";

    // The car moves twice in quick succession: the label waits for the last move.
    body.SetPosition({-10.264f / 2, -3, 0});
    turning.SetPosition({-10.264f / 2, -5.7735f / 2, 0});
    // The component is replaced by its own value: nothing in it differs, but the replacement
    // raises the change event.
    car.ReplaceBodyPosition(car.bodyPosition().value);
    frames(2);
    car.ReplaceBodyPosition(car.bodyPosition().value);
    // Four frames after the first change, long enough for one wait, but only two after the second,
    // so the label must still be at its old place.
    frames(2);
    EXPECT_NEAR(labelNode.position().x, 480, 0.1f) << "the second change started the wait again";
    frames(2);
    EXPECT_NEAR(labelNode.position().x, -480, 0.1f);
    EXPECT_NEAR(labelNode.position().y, -270, 0.1f);
    follow.DestroyListeners();
}

TEST_F(UiScriptsTest, ACardFrameWearsItsRaritysColoursAndNoCardLeavesItAsItIs) {
    engine::Node& card = root.AddChild("Card");
    auto& frame = Panel(card, "Border", {0, 0}, {200, 280});
    auto& gradient = frame.node().AddScript<GradientMeshEffect>();
    auto& back = Panel(card, "Back", {0, 0}, {180, 260});
    auto& painter = card.AddScript<BaseCardBorderBehaviour>();
    painter.border = engine::Handle<engine::ui::Image>(&frame);
    painter.borderBack = engine::Handle<engine::ui::Image>(&back);

    painter.SetBorderColor(CardType::Rocket);
    const RarityData& rarity = *Data::Cards()->GetCardData(CardType::Rocket)->Rarity();
    // The gradient keeps its colours as whole channel steps, so the rarity's are put through the
    // same conversion; compared raw, they could differ by rounding alone.
    EXPECT_EQ(gradient.TopColor(), GradientMeshEffect::ToWholeChannels(rarity.gradientColorTop));
    EXPECT_EQ(gradient.BottomColor(), GradientMeshEffect::ToWholeChannels(rarity.gradientColorBottom));
    EXPECT_EQ(back.color(), rarity.backColor);

    // Black serves as a marker: if CardType::None painted anything, the back would no longer be
    // black afterwards.
    back.SetColor({0, 0, 0, 1});
    painter.SetBorderColor(CardType::None);
    EXPECT_EQ(back.color(), engine::Color(0, 0, 0, 1));
}

TEST_F(UiScriptsTest, ACarPictureFollowsTheModelOfItsCarAndShowsNothingWithoutAMode) {
    CarEventSystems carEvents(*contexts_);
    auto& picture = Panel(root, "Car", {0, 0}, {10, 10});
    auto& view = picture.node().AddScript<CarByCarTypeImageBehaviour>();
    view.image = engine::Handle<engine::ui::Image>(&picture);
    // The picture starts as a 10 × 10 panel, so a width above 10 after binding can only come from
    // this option.
    view.shouldResetToNativeSize = true;
    CarEntity& car = contexts_->car->CreateEntity();
    car.AddCarType(CarType::MonsterTruck);
    view.CreateListeners(car, Game());
    const auto truck = picture.sprite();
    EXPECT_NE(truck, engine::kNoImage);
    EXPECT_GT(picture.node().GetScript<engine::ui::RectTransform>()->sizeDelta().x, 10) << "sized to its picture";

    car.ReplaceCarType(CarType::SuperA);
    // The picture follows the component through the car events, so the new model shows only after
    // they have been delivered.
    carEvents.Execute();
    EXPECT_NE(picture.sprite(), truck);
    view.DestroyListeners();
    // Set after the binding is released, so that the direct call below is the only thing that can
    // change the picture. It must clear the truck or car shown before, not keep it.
    view.mode = BaseCarIconBehaviour::Mode::None;
    view.SetCarType(CarType::MonsterTruck);
    EXPECT_EQ(picture.sprite(), engine::kNoImage);
}

TEST_F(UiScriptsTest, AnElementAsksItsLayoutForTheSizeOfEachState) {
    engine::Node& panel = root.AddChild("Panel");
    panel.AddScript<engine::ui::RectTransform>(ui);
    auto& element = panel.AddScript<engine::ui::LayoutElement>();
    auto& size = panel.AddScript<TweenPreferredSizeBehaviour>(tweens);
    size.defaultParams.target = {400, 100};
    size.paramsDictionary[GameState::Map].target = {200, 100};
    size.paramsDictionary[GameState::Map].duration = 0.2f;
    // The second argument asks for the size at once: it is checked with no frame in between. The
    // later calls pass false and take their duration.
    size.TweenByState(GameState::HangarMain, true);
    EXPECT_EQ(element.preferredSize(), engine::Vec2(400, 100));
    size.TweenByState(GameState::Shop, false);
    Seconds(0.1f);
    EXPECT_EQ(element.preferredSize(), engine::Vec2(400, 100)) << "a state it does not name leaves it be";
    size.TweenByState(GameState::Map, false);
    // Half of the 0.2 s is over, so the width is strictly between 400 and 200; 0.15 s more passes
    // the end, where the target must be met exactly.
    Seconds(0.1f);
    EXPECT_LT(element.preferredSize().x, 400);
    EXPECT_GT(element.preferredSize().x, 200);
    Seconds(0.15f);
    EXPECT_EQ(element.preferredSize(), engine::Vec2(200, 100));
}

TEST_F(UiScriptsTest, TheChapterLayerFadesInWhileAChapterIsSelected) {
    engine::Node& layer = root.AddChild("Chapters");
    layer.AddScript<engine::ui::RectTransform>(ui);
    auto& group = layer.AddScript<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    auto& fade = layer.AddScript<TweenFadeMapChapterBehaviour>(tweens);
    fade.fadeIn.target = 1;
    fade.fadeIn.duration = 0.2f;
    fade.fadeOut.target = 0;
    fade.fadeOut.duration = 0.2f;
    UiEntity& screen = contexts_->ui->CreateEntity();
    fade.CreateListeners(screen, Game());
    // Map events are delivered by hand, before the frames in which the fade runs, because Seconds
    // does not pass them on.
    MapEventSystems mapEvents(*contexts_);

    // A selected map entity without a chapter comes first, to show that selection alone does not
    // start the fade.
    MapEntity& marker = contexts_->map->CreateEntity();
    marker.isSelected(true);
    mapEvents.Execute();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.alpha(), 0) << "only chapters count";

    MapEntity& chapter = contexts_->map->CreateEntity();
    // Only the presence of the component counts here, so it carries no chapter data.
    chapter.AddChapter(nullptr);
    chapter.isSelected(true);
    mapEvents.Execute();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    EXPECT_FALSE(group.blocksRaycasts());
    chapter.isSelected(false);
    mapEvents.Execute();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_TRUE(group.blocksRaycasts());
    fade.DestroyListeners();
}

TEST_F(UiScriptsTest, TheRewardsScreenCountsGemsWithoutThoseStillToCome) {
    MetaEntity& gems = contexts_->meta->CreateEntity();
    gems.isGems(true);
    gems.AddLong(120);
    gems.AddActualLong(120);
    engine::Node& node = root.AddChild("Gems");
    node.AddScript<engine::ui::RectTransform>(ui);
    auto& text = node.AddScript<engine::ui::Text>(ui);
    auto& label = node.AddScript<RewardScreenGemsLabelBehaviour>();
    label.gemsLabelText = engine::Handle<engine::ui::Text>(&text);
    UiEntity& screen = contexts_->ui->CreateEntity();
    label.CreateListeners(screen, Game());

    // Only gems count: 120 - (30 + 20) = 70, and the 500 coins change nothing. The amount is also
    // written to the entity's ActualLong, so whatever else reads the counted gems agrees with this
    // label.
    auto rewards = std::make_shared<std::vector<std::shared_ptr<BaseRewardCardResult>>>();
    auto money = [](CurrencyType type, int quantity) {
        auto reward = std::make_shared<MoneyRewardCardResult>();
        reward->currencyType = type;
        reward->quantity = quantity;
        return reward;
    };
    rewards->push_back(money(CurrencyType::Gem, 30));
    rewards->push_back(money(CurrencyType::Coin, 500));
    rewards->push_back(money(CurrencyType::Gem, 20));
    UiEntity& chosen = contexts_->ui->CreateEntity();
    // The rewards and the mark of being selected sit on an entity other than the bound screen, so
    // the label has to find them in the Ui context.
    chosen.AddRewards(rewards);
    chosen.isRewardsSelected(true);
    Seconds(0.05f);
    EXPECT_EQ(text.text(), "70");
    EXPECT_EQ(gems.actualLong().value, 70);
    label.DestroyListeners();
}

TEST_F(UiScriptsTest, TouchingTheScreenRestartsTheIdleAdvertsCountdown) {
    engine::Node& node = root.AddChild("IdleReset");
    auto& reset = node.AddScript<InterstitialIdleResetBehaviour>(input);
    Seconds(0.05f);
    reset.ResetIfNeeded();  // without the countdown's entity nothing happens

    MetaEntity& idle = contexts_->meta->CreateEntity();
    idle.isInterstitialForIdle(true);
    idle.AddTimeRemaining(3);
    // Nothing in this fixture counts the time down, so it stays at 3 until the script touches it.
    // That makes any later change the script's own doing.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(idle.timeRemaining().value, 3);
    input.InjectTap({960, 540});
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(idle.timeRemaining().value, 60);
    // Moved off 60 first, as a second reset would otherwise be invisible. The pause acts in the
    // broadcast itself, with no frame needed.
    idle.ReplaceTimeRemaining(5);
    world.BroadcastPauseChanged(true);
    EXPECT_FLOAT_EQ(idle.timeRemaining().value, 60);
}

TEST_F(UiScriptsTest, SubscribedObjectsSwapWhenTheSubscriptionStartsAndEnds) {
    engine::Node& badge = root.AddChild("Badge");
    engine::Node& offer = root.AddChild("Offer");
    engine::Node& node = root.AddChild("Switch");
    auto& sw = node.AddScript<SubscriptionStateEnableBehaviour>();
    sw.enableOnActiveObjects = {badge.handle()};
    sw.disableOnActiveObjects = {offer.handle()};
    UiEntity& screen = contexts_->ui->CreateEntity();
    sw.CreateListeners(screen, Game());
    // Binding applies the current state at once, before any event: with no subscription the badge
    // is off and the offer on.
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_TRUE(offer.activeSelf());

    // The subscription has its own event systems; each change below is seen only after they
    // execute.
    auto subscriptionEvents = std::make_unique<SubscriptionEventSystems>(*contexts_);
    contexts_->subscription->isActiveSubscription(true);
    subscriptionEvents->Execute();
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FALSE(offer.activeSelf());
    contexts_->subscription->isActiveSubscription(false);
    subscriptionEvents->Execute();
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_TRUE(offer.activeSelf());

    // Once released, the script leaves both objects as they were last set, so the offer stays on
    // although the subscription starts again.
    sw.DestroyListeners();
    contexts_->subscription->isActiveSubscription(true);
    subscriptionEvents->Execute();
    EXPECT_TRUE(offer.activeSelf());
}

}  // namespace
}  // namespace game
