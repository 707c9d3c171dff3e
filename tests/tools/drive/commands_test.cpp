// The driver's commands that look into the game and change its surroundings, played in order on one game: each line's
// answer must succeed or fail as the table says, and hold the value given at a place in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ordered_map.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/internet/message_popup.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/types/card_type.h"
#include "game/types/popup_type.h"
#include "game/types/shell.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

TEST(DriverCommands, LookIntoTheModelWaitForItAndCutTheNetwork) {
    DrivenGame game;
    const auto none = nlohmann::json::array();
    PlayCases(
        game,
        {
            {"until state SubscriptionWeek 3"},
            {"entities Game GameState", true, "/entities", {{{"GameState", {{"state", "SubscriptionWeek"}}}}}},
            {"entities Meta Coins", true, "/entities/0/Long/value", 0},
            {"entities Ui Screen", true, "/entities", none},
            {"entities Ui Screen", true, "/count", 0},
            {"entities Camera UiCamera", true, "/count", 1},
            {"entities Camera UiCamera", true, "/entities/0/Position/value", {{"x", 0}, {"y", 0}, {"z", 0}}},
            {"entities Camera UiCamera", true, "/entities/0/View/value", "IView"},
            {"entities Meta InternetAvailable", true, "/entities/0", {{"InternetAvailable", nlohmann::json::object()}}},
            // The game sees the network go: its mirror of the internet's reachability empties, and fills when it is
            // back.
            {"network off", true, "/network", "off"},
            {"run 0.5"},
            {"entities Meta InternetAvailable", true, "/entities", none},
            {"network on"},
            {"run 1.5"},
            {"entities Meta InternetAvailable", true, "/entities/0", {{"InternetAvailable", nlohmann::json::object()}}},
            {"until popup Message 0.2", false, "/error", "no open popup \"Message\" after 0.2 s"},
            {"until state HangarMain 0.2", false},
            {"until colour red 1", false, "/error", "usage: until state|popup|text|control|start WHAT SECONDS"},
            {"entities Nowhere", false, "/error", "no context is named Nowhere"},
            {"entities Game Nothing", false, "/error", "Game has no component Nothing"},
            {"entities", false},
            {"network maybe", false},
        });
    const auto stats = game.Execute("stats");
    EXPECT_GE(stats["entities"], 10) << "the model's live entities, in all its contexts";
}

// What no screen of the opening game holds: a map of cards, references between entities, and a list of records that
// their descriptions write out.
TEST(DriverCommands, EntitiesShowMapsListsReferencesAndDescribedRecords) {
    DrivenGame game;
    game.Execute("run 0.5");
    auto& contexts = game::Contexts::sharedInstance();
    auto& car = contexts.car->CreateEntity();
    auto& card = contexts.card->CreateEntity();
    using Cards = engine::ecs::OrderedMap<game::CardType, engine::ecs::Ref<game::CardEntity>>;
    car.AddCarCards(std::make_shared<Cards>(Cards{{game::CardType::Rocket, card}, {game::CardType::Turbo, nullptr}}));
    card.AddHandler(car);
    card.AddHistoryShells(std::make_shared<std::vector<game::Shell>>(std::vector<game::Shell>{
        {.id = "rig", .carType = game::CarType::Hummer, .level = 2, .abilities = {game::CardType::Turbo}}}));
    const std::string carName = "Car " + std::to_string(car.creationIndex());
    const std::string cardName = "Card " + std::to_string(card.creationIndex());
    PlayCases(
        game,
        {
            {"entities Car CarCards", true, "/entities/0/CarCards/value", {{"Rocket", cardName}, {"Turbo", nullptr}}},
            {"entities Card Handler", true, "/entities/0/Handler/value", carName},
            {"entities Card HistoryShells",
             true,
             "/entities/0/HistoryShells/value",
             {{{"id", "rig"},
               {"carType", "Hummer"},
               {"rarityType", "Common"},
               {"level", 2},
               {"abilities", {"Turbo"}}}}},
        });
    car.Destroy();
    EXPECT_EQ(game.Execute("entities Card Handler")["entities"][0]["Handler"]["value"], carName + " (destroyed)");
}

