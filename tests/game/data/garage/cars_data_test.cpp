#include "game/data/garage/cars_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/perks/perk.h"
#include "game/data/perks/perks.h"
#include "game/model/enumerations.h"
#include "game/storage/car_prefs_storage.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The shipped content, read as the game reads it.
class CarsDataTest : public testsupport::ShippedContentTest {
protected:
    CarsDataTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
    }
};

TEST_F(CarsDataTest, EveryCarModelHasItsTuning) {
    const CarsData* cars = Data::Cars();
    ASSERT_NE(cars, nullptr);
    for (const CarType type : EnumMembers<CarType>()) {
        const CarData* car = cars->GetCarData(type);
        ASSERT_NE(car, nullptr) << ToString(type);
        EXPECT_EQ(car->type, type);
        EXPECT_EQ(car->id, cars->GetCarId(type));
        EXPECT_FALSE(car->name.empty());
        EXPECT_NE(car->classType, CarClassType::None);
        EXPECT_FALSE(car->Perks.perks.empty());
        EXPECT_GT(car->Health.GetHealth(RarityType::Legendary, 1), car->Health.GetHealth(RarityType::Common, 1));
        EXPECT_EQ(cars->GetCarData(type), car);
        EXPECT_NE(cars->GetCarClassData(car->classType), nullptr);
    }
}

// A perk that makes a card hit harder names that card, by the title the garage shows for it, and says how much harder
// it hits: "Rocket hits 15% harder" takes 1.15. The race multiplies a rocket perk's modifier into the Rocket's own hit
// alone, and a damage perk's into the flamethrower's burn alone, so those are the cards they name and mark. Written as
// the 0.15 it adds, the rocket modifier cut the Damage cars' rockets to a seventh from their third level on; "Rockets
// hit" read as if every rocket card hit harder; and "All damage up 10%" listed the Rocket, the Mine and the Grenade,
// whose hits the race never multiplies by it, so that the perk did nothing that it said.
TEST_F(CarsDataTest, APerkThatMakesACardHitHarderNamesItAndSaysHowMuch) {
    const CarsData* cars = Data::Cars();
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(cards, nullptr);
    const std::regex words(R"((.+) hits (\d+)% harder)");
    int perks = 0;
    for (const CarType type : EnumMembers<CarType>()) {
        for (const auto& perk : cars->GetCarData(type)->Perks.perks) {
            CardType card = CardType::None;
            float multiplier = 1;
            if (const auto* rocket = dynamic_cast<const RocketDamagePerk*>(perk.get())) {
                card = CardType::Rocket;
                multiplier = rocket->damageModifier;
            } else if (const auto* damage = dynamic_cast<const DamageMultiplyPerk*>(perk.get())) {
                card = CardType::Flamethrower;
                ASSERT_EQ(damage->abilities.size(), 1u) << ToString(type);
                EXPECT_EQ(damage->abilities.front().type, card) << ToString(type);
                multiplier = damage->abilities.front().multiplier;
            } else {
                continue;
            }
            ++perks;
            // The garage marks only the card that the race makes hit harder as the perk's.
            ASSERT_EQ(perk->affectedCards(), std::vector<CardType>{card}) << ToString(type);
            std::smatch said;
            ASSERT_TRUE(std::regex_match(perk->description(), said, words)) << perk->description();
            EXPECT_EQ(said[1], cards->GetUiData(card)->title) << ToString(type);
            EXPECT_FLOAT_EQ(multiplier, 1 + std::stof(said[2]) / 100) << ToString(type);
        }
    }
    EXPECT_GT(perks, 0);
}

