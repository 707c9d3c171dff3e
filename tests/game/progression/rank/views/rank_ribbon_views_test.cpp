// The rank ribbon: league numbers in Roman numerals, and the league-up that plays once when the points first reach a
// league, over the shipped leagues.
#include "game/progression/rank/views/rank_ribbon_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/particles/particle_runner.h"
#include "engine/particles/register_types.h"
#include "engine/render/canvas.h"
#include "engine/render/register_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "game/app/view_paths.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/league/league_data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/storage/rank_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/fresh_contexts.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// Zero is in range and gives an empty string; 1 to 3999 give numerals with the subtractive pairs,
// so 1994 reads as M, CM, XC and IV.
TEST(RankRibbonToRoman, WritesLeagueNumbersAsRomanNumeralsAndRefusesWhatTheyCannotWrite) {
    const std::pair<int, const char*> cases[] = {{0, ""},           {1, "I"},           {4, "IV"},  {9, "IX"},
                                                 {14, "XIV"},       {40, "XL"},         {90, "XC"}, {400, "CD"},
                                                 {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [number, roman] : cases) EXPECT_EQ(RankRibbonBehaviour::ToRoman(number), roman) << number;
    // 3999 is the last number accepted, since 4000 would need a fourth M. Both ends of the range
    // throw rather than return a partial numeral.
    EXPECT_THROW(RankRibbonBehaviour::ToRoman(4000), std::out_of_range);
    EXPECT_THROW(RankRibbonBehaviour::ToRoman(-1), std::out_of_range);
}

// Runs the ribbon against the shared contexts and services with the content folder's own leagues,
// so the points used in the tests depend on the league borders in that data. Each test gives the
// rank entity its amount, binds with CreateListeners and unbinds with DestroyListeners before the
// fixture is torn down.
class RankRibbonViewsTest : public engine::ui::UiTest {
protected:
    RankRibbonViewsTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterModelEnumerations(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterViewPaths();
        engine::AddArtFileKinds(resources_);
        // The league-up test finds the Tutorial layer by this name to check where the lifted
        // emblem is drawn.
        graphics.sortingLayers().SetNames({"Default", "Tutorial"});
        engine::ui::RegisterUiTypes(engine::Types(), ui);
        engine::RegisterParticleTypes(engine::Types(), particles_, ui);
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition([](Contexts& made, Services::Properties& services) {
                // The rank service is built on the prefs service, so the prefs service has to be
                // assigned first.
                services.prefsService = std::make_shared<PrefsService>(made);
                services.rankService = std::make_shared<RankService>(made, *services.prefsService);
            }));
        // Setting the flag makes the rank entity, so it comes before rankEntity() is read. The
        // entity has no amount yet; each test adds its own.
        contexts().meta->isRank(true);
        rank_ = contexts().meta->rankEntity();
        ribbon_ = &MakeRibbon();
    }
    // The nodes go first, while the services their scripts were bound with still exist. The
    // members are destroyed only after this body has run.
    ~RankRibbonViewsTest() override {
        world.Clear();
        Services::ResetSharedInstance();
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }

    // Any number above the numbered leagues gives the master league, the same one however far
    // above it is. The numbers start at 1.
    static const LeagueData& League(int number) {
        const LeaguesData& leagues = *Data::Rank()->Leagues();
        return number > leagues.NonMasterLeaguesCount() ? *leagues.GetMasterLeague()
                                                        : *leagues.GetNonMasterLeague(number);
    }

    // The ribbon as the garage's bar carries it: the emblem's two faces side by side, the number on the shown one,
    // and the darkening and the middle of the screen for the league-up.
    RankRibbonBehaviour& MakeRibbon() {
        engine::Node& screen = root.AddChild("Hangar");
        engine::Node& holder = Box(screen, "Emblem", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {136, 136}).node();
        // Both faces have the same size and place within the holder, so switching one off and the
        // other on changes the picture without moving it.
        engine::Node& animated =
            Box(holder, "Animated", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 136}).node();
        engine::Node& still = Box(holder, "Still", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 136}).node();
        engine::Node& number = Box(animated, "League", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
        // Anchors from 0 to 1 with no size of their own stretch the fade and the stage over the
        // whole screen node.
        engine::Node& fade = Box(screen, "Fade", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
        engine::Node& stage = Box(screen, "Stage", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node();
        // The darkening starts fully clear, and the league-up test expects it back at 0 once the
        // play is over.
        fade.AddScript<engine::ui::CanvasGroup>().SetAlpha(0);
        auto& ribbon = screen.AddScript<RankRibbonBehaviour>(ui);
        ribbon.league = engine::Handle<engine::ui::Text>(&number.AddScript<engine::ui::Text>(ui));
        ribbon.iconAnimation = engine::Handle<engine::ui::Image>(&animated.AddScript<engine::ui::Image>(ui));
        ribbon.strokeIcon = engine::Handle<engine::ui::Image>(&still.AddScript<engine::ui::Image>(ui));
        ribbon.fadeCanvas = engine::Handle<engine::ui::CanvasGroup>(fade.GetScript<engine::ui::CanvasGroup>());
        ribbon.iconChangeRoot = engine::Handle<engine::ui::RectTransform>(stage.GetScript<engine::ui::RectTransform>());
        // The two times of each step add up to at most 3.85 seconds (0.45 and 3.4), so a run of 4
        // seconds covers the whole league-up. Longer steps here need longer runs in the tests.
        ribbon.fadeIn = {{0.3f, 0.1f}, 0.8f};
        ribbon.fadeOut = {{0.4f, 3.4f}, 0};
        ribbon.moveIn = {{0.5f, 0.3f}, {0, 60}};
        ribbon.moveOut = {{0.45f, 3.4f}, {0, 0}};
        ribbon.scaleIn = {{0.5f, 0.3f}, 2.6f};
        ribbon.scaleOut = {{0.45f, 3.4f}, 1};
        return ribbon;
    }

    // Replacing the amount only changes the entity; running the event systems passes the change on
    // to the bound ribbon. The call has to come after the test's AddLong.
    void SetPoints(std::int64_t points) {
        rank_->ReplaceLong(points);
        metaEvents_.Execute();
    }

    // Counts 60 frames to the second. The added half rounds to the nearest frame, so that a
    // product just under a whole number does not lose one: 1.5 seconds are 90 frames.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) loop.StepFrame();
    }

    int StoredMaxLeague() { return Services::sharedInstance().rankService()->MaxAchievedLeague(); }
    std::string Number() { return ribbon_->league->text(); }

    // Members are built in this order and destroyed in reverse: the store and the resources each
    // stand before the install that points at them, so neither is gone while still installed.
    testsupport::FreshContexts freshContexts_;
    engine::ParticleRunner particles_;
    engine::storage::SettingsStore store_;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    MetaEventSystems metaEvents_{contexts()};
    ViewServices game_{contexts(), Services::sharedInstance()};
    MetaEntity* rank_ = nullptr;
    RankRibbonBehaviour* ribbon_ = nullptr;
};