TEST(DriverCommands, APreferenceIsStoredWithTheTypeTheScriptGives) {
    DrivenGame game;
    PlayCases(game,
              {
                  {"pref subscription_buy_popup_closed 1 int"},
                  {"pref is_complete_main_chain_tutorial 1 int"},
                  {"pref is_complete_main_chain_tutorial", true, "/value", 1},
                  {"pref player_name 7 text", true, "/value", "7"},
                  {"pref volume 0.25 real", true, "/value", 0.25},
                  {"pref volume nine real", false, "/error", "\"nine\" is not a real"},
                  {"pref coins 1.5 int", false, "/error", "\"1.5\" is not an int"},
                  {"pref coins 3 bool", false, "/error", "a preference is an int, a real or a text, not \"bool\""},
                  {"pref coins 3", false, "/error", "usage: pref KEY [VALUE int|real|text]"},
                  {"pref coins", true, "/value", nullptr},
                  {"pref-version app_version", true, "/value", modules::general::TargetSettings::VersionName()},
                  {"pref-version", false, "/error", "usage: pref-version KEY"},
                  {"until state HangarMain 3"},
                  {"expect waited > 0"},
                  {"until state HangarMain 3", true, "/waited", 0},
                  {"until start ready 3"},
                  {"until popup Message 0.1", false},
              });
}

// What a script asks of the last answer: a met expectation answers ok and changes nothing, and a failed one ends the
// run; a failed command is an answer that later expectations can look at too.
TEST(DriverCommands, ExpectLooksAtTheLastAnswerAndAFailedOneStopsTheRun) {
    DrivenGame game;
    PlayCases(game, {
                        {"until state SubscriptionWeek 3"},
                        {"state"},
                        {"expect state == SubscriptionWeek"},
                        {"expect popups != [\"Message\"]"},
                        {"expect frame > 3"},
                        {"tap Nowhere", false},
                        {"expect error ~ Nowhere"},
                        {"expect ok == false"},
                        {"expect state =~ x", false, "/error", "\"=~\" is not one of == != < > ~ !~"},
                    });
    EXPECT_FALSE(game.stopped());
    PlayCases(game,
              {{"run 0.1"},
               {"stats"},
               {"expect frame_ms_max > 0"},
               {"state"},
               {"expect state == Race", false, "/error", "expected state == Race, but state is \"SubscriptionWeek\""}});
    EXPECT_TRUE(game.stopped());
    EXPECT_TRUE(game.failed());
}

// The message popup's two buttons (the corner's cross and "OK") both close it through one handler: `ui` lists it,
// and `press` finds a control by handler, by node name or by its words (or by either of two names), counting the ones
// a tap would reach; `tap at` taps the middle of what it names.
TEST(DriverCommands, PressTapsTheControlBoundToAHandlerNamedOrShowingTheWords) {
    DrivenGame game;
    const auto open = [&] {
        game::CreateMessagePopup(game::Contexts::sharedInstance(), game::PopupType::Message, "Hello");
        PlayCases(game, {{"until control OK 1"}, {"run 0.5"}});
    };
    // The weekly offer that a fresh game opens with is closed first, so that the message is the only popup.
    PlayCases(game, {{"until popup SubscriptionWeek 3"},
                     {"run 0.5"},
                     {"press CloseAllSubscriptionBuyPopupsBehaviour.Close"},
                     {"run 1"},
                     {"state", true, "/popups", nlohmann::json::array()}});
    open();
    const auto items = game.Execute("ui")["items"];
    // The race behind the popup lists its card buttons too; only the popup's controls count here.
    std::vector<nlohmann::json> bound;
    for (const auto& item : items) {
        const bool onThePopup = item["path"].get<std::string>().find("GUI_Popups_Message") != std::string::npos;
        if (onThePopup && item.contains("handlers")) bound.push_back(item["handlers"]);
    }
    EXPECT_EQ(bound, std::vector<nlohmann::json>(2, {"PopupCloseButtonBehaviour.ClosePopup"})) << items;
    PlayCases(game, {
                        {"press ClosePopup 3", false, "/error", "only 2 controls \"ClosePopup\" can be tapped"},
                        {"press Hello", false, "/error", "no control \"Hello\" can be tapped"},
                        {"press PopupCloseButtonBehaviour.ClosePopup 2", true, "/path",
                         "GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok"},
                        {"until state Start 1"},
                    });
    // A tap at where a thing shows reaches what is drawn there: at the message's words it closes nothing, at its OK it
    // closes the message.
    open();
    PlayCases(game, {{"tap at Hello 2", false, "/error", "no visible \"Hello\""},
                     {"tap at Hello"},
                     {"run 0.5"},
                     {"state", true, "/popups", {"Message"}},
                     {"tap at OK"},
                     {"run 1"},
                     {"state", true, "/popups", nlohmann::json::array()}});
    for (const char* press : {"press OK", "press Ok", "press PopupCloseButtonBehaviour", "press Later|Ok"}) {
        open();
        PlayCases(game, {{"state", true, "/popups", {"Message"}},
                         {press},
                         {"run 1"},
                         {"state", true, "/popups", nlohmann::json::array()}});
    }
}