// The circles of an SVG file (with their stroke) that reach past its viewBox, where the picture is cut, as "cx,cy".
std::vector<std::string> CirclesPastTheBox(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string svg = text.str();
    std::smatch box;
    if (!std::regex_search(svg, box, std::regex(R"re(viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)")re"))) {
        return {"no viewBox"};
    }
    const float left = std::stof(box[1]), top = std::stof(box[2]);
    const float right = left + std::stof(box[3]), bottom = top + std::stof(box[4]);
    const auto number = [](const std::string& circle, const char* name) {
        std::smatch value;
        const bool found =
            std::regex_search(circle, value, std::regex(std::string(" ") + name + R"re(="([-\d.]+)")re"));
        return found ? std::stof(value[1]) : 0.0f;
    };
    std::vector<std::string> past;
    const std::regex circle("<circle[^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it) {
        const std::string shape = it->str();
        const float x = number(shape, "cx"), y = number(shape, "cy");
        const float reach = number(shape, "r") + number(shape, "stroke-width") / 2;
        constexpr float kSlack = 0.5f;
        if (x - reach < left - kSlack || x + reach > right + kSlack || y - reach < top - kSlack ||
            y + reach > bottom + kSlack) {
            past.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        }
    }
    return past;
}

// A car's picture in the garage, the map and its reward card, and its body in the race, show whole: a spare wheel
// hung on the back past the picture's box was cut straight at its edge.
TEST_F(CarsDataTest, EveryCarPictureAndBodyDrawItsWheelsInsideItsBox) {
    const std::filesystem::path content = testsupport::SourceFolder() / "content";
    for (const CarType type : EnumMembers<CarType>()) {
        const CarData* car = Data::Cars()->GetCarData(type);
        ASSERT_NE(car, nullptr) << ToString(type);
        const std::filesystem::path preview = content / (car->Visual.previewImage + ".svg");
        for (const auto& file :
             {preview, preview.parent_path() / "Body.svg", preview.parent_path() / "BodyDamaged.svg"}) {
            EXPECT_EQ(CirclesPastTheBox(file), std::vector<std::string>{}) << file;
        }
    }
}

TEST_F(CarsDataTest, HealthClampsToItsTable) {
    CarHealthInfo health;
    health.healthInfos = {{RarityType::Rare, {100, 110, 120}}, {RarityType::Rare, {1, 2, 3}}};
    EXPECT_EQ(health.GetHealth(RarityType::Rare, 0), 100);
    EXPECT_EQ(health.GetHealth(RarityType::Rare, 2), 110);
    EXPECT_EQ(health.GetHealth(RarityType::Rare, 9), 120);
    EXPECT_THROW(health.GetHealth(RarityType::Epic, 1), std::out_of_range);
}

TEST_F(CarsDataTest, PlayerCarsLeaveOutTheOpponentOnlyModels) {
    const CarsData* cars = Data::Cars();
    ASSERT_NE(cars, nullptr);
    const std::vector<CarType> all = cars->AllPlayerCars();
    EXPECT_TRUE(std::ranges::is_sorted(all));
    for (CarType opponent : cars->nonPlayerTypes) EXPECT_EQ(std::ranges::count(all, opponent), 0);
    EXPECT_EQ(all.size() + cars->nonPlayerTypes.size(), 34u);
}

TEST_F(CarsDataTest, FlagsOfANewPlayer) {
    const CarsData* cars = Data::Cars();
    const ShellsStorageData* shells = Data::ShellsStorage();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(shells, nullptr);
    const CarType first = shells->defaultSlot.shell.carType;
    const CarType starter = cars->unlockedByDefaultCars.back();
    const CarType locked = CarType::SuperA;
    ASSERT_NE(starter, first);

    // The first shell's car counts as owned before anything is saved; nothing else does.
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(first, prefs_).IsCollected());
    EXPECT_FALSE(CarsProgress::GetPrefsStorage(starter, prefs_).IsCollected());
    EXPECT_FALSE(prefs_.HasKey("car_is_collected_" + cars->GetCarId(first)));

    EXPECT_TRUE(CarsProgress::GetPrefsStorage(starter, prefs_).IsUnlocked());
    CarPrefsStorage& storage = CarsProgress::GetPrefsStorage(locked, prefs_);
    EXPECT_FALSE(storage.IsUnlocked());
    storage.UnlockCar();
    EXPECT_TRUE(storage.IsUnlocked());
    EXPECT_TRUE(prefs_.GetBool("car_is_unlocked_" + cars->GetCarId(locked), false));
    EXPECT_TRUE(storage.IsNewInCollection());
    storage.SetIsNewInCollection(false);
    EXPECT_FALSE(CarsProgress::GetPrefsStorage(locked, prefs_).IsNewInCollection());
    EXPECT_EQ(&CarsProgress::GetPrefsStorage(locked, prefs_), &storage);
}

TEST_F(CarsDataTest, ExtraCardPlacesOpenAtTheBorders) {
    ShellsStorageData data;
    data.additionalAbilitiesBorders = {3, 6, 9};
    const std::pair<int, int> cases[] = {{2, 0}, {3, 1}, {8, 2}, {9, 3}, {40, 3}};
    for (auto [level, places] : cases) EXPECT_EQ(data.GetAdditionalAbilitiesCount(level), places) << level;
}

TEST_F(CarsDataTest, GarageLooksCoverEveryKey) {
    ASSERT_NE(Data::Rarities(), nullptr);
    ASSERT_NE(Data::Scales(), nullptr);
    ASSERT_NE(Data::Slots(), nullptr);
    ASSERT_NE(Data::CarsMotion(), nullptr);
    for (int rarity = 0; rarity <= 4; ++rarity) {
        EXPECT_NE(Data::Rarities()->GetRarityData(static_cast<RarityType>(rarity)), nullptr);
    }
    for (int scale = 0; scale <= 5; ++scale) {
        EXPECT_NE(Data::Scales()->GetScaleData(static_cast<ScaleType>(scale)), nullptr);
    }
    EXPECT_EQ(Data::Scales()->GetScaleData(ScaleType::None), nullptr);
    EXPECT_EQ(Data::Scales()->GetScaleData(ScaleType::ButtonPointerUp)->ease, engine::Ease::OutBack);
    EXPECT_NE(Data::Slots()->GetSlotData(SlotType::Map), nullptr);
}

}  // namespace
}  // namespace game