// No league-up is due here, as the launched mark is not set, so binding shows the league of the
// points at once on the still face.
TEST_F(RankRibbonViewsTest, TheRibbonFollowsThePointsAndAboveTheNumberedLeaguesShowsTheMasterLeague) {
    rank_->AddLong(250);
    ribbon_->CreateListeners(*rank_, game_);
    EXPECT_EQ(Number(), "II");
    EXPECT_EQ(ribbon_->league->color(), League(2).leagueLabelColor);
    EXPECT_TRUE(ribbon_->strokeIcon->node().activeSelf()) << "the league's still face";
    EXPECT_FALSE(ribbon_->iconAnimation->node().activeSelf());

    SetPoints(5000);
    EXPECT_EQ(Number(), "VI");
    EXPECT_EQ(ribbon_->league->color(), League(6).leagueLabelColor);
    ribbon_->DestroyListeners();
}

// The stored league is 2 and 600 points lie in league 3, so the mark makes a league-up from II to
// III due. The runs below stop at 1.0, 2.5, 3.3 and 4.3 seconds of one play and depend on the
// times set in MakeRibbon.
TEST_F(RankRibbonViewsTest, AFirstArrivalInALeaguePlaysOnceAndOnlyItsEndRemembersTheLeague) {
    Services::sharedInstance().rankService()->SetMaxAchievedLeague(2);
    rank_->AddLong(600);
    rank_->isLaunched(true);
    ribbon_->CreateListeners(*rank_, game_);
    EXPECT_EQ(Number(), "II") << "the league it comes from";
    EXPECT_TRUE(ribbon_->fadeCanvas->blocksRaycasts()) << "the garage waits while it plays";

    Run(1.0);
    EXPECT_GT(ribbon_->fadeCanvas->alpha(), 0.5f);
    EXPECT_TRUE(ribbon_->iconAnimation->node().activeSelf()) << "the emblem's moving face, lifted";
    const auto* lifted = ribbon_->iconAnimation->node().GetScript<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->sortingLayer(), graphics.sortingLayers().Find("Tutorial")) << "above the darkening";
    // 700 points are still league 3, so a ribbon that followed them now would show III too early.
    SetPoints(700);
    EXPECT_EQ(Number(), "II") << "the league-up owns the ribbon";
    // At 2.5 seconds the new league is already stored while the text still shows the old one; the
    // text changes by 3.3 seconds.
    Run(1.5);
    EXPECT_EQ(StoredMaxLeague(), 3) << "the emblem has turned";
    EXPECT_EQ(Number(), "II");
    Run(0.8);
    EXPECT_EQ(Number(), "III");
    EXPECT_EQ(ribbon_->league->color(), League(3).leagueLabelColor);
    // Raising the mark again during the play must not start a second one: a second later, at 4.3
    // seconds, the mark is cleared and the darkening is gone.
    rank_->isLaunched(true);
    metaEvents_.Execute();
    Run(1.0);
    EXPECT_FALSE(rank_->isLaunched()) << "played out once";
    EXPECT_FALSE(ribbon_->fadeCanvas->blocksRaycasts());
    EXPECT_FLOAT_EQ(ribbon_->fadeCanvas->alpha(), 0);
    EXPECT_TRUE(ribbon_->strokeIcon->node().activeSelf());

    // The stored league is 3 and 1200 points are league 4, but the mark is not set, so the number
    // changes without a play.
    SetPoints(1200);
    EXPECT_EQ(Number(), "IV") << "points move the ribbon again";
    ribbon_->DestroyListeners();
}

// Nothing is stored beforehand, so the highest league reads as 1.
TEST_F(RankRibbonViewsTest, UnboundMidWayTheLeagueUpStaysDueAndStartsAgainAtTheNextBinding) {
    rank_->AddLong(600);
    rank_->isLaunched(true);
    ribbon_->CreateListeners(*rank_, game_);
    Run(0.5);
    ribbon_->DestroyListeners();
    // Four seconds would have been enough to finish the play, so the unchanged mark and league
    // show that unbinding stopped it.
    Run(4);
    EXPECT_TRUE(rank_->isLaunched());
    EXPECT_EQ(StoredMaxLeague(), 1);
    // The second binding plays from the start, and its end stores league 3, the league of the
    // points, without stopping at 2.
    ribbon_->CreateListeners(*rank_, game_);
    Run(4);
    EXPECT_FALSE(rank_->isLaunched());
    EXPECT_EQ(StoredMaxLeague(), 3);
    ribbon_->DestroyListeners();
}

}  // namespace
}  // namespace game