// The weekly offer slides and scales in: its close button, pressed the moment a tap could reach it, is tapped once
// it stands still, where it is, rather than where it was a frame before.
TEST(DriverCommands, PressWaitsForAControlThatStillMovesIn) {
    DrivenGame game;
    PlayCases(game, {{"until control CloseAllSubscriptionBuyPopupsBehaviour.Close 3"},
                     {"press CloseAllSubscriptionBuyPopupsBehaviour.Close"},
                     {"run 1"},
                     {"state", true, "/popups", nlohmann::json::array()}});
}

// Past the first screen's offer, a message saying "Hello" opens.
void ShowHello(DrivenGame& game) {
    PlayCases(game, {{"until popup SubscriptionWeek 3"},
                     {"run 0.5"},
                     {"press CloseAllSubscriptionBuyPopupsBehaviour.Close"},
                     {"run 1"}});
    game::CreateMessagePopup(game::Contexts::sharedInstance(), game::PopupType::Message, "Hello");
}

// A panel may hide its buttons under a canvas group until it stands, as the result's panels do while they grow in: a
// press waits for such a button to show, and names one that never shows as hidden. The message's OK stands hidden so.
TEST(DriverCommands, PressWaitsForAControlThatItsPanelHidesWhileItComesIn) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {{"until control OK 1"}, {"run 0.5"}});
    engine::Node* ok = game.host().world().Find("GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok");
    ASSERT_NE(ok, nullptr);
    auto& group = ok->AddScript<engine::ui::CanvasGroup>();
    const auto show = [&group](bool shown) {
        group.SetAlpha(shown ? 1.0f : 0.0f);
        group.SetBlocksRaycasts(shown);
    };
    show(false);
    PlayCases(game, {{"run 0.1"},
                     {"press OK", false, "/error", "the control \"OK\" is still hidden after 3 s"},
                     {"state", true, "/popups", {"Message"}}});
    game.host().tweens().Virtual(*ok, 0, 1, 0.3f, [](float) {}).OnComplete([&] { show(true); });
    PlayCases(game, {{"press OK"}, {"run 1"}, {"state", true, "/popups", nlohmann::json::array()}});
}

