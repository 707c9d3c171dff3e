#include "game/progression/rewards/views/reward_card_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/currency_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/other/reward_screen_data.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// A big reward card's flight, turn and words on bare nodes, over the shipped rewards screen's settings, with the
// card's events heard as the game hears them.
class RewardCardViewsTest : public testsupport::ShippedContentTest {
protected:
    RewardCardViewsTest() {
        testsupport::RegisterRewardContentTypes();
        RegisterOtherDataTypes(engine::Types());
        move_.frontShirtRoot = shirt_.handle();
        move_.rotateRoot = turned_.handle();
        words_.labelRoots = {label_.handle()};
        words_.scaleData.duration = 0.2f;
        words_.scaleData.scale = {1, 1};
    }
    ~RewardCardViewsTest() override {
        move_.DestroyListeners();
        words_.DestroyListeners();
    }

    // A big card of a car of that rarity, bound to both views and thrown.
    CardEntity& ThrowCar(RarityType rarity) {
        auto car = std::make_shared<ShellRewardCardResult>();
        car->shell.rarityType = rarity;
        car->quantity = 1;
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddRewardCardResult(car);
        card.isRewardCardBig(true);
        move_.CreateListeners(card, ViewServices{contexts_, services_});
        words_.CreateListeners(card, ViewServices{contexts_, services_});
        card.ReplacePointTarget({0, 300, 0});
        events_.Execute();
        return card;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            tweens_.Update(kFrame, kFrame);
            events_.Execute();
        }
    }
    float TurnDegrees() const { return glm::degrees(glm::angle(turned_.localRotation())); }
    // The card's turn about its upright axis, in degrees from -360 to 0.
    float Yaw() const {
        const glm::quat turn = turned_.localRotation();
        float yaw = glm::degrees(2.0f * std::atan2(turn.y, turn.w));
        while (yaw > 0) yaw -= 360;
        while (yaw <= -360) yaw += 360;
        return yaw;
    }

    static constexpr float kFrame = 1 / 240.0f;
    Contexts contexts_;
    Services services_;
    CardEventSystems events_{contexts_};
    engine::TweenRunner tweens_{1};
    engine::World world_;
    engine::Node& card_ = world_.CreateNode("Card");
    engine::Node& turned_ = world_.CreateNode("Turned");
    engine::Node& shirt_ = world_.CreateNode("Shirt");
    engine::Node& label_ = world_.CreateNode("Label");
    RewardCardMovePointBehaviour& move_ = card_.AddScript<RewardCardMovePointBehaviour>(tweens_);
    RewardCardSequenceInfoBehaviour& words_ = card_.AddScript<RewardCardSequenceInfoBehaviour>(tweens_);
};

// A rare car turns twice by quarters after half its flight: each quarter at an even pace, so that halfway through the
// first quarter it has turned an eighth of a turn, not more.
TEST_F(RewardCardViewsTest, ACarTurnsByEvenQuarters) {
    const RewardScreenData& screen = *Data::RewardScreen();
    const RewardScreenData::RewardRotation& rare = screen.cardShellRotations.at(RarityType::Rare);
    ASSERT_FALSE(rare.isRotateBySpeed);
    const float flight = screen.shellCardSettings.durationFlightCard;
    const float start = flight * screen.shellCardSettings.rewardRotation.flightPercentPath;
    // An opened card of two turns turns three times, from its back: six quarters in the turn's time.
    const float quarter = rare.duration / 6;
    ThrowCar(RarityType::Rare);
    Run(start + kFrame);
    const float from = Yaw();
    Run(quarter / 2);
    EXPECT_NEAR(from - Yaw(), 45, 6);
    Run(quarter / 2 + 5 * quarter + 0.05f);
    EXPECT_NEAR(TurnDegrees(), 0, 0.5f);
    EXPECT_FALSE(shirt_.activeSelf());
}

// An epic car spins with the speed that its curve draws: slow at first, fastest near the curve's top, slow at the end,
// and it ends face up.
TEST_F(RewardCardViewsTest, ACarSpinsAsItsSpeedCurveDrawsAndEndsFaceUp) {
    const RewardScreenData& screen = *Data::RewardScreen();
    const RewardScreenData::RewardRotation& epic = screen.cardShellRotations.at(RarityType::Epic);
    ASSERT_TRUE(epic.isRotateBySpeed);
    const float start =
        screen.shellCardSettings.durationFlightCard * screen.shellCardSettings.rewardRotation.flightPercentPath;
    ThrowCar(RarityType::Epic);
    Run(start + kFrame);
    const auto degreesOver = [&](float seconds) {
        float turned = 0;
        float last = Yaw();
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            Run(kFrame);
            float step = last - Yaw();
            if (step < 0) step += 360;
            turned += step;
            last = Yaw();
        }
        return turned;
    };
    const float slice = epic.duration / 10;
    const float first = degreesOver(slice);
    degreesOver(3 * slice);
    const float peak = degreesOver(slice);
    degreesOver(4 * slice);
    const float last = degreesOver(slice);
    // The turn in each tenth is in step with the curve's speed over it.
    const auto curveOver = [&](int tenth) {
        float sum = 0;
        for (int i = 0; i < 10; ++i) sum += epic.curveSpeed.Evaluate((tenth + (i + 0.5f) / 10) / 10);
        return sum / 10;
    };
    EXPECT_NEAR(first / peak, curveOver(0) / curveOver(4), 0.05f);
    EXPECT_NEAR(last / peak, curveOver(9) / curveOver(4), 0.05f);
    // Near the top of the curve the card turns at about its top speed, give or take the stretch to a whole turn.
    EXPECT_NEAR(peak / slice, epic.maxSpeedDegreesRotate, 0.4f * epic.maxSpeedDegreesRotate);
    Run(0.05f);
    EXPECT_NEAR(TurnDegrees(), 0, 0.5f);
    EXPECT_FALSE(shirt_.activeSelf());
}

