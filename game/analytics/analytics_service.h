#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/ordered_map.h"
#include "game/analytics/analytics_tutorial_storage.h"
#include "game/core/service.h"
#include "game/types/analytics_parameter.h"
#include "modules/framework/ioc/object.h"

namespace game {

class AnalyticsEntity;
class PrefsService;
class TutorialService;
enum class CardType : int;
enum class CarType : int;
enum class ChestType : int;
enum class GameMode : int;
enum class GameState : int;
enum class RaceResultType : int;
enum class RarityType : int;
enum class TutorialType : int;

// The parameters of one analytics event, in the order they are reported.
using AnalyticsParameters = engine::ecs::OrderedMap<std::string, AnalyticsParameter>;

// The game's front door to analytics: every call records one item (an event, a user property, a screen view) as an
// entity of the Analytics context, which the send system delivers once a frame. It also turns the game's kinds of
// car, card, chest, race and screen into the texts the reports use.
class AnalyticsService final : public Service {
public:
    static constexpr float DelayForEvent = 10.0f;

    AnalyticsService(Contexts& contexts, PrefsService& prefsService, TutorialService& tutorialService);
    ~AnalyticsService() override;

    // The back ends that items sent straight through the analytics manager go to: the main analytics service,
    // then attribution.
    static const std::vector<modules::general::ioc::Type>& TypesAmp();
    // The settings key of the first start's date.
    static constexpr const char* kAppFirstStart = "app_first_start";

    // Reports the start through the analytics manager: a first start and its date, the days in the game, the test
    // group and the build.
    static void SendStartData(PrefsService& prefs);

    // Floats are reported as doubles and 32-bit integers as 64-bit ones; the caller's map is left as it is.
    void CreateFirebaseEvent(std::string name, const AnalyticsParameters& parameters);
    void CreateFirebaseEvent(std::string name);
    void CreateFirebaseUserProperty(std::string name, std::string value);
    void CreateFirebaseScreen(std::string screenId, std::string screenClass);
    void CreateAppsflyerEvent(std::string name, std::string value);
    void CreateDelayedFirebaseEvent(std::string name, float delay);
    AnalyticsEntity& CreateAnalyticsEntity();
    // Records the step of the running tutorial; false, with nothing recorded, when no tutorial runs.
    bool CreateTutorialFirebaseEvent(std::string_view step);
    // Records "tutorial_steps" once per tutorial and step for the life of the installation; false when this step
    // was reported before or the tutorial table does not know the tutorial.
    bool CreateTutorialFirebaseEvent(TutorialType tutorialType, std::string_view step);
    // Records a step of the running tutorial each time it is reached, past the once-only store; false, with nothing
    // recorded, when no tutorial runs or the tutorial table does not know it.
    bool CreateRepeatedTutorialFirebaseEvent(std::string_view step);

    static std::string GetCarIdValue(CarType carType);
    static std::string GetRarityValue(RarityType rarityType);
    static std::string GetCardValue(CardType cardType);
    // The texts of the deck's card kinds in the deck's order, joined with "," and no spaces.
    template <class CardMap>
    static std::string GetCardsValue(const CardMap& cards) {
        std::string joined;
        for (const auto& [cardType, card] : cards) {
            if (!joined.empty()) joined += ',';
            joined += GetCardValue(cardType);
        }
        return joined;
    }
    static std::string GetChestFirebaseParameter(std::optional<ChestType> chestType);
    static std::string GetRaceModeFirebaseParameter(GameMode gameMode);
    static std::string GetFirebaseScreenClass(GameState gameState);
    // "exit" whenever the player left the race.
    static std::string GetLevelResultValue(RaceResultType type, bool hasLeft);
    static std::string GetNetworkRaceString(GameMode gameMode);

    // Converts the numbers of a parameter map as the back end wants them.
    static AnalyticsParameters ConvertParameters(const AnalyticsParameters& parameters);

    AnalyticsTutorialStorage& tutorialStorage() { return tutorialStorage_; }

private:
    TutorialService& tutorialService_;
    AnalyticsTutorialStorage tutorialStorage_;
};

}  // namespace game