// Two things on screen, named by their words or by a tail of their paths, stand clear of each other or meet: a
// message's words stand above its button, some pixels clear of it, and the button's label lies inside it; a tail must
// begin at a node. The same name picks one thing out of the screen's list, and the rectangle whose brightness is
// measured: the first of those named so, or the N-th. A name that no text or control bears may name a picture, such as
// the message's card, which its words lie on (within it, as it is not within them, 40 pixels in from each side and more
// from its top and foot, as it reaches as far past them), in the middle of the window, as many pixels from its left
// edge as from its right; there is no second card, and, counted after each name, no second "Hello". The list tells in
// how many lines a text is drawn, and at what size in pixels: the message's 44 units on a canvas 1080 units high, in a
// window 720 pixels high.
TEST(DriverCommands, ApartTellsWhetherTwoThingsOnScreenMeet) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game,
              {
                  {"until control OK 1"},
                  {"run 0.5"},
                  {"apart Hello Body/Ok", true, "/apart", true},
                  {"apart Hello Body/Ok", true, "/overlap", {0, 0}},
                  {"apart Hello Body/Ok", true, "/gap", 20},
                  {"apart OK GUI_Popups_Message/Card/Body/Ok", true, "/apart", false},
                  {"apart OK GUI_Popups_Message/Card/Body/Ok", true, "/gap", 0},
                  {"apart Hello Hello", true, "/apart", false},
                  {"ui Body/Ok", true, "/items/0/path", "GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok"},
                  {"ui Body/Ok", true, "/items/1", nullptr},
                  {"ui Hello", true, "/items/0/lines", 1},
                  {"ui Hello", true, "/items/0/size", 29.3},
                  {"apart Hello GUI_Popups_Message/Card", true, "/apart", false},
                  {"apart Hello GUI_Popups_Message/Card", true, "/within", true},
                  {"apart GUI_Popups_Message/Card Hello", true, "/within", false},
                  {"apart Hello GUI_Popups_Message/Card", true, "/inset", {40, 111, 40, 129}},
                  {"apart GUI_Popups_Message/Card Hello", true, "/inset", {-40, -111, -40, -129}},
                  {"apart Hello GUI_Popups_Message/Card 1", true, "/within", true},
                  {"apart Hello GUI_Popups_Message/Card 2", false, "/error", "no visible \"GUI_Popups_Message/Card\""},
                  {"apart Hello 1 GUI_Popups_Message/Card 1", true, "/within", true},
                  {"apart Hello 2 GUI_Popups_Message/Card 1", false, "/error", "no visible \"Hello\""},
                  {"apart Hello 0 GUI_Popups_Message/Card 1", false, "/error", "apart counts from 1"},
                  {"brightness GUI_Popups_Message/Card", true},
                  {"ui GUI_Popups_Message/Card", true, "/items/0/kind", "picture"},
                  {"ui GUI_Popups_Message/Card", true, "/items/0/edges", {307, 153, 307, 153}},
                  {"apart Hello ody/Ok", false, "/error", "no visible \"ody/Ok\""},
                  {"apart Hello", false, "/error", "usage: apart WHAT WHAT [N] | WHAT N WHAT N"},
                  {"brightness Body/Ok", true},
                  {"brightness Body/Ok 1", true},
                  {"brightness Body/Ok 2", false, "/error", "no visible \"Body/Ok\""},
                  {"brightness ody/Ok", false, "/error", "no visible \"ody/Ok\""},
                  {"brightness 1 2 3", false, "/error", "usage: brightness X Y W H|WHAT [N]"},
              });
}

// Every text on or under a node stands clear of every picture on or under another, or the texts that meet one are
// named with the pictures they meet: the message's words stand clear of its button, and its button's label lies on
// the button; each text lies on the card, named by its node, which holds the button's own picture too, and no text is
// taken to meet its own letters. With "others" a text is taken only against the pictures outside the node of the first
// path that holds it: the button's label against the card, not against its own button.
TEST(DriverCommands, ClearNamesTheTextsThatMeetAPicture) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {
                        {"until control OK 1"},
                        {"run 0.5"},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/clear", false},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/met/0/text", "OK"},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/met/0/pictures/0",
                         "GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok"},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/met/1", nullptr},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/texts", 2},
                        {"clear GUI_Popups_Message/Card/Body Body/Ok", true, "/cut", 0},
                        {"clear GUI_Popups_Message/Card GUI_Popups_Message/Card", true, "/texts", 3},
                        {"clear GUI_Popups_Message/Card GUI_Popups_Message/Card", true, "/met/1/text", "Hello"},
                        {"clear GUI_Popups_Message/Card GUI_Popups_Message/Card",
                         true,
                         "/met/1/pictures",
                         {"GameScene/LateUiRoot/GUI_Popups_Message/Card"}},
                        {"clear GUI_Popups_Message/Card GUI_Popups_Message/Card", true, "/met/2/pictures/1",
                         "GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok"},
                        {"clear Body/Ok ody/Ok", false, "/error", "no picture on or under \"ody/Ok\""},
                        {"clear ody/Ok Body/Ok", false, "/error", "no visible text or control on or under \"ody/Ok\""},
                        {"clear Body/Ok Body/Ok others", true, "/clear", true},
                        {"clear Body/Ok GUI_Popups_Message/Card others", true, "/met/0/text", "OK"},
                        {"clear GUI_Popups_Message/Card GUI_Popups_Message/Card others", true, "/clear", true},
                        {"clear Body/Ok Body/Ok all", false, "/error", "usage: clear WHAT WHAT [others]"},
                        {"clear Body/Ok", false, "/error", "usage: clear WHAT WHAT [others]"},
                    });
}