// A tap while the card flies lands it at once, face up, and its words show at once rather than popping in one after
// the other.
TEST_F(RewardCardViewsTest, AHurriedCardShowsItsWordsAtOnce) {
    CardEntity& card = ThrowCar(RarityType::Common);
    Run(0.1f);
    EXPECT_FALSE(label_.activeSelf());
    card.isRewardCardShowFast(true);
    events_.Execute();
    Run(kFrame);
    EXPECT_FALSE(card.hasPointTarget());
    EXPECT_TRUE(label_.activeSelf());
    EXPECT_FLOAT_EQ(label_.localScale().x, 1);
    EXPECT_TRUE(card.isShowRewardCardInfo());
}

// The faces of the cards on show, over the shipped data, on the interface's own pictures and words.
class RewardCardFacesTest : public engine::ui::UiTest {
protected:
    RewardCardFacesTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        RegisterOtherDataTypes(engine::Types());
    }

    CardEntity& CardOnShow(std::shared_ptr<BaseRewardCardResult> reward) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddRewardCardResult(std::move(reward));
        card.isRewardCardBig(true);
        return card;
    }
    engine::Handle<engine::ui::Image> Picture() {
        return engine::Handle<engine::ui::Image>(&root.AddChild("Picture").AddScript<engine::ui::Image>(ui));
    }
    engine::Handle<engine::ui::Text> Words() {
        return engine::Handle<engine::ui::Text>(&root.AddChild("Words").AddScript<engine::ui::Text>(ui));
    }
    engine::ImageId Shown(const std::string& address) { return rasters.Intern(address); }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    Services services_;
    ViewServices game_{contexts_, services_};
};

TEST_F(RewardCardFacesTest, MoneyShowsItsAmountBesideTheCurrencysLittleIcon) {
    auto coins = std::make_shared<MoneyRewardCardResult>();
    coins->currencyType = CurrencyType::Coin;
    coins->quantity = 25000;
    auto& face = root.AddChild("Face").AddScript<RewardMoneyBehaviour>();
    face.quantity = Words();
    face.icon = Picture();
    face.littleIcon = Picture();
    face.CreateListeners(CardOnShow(coins), game_);
    const CurrencyData& currencies = *Data::Currency();
    EXPECT_EQ(face.quantity->text(), "+25K");
    EXPECT_EQ(face.icon->sprite(), Shown(currencies.GetCurrencyIcon(CurrencyType::Coin)));
    EXPECT_EQ(face.littleIcon->sprite(), Shown(currencies.GetCurrencyLittleIcon(CurrencyType::Coin)));
}

TEST_F(RewardCardFacesTest, ACarShowsItsClassInAFrameOfItsRaritysColours) {
    auto won = std::make_shared<ShellRewardCardResult>();
    won->shell = Shell{"won", CarType::MonsterTruck, RarityType::Epic, 2, {}};
    won->quantity = 1;
    auto& face = root.AddChild("Face").AddScript<RewardShellBehaviour>();
    face.image = Picture();
    face.level = Words();
    face.classIcon = Picture();
    face.border = Picture();
    auto& gradient = face.border->node().AddScript<GradientMeshEffect>();
    face.borderBack = Picture();
    face.CreateListeners(CardOnShow(won), game_);
    const CarsData& cars = *Data::Cars();
    const RarityData& epic = *Data::Rarities()->GetRarityData(RarityType::Epic);
    EXPECT_EQ(face.classIcon->sprite(),
              Shown(cars.GetCarClassData(cars.GetCarData(CarType::MonsterTruck)->classType)->icon));
    EXPECT_EQ(gradient.TopColor(), GradientMeshEffect::ToWholeChannels(epic.gradientColorTop));
    EXPECT_EQ(gradient.BottomColor(), GradientMeshEffect::ToWholeChannels(epic.gradientColorBottom));
    EXPECT_EQ(face.borderBack->color(), epic.backColor);
    face.DestroyListeners();
}

}  // namespace
}  // namespace game