// A turned picture is taken by its slanted outline, not by the box around it. The message's button, turned an eighth
// of a turn and moved so that the box around it takes in a corner of the message's words, stands clear of them by its
// outline: off the words' right corner past its short side, off their left corner past its long one. A little nearer
// the left corner, its outline meets them too. Moved across the window's edge, its label is cut there.
TEST(DriverCommands, ClearTakesATurnedPictureByItsOutline) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {{"until control OK 1"}, {"run 0.5"}});
    engine::Node* button = game.host().world().Find("GameScene/LateUiRoot/GUI_Popups_Message/Card/Body/Ok");
    ASSERT_NE(button, nullptr);
    auto* box = button->GetScript<engine::ui::RectTransform>();
    const auto rect = [&](const std::string& what) { return game.Execute("ui " + what)["items"][0]["rect"]; };
    const float unitsPerPixel = box->size().x / rect("Body/Ok")[2].get<float>();
    button->SetLocalRotation(glm::angleAxis(glm::radians(45.0f), engine::Vec3(0, 0, 1)));
    // Moves the button's middle to (dx, dy) pixels from the words' bottom right or bottom left corner, a step at a
    // time, as the card's own scale lies between the button's units and the window's pixels.
    const auto standOff = [&](bool right, float dx, float dy) {
        for (int step = 0; step < 4; ++step) {
            const auto words = rect("Body/Message"), at = rect("Body/Ok");
            const float cornerX = words[0].get<float>() + (right ? words[2].get<float>() : 0);
            const float cornerY = words[1].get<float>() + words[3].get<float>();
            const engine::Vec2 shift{cornerX + dx - at[0].get<float>() - at[2].get<float>() / 2,
                                     cornerY + dy - at[1].get<float>() - at[3].get<float>() / 2};
            box->SetAnchoredPosition(box->anchoredPosition() + engine::Vec2{shift.x, -shift.y} * unitsPerPixel);
            game.Execute("run 0.1");
        }
    };
    standOff(true, 100, 100);
    PlayCases(game, {{"apart Body/Message Body/Ok", true, "/apart", false},
                     {"clear Body/Message Body/Ok", true, "/clear", true}});
    standOff(false, -100, 100);
    PlayCases(game, {{"apart Body/Message Body/Ok", true, "/apart", false},
                     {"clear Body/Message Body/Ok", true, "/clear", true}});
    standOff(false, -60, 60);
    PlayCases(game, {{"clear Body/Message Body/Ok", true, "/met/0/text", "Hello"}});
    // With its middle moved to about the window's left edge, its label is cut there, and still taken.
    const auto at = rect("Body/Ok");
    box->SetAnchoredPosition(box->anchoredPosition() -
                             engine::Vec2{at[0].get<float>() + at[2].get<float>() / 2, 0} * unitsPerPixel);
    game.Execute("run 0.1");
    PlayCases(game, {{"clear Body/Ok/Label Body/Message", true, "/texts", 1},
                     {"clear Body/Ok/Label Body/Message", true, "/cut", 1}});
}

// A named control's brightness is read where the window shows it: a tall window shows the game's picture between bars,
// and the control's pixels, which are the picture's, lie past the bar above it (they were read as the window's, over
// the bar and the picture's top). The message's OK reads alike in a landscape window and in a tall one.
TEST(DriverCommands, ANamedControlsBrightnessIsReadWhereATallWindowShowsIt) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {{"until control OK 1"}, {"run 0.5"}});
    const double landscape = game.Execute("brightness Body/Ok")["brightness"].get<double>();
    PlayCases(game, {{"size 720x1280", true}, {"run 0.5", true}});
    const double tall = game.Execute("brightness Body/Ok")["brightness"].get<double>();
    EXPECT_GT(landscape, 60);
    EXPECT_NEAR(tall, landscape, 15);
}

// A picture drawn greyed keeps its brightness and loses its colour, which a greyed card in a list shows: the message's
// card, once drawn through the greyscale material, reads as bright as before, its colour gone but for its words'.
TEST(DriverCommands, AGreyedPictureReadsAsBrightAndWithoutColour) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {{"until control OK 1"}, {"run 0.5"}});
    const nlohmann::json inColour = game.Execute("brightness GUI_Popups_Message/Card");
    engine::Node* card = game.host().world().Find("GameScene/LateUiRoot/GUI_Popups_Message/Card");
    ASSERT_NE(card, nullptr);
    auto grey = std::make_shared<engine::Material>("Greyscale");
    grey->SetFloat(engine::material_param::kGrey, 1);
    card->GetScript<engine::ui::Image>()->SetMaterial(grey);
    game.Execute("run 0.1");
    const nlohmann::json greyed = game.Execute("brightness GUI_Popups_Message/Card");
    EXPECT_GT(inColour["colour"].get<double>(), 40);
    EXPECT_LT(greyed["colour"].get<double>(), 10);
    EXPECT_NEAR(greyed["brightness"].get<double>(), inColour["brightness"].get<double>(), 10);
}

// A picture is told with how opaque it is drawn: its colour's alpha through the fades of its node and those above it.
// The message's card, drawn whole, at half its colour's strength, and under a fade of half of that on its own node.
TEST(DriverCommands, APicturesAlphaIsItsColoursThroughItsFades) {
    DrivenGame game;
    ShowHello(game);
    PlayCases(game, {{"until control OK 1"}, {"run 0.5"}, {"ui GUI_Popups_Message/Card", true, "/items/0/alpha", 1}});
    engine::Node* card = game.host().world().Find("GameScene/LateUiRoot/GUI_Popups_Message/Card");
    ASSERT_NE(card, nullptr);
    card->GetScript<engine::ui::Image>()->SetAlpha(0.5f);
    PlayCases(game, {{"ui GUI_Popups_Message/Card", true, "/items/0/alpha", 0.5}});
    card->AddScript<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    PlayCases(game, {{"ui GUI_Popups_Message/Card", true, "/items/0/alpha", 0.25}});
}

// The window takes another size, as a player's resizing gives it: the next frame's picture has that size, whose foot
// lies below the 1280 x 720 picture's. A size the window cannot take is refused.
TEST(DriverCommands, SizeResizesTheWindow) {
    DrivenGame game;
    PlayCases(game, {
                        {"brightness 1000 740 24 28", false, "/error", "the rectangle holds no pixel of the frame"},
                        {"size 1024x768", true, "/size", {1024, 768}},
                        {"run 0.1", true},
                        {"brightness 1000 740 24 28", true},
                        {"size", false, "/error", "usage: size WIDTHxHEIGHT"},
                        {"size 1024x7", false, "/error", "usage: size WIDTHxHEIGHT, each from 16 to 8192 pixels"},
                        {"size 1024x768x2", false, "/error", "usage: size WIDTHxHEIGHT, each from 16 to 8192 pixels"},
                    });
}

// Mistakes that once answered ok: a picture into no folder, and a wait longer than any run.
TEST(DriverCommands, AShotIntoNoFolderAndAnEndlessRunAreErrors) {
    DrivenGame game;
    PlayCases(game, {
                        {"shot no-such-folder/a.png", false},
                        {"run 1e308", false, "/error", "\"1e308\" seconds is longer than a command may run (86400 s)"},
                        {"until state HangarMain 1e9", false},
                        {"run 0.1", true},
                    });
    EXPECT_FALSE(game.stopped());
}

}  // namespace
}  // namespace drive
