#include "tools/listen/listening.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "desktop/host.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synthesis.h"
#include "engine/base/signal.h"
#include "engine/scene/frame_loop.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "tools/drive/driver.h"
#include "tools/listen/wave_file.h"

namespace listen {

namespace {

// Longer than any race: a rival's card held this long is never played.
constexpr float kHeldSeconds = 3600;

// The listener's own command among the driver's: leaves whatever result screen the race ended on, as a player
// would, through the rewards a won race brings, and waits for the garage.
constexpr std::string_view kBackToTheGarage = "back to the garage";
constexpr std::string_view kWaysOut =
    "SidePanelRewardClaimBehaviour.ClaimButton_OnClick|ResultScreenChestForVideoState.Skip_OnClick|"
    "ResultScreenChestOpenBehaviour.OpenButton_OnClick|ResultScreenContinueBehaviour.SetHangarStateWithSwitchPlane";

// The listener's own command among the driver's: waits for the announcer's cloud and taps it on, once its words are
// all shown (a first tap only shows them whole), as a player who reads them would.
constexpr std::string_view kHearTheAnnouncer = "hear the announcer";
constexpr int kTapsPerSpeech = 10;

// A race played to its result.
std::vector<std::string> Race(const std::string& start, int speeches) {
    std::vector<std::string> commands{start};
    // A mode's first race stops for the announcer's words, each of which waits for a tap.
    commands.insert(commands.end(), speeches, std::string(kHearTheAnnouncer));
    commands.push_back("play 300");
    commands.emplace_back(kBackToTheGarage);
    return commands;
}

// The listener's own rule, which the game does not have: every card of a car but the player's waits out a cooldown
// longer than the race.
void HoldRivalsCards() {
    game::Contexts::sharedInstance()
        .card->GetGroup(game::CardMatcher::AllOf({game::CardMatcher::Card(), game::CardMatcher::Handler()}))
        .ForEach([](game::CardEntity& card) {
            const game::CarEntity* car = card.handler().value.get();
            if (car == nullptr || car->isPlayer()) return;
            if (!card.hasCardCooldown() || card.cardCooldown().time < kHeldSeconds / 2)
                card.ReplaceCardCooldown(kHeldSeconds);
        });
}

bool Failed(const std::optional<std::string>& answer) { return answer && answer->starts_with("{\"ok\":false"); }

// The driver's state answer holds this while no popup is open; a popup's own close button is one of these, and so is
// the No of the reminders' question, which has none.
constexpr std::string_view kNoPopup = R"("popups":[])";
constexpr std::string_view kCloseAPopup =
    "PopupCloseButtonBehaviour|PopupDailyGiftsButtonsBehaviour.ButtonClose_OnClick|"
    "AllowNotificationsButtonBehaviour.NoButtonClick";
constexpr std::string_view kGarageTakesTaps = "until control HangarButtonsBehaviour.ShowMap 2";
constexpr int kPopupsAtMost = 3;

// The failures on the way from a race's result to the garage, until its Race! button takes a tap. A won race's way
// out comes a while after its result, and a beaten boss's chest, opened there, leads through the rewards screen first.
std::vector<std::string> BackToTheGarage(drive::Driver& driver) {
    std::vector<std::string> failures;
    const auto execute = [&](const std::string& command) {
        if (auto answer = driver.Execute(command); Failed(answer)) failures.push_back(command + ": " + *answer);
    };
    execute(fmt::format("until control {} 15", kWaysOut));
    execute(fmt::format("press {}", kWaysOut));
    driver.Execute("run 2");
    if (driver.Execute("state").value_or("").find(R"("state":"Reward")") != std::string::npos) {
        // A garage popup that offers itself meanwhile (the daily gifts) stands over the rewards until it is closed.
        for (int popup = 0;
             popup < kPopupsAtMost && driver.Execute("state").value_or("").find(kNoPopup) == std::string::npos;
             ++popup) {
            execute(fmt::format("press {}", kCloseAPopup));
            driver.Execute("run 1");
        }
        execute("collect 30");
    }
    execute("until state HangarMain 10");
    // So do the garage's own offers over its Race! button, which a player closes before the next race.
    for (int popup = 0; Failed(driver.Execute(std::string(kGarageTakesTaps))); ++popup) {
        if (popup == kPopupsAtMost) {
            failures.push_back(fmt::format("{} popups stood over the garage", kPopupsAtMost));
            break;
        }
        execute(fmt::format("press {}", kCloseAPopup));
    }
    return failures;
}

// The failure that kept the announcer's speech on, if any.
std::optional<std::string> HearTheAnnouncer(drive::Driver& driver) {
    const std::string cloud = "until control AnnouncerSpeechBehaviour.Continue 10";
    if (auto answer = driver.Execute(cloud); Failed(answer)) return cloud + ": " + *answer;
    const auto speech = driver.Execute("entities Game Tutorial");
    for (int tap = 0; tap < kTapsPerSpeech; ++tap) {
        driver.Execute("run 1");
        driver.Execute("press AnnouncerSpeechBehaviour.Continue");
        if (driver.Execute("entities Game Tutorial") != speech) return std::nullopt;
    }
    return fmt::format("the announcer's speech stayed after {} taps", kTapsPerSpeech);
}

// The driver's entities answer holds this while no tutorial step is under way.
constexpr std::string_view kNoTutorial = R"("entities":[])";
constexpr int kSpeechesAtMost = 5;

bool TutorialUnderWay(drive::Driver& driver) {
    return driver.Execute("entities Game Tutorial").value_or("").find(kNoTutorial) == std::string::npos;
}

// After a scene that failed: plays out the race it left, if any, through the announcer's words, and goes back to the
// garage, so that one failure does not make every scene after it fail to start. The failures on the way.
std::vector<std::string> BackFromAFailure(drive::Driver& driver) {
    std::vector<std::string> failures;
    const auto execute = [&](const std::string& command) {
        if (auto answer = driver.Execute(command); Failed(answer)) failures.push_back(command + ": " + *answer);
    };
    const std::string state = driver.Execute("state").value_or("");
    if (state.find(R"("state":"HangarMain")") != std::string::npos) return failures;
    if (state.find(R"("state":"Game")") != std::string::npos) {
        for (int speech = 0; speech < kSpeechesAtMost && TutorialUnderWay(driver); ++speech) {
            if (auto failure = HearTheAnnouncer(driver)) {
                failures.push_back(*failure);
                break;
            }
        }
        execute("play 300");
    }
    std::ranges::move(BackToTheGarage(driver), std::back_inserter(failures));
    return failures;
}

void Summarise(const engine::SoundRecording& recording, HeardScene& heard) {
    constexpr double kRate = engine::AudioClip::kSampleRate;
    const std::span<const float> mix(recording.samples);
    heard.seconds = double(mix.size()) / kRate;
    heard.peak = engine::Peak(mix);
    for (const auto& [first, end] : recording.silences) {
        heard.silentSeconds += double(end - first) / kRate;
        heard.peakInSilence = std::max(heard.peakInSilence, engine::Peak(mix.subspan(first, end - first)));
    }
    heard.starts = recording.starts;
}

}  // namespace

std::vector<Scene> GameScenes() {
    std::vector<Scene> scenes;
    scenes.push_back({"garage",
                      {"run 8", "press ShopButton", "until state Shop 5", "run 2", "press Back",
                       "until state HangarMain 5", "run 2"}});
    // With the player's sound and music switched off there is nothing to hear. The settings close again, as a player
    // closes them before the next race.
    scenes.push_back({"switched off",
                      {"press SettingsButton", "until popup Settings 3", "press SoundsButton", "press MusicButton",
                       "run 3", "press SoundsButton", "press MusicButton", "run 1",
                       "press PopupCloseButtonBehaviour.ClosePopup", std::string(kGarageTakesTaps)}});
    // How often the announcer speaks in each mode's first race.
    const std::pair<const char*, int> modes[] = {
        {"Default", 0}, {"Online", 0}, {"Boss", 1}, {"Duel", 2}, {"Pursuit", 1}};
    for (const auto& [mode, speeches] : modes) {
        const std::string name = mode;
        scenes.push_back({name + " race", Race("race " + name, speeches)});
    }
    for (int kind = 1; kind <= 34; ++kind) {
        const auto card = static_cast<game::CardType>(kind);
        const std::string name(game::ToString(card));
        scenes.push_back({name, Race("race Default " + name, 0), card});
    }
    return scenes;
}

std::vector<HeardScene> ListenTo(desktop::Host& host, const std::vector<Scene>& scenes,
                                 const std::optional<std::filesystem::path>& waves) {
    drive::ErrorWatch errors;
    engine::log::SinkGuard watching(errors);
    drive::Driver driver(host, errors);
    bool holding = false;
    const engine::Connection hold = host.loop().Add(engine::FramePhase::Update, [&holding](const engine::GameTime&) {
        if (holding) HoldRivalsCards();
    });
    std::vector<HeardScene> heard;
    // A returning player's game, which opens in the garage; its start is not listened to. The player has been
    // through the first tutorials and the garage's own: these start in the garage once its races have brought the
    // gears, cars or cards to practise on, and a race started then runs under the mechanic's words, the player's
    // cards unplayed. The first race of each mode is still new to the player.
    for (const char* command :
         {"pref subscription_buy_popup_closed 1 int", "pref is_complete_main_chain_tutorial 1 int",
          "pref is_tutorial_complete_carupgrade 1 int", "pref is_tutorial_complete_carchangeslot 1 int",
          "pref is_tutorial_complete_cardusting 1 int", "pref is_tutorial_complete_abilityupgrade 1 int",
          "until state HangarMain 5"}) {
        driver.Execute(command);
    }
    host.audio().TakeRecording();
    for (const Scene& scene : scenes) {
        HeardScene& now = heard.emplace_back(HeardScene{.scene = scene});
        holding = scene.card.has_value();
        for (const std::string& command : scene.commands) {
            if (command == kHearTheAnnouncer) {
                if (auto failure = HearTheAnnouncer(driver)) now.failures.push_back(*failure);
                continue;
            }
            if (command == kBackToTheGarage) {
                std::ranges::move(BackToTheGarage(driver), std::back_inserter(now.failures));
                continue;
            }
            const auto answer = driver.Execute(command);
            if (Failed(answer)) now.failures.push_back(command + ": " + *answer);
        }
        if (!now.failures.empty()) {
            for (const std::string& failure : BackFromAFailure(driver))
                now.failures.push_back("on the way back to the garage: " + failure);
        }
        for (const std::string& error : errors.TakeErrors()) now.failures.push_back("logged: " + error);
        const engine::SoundRecording recording = host.audio().TakeRecording();
        Summarise(recording, now);
        if (waves) SaveWave(recording.samples, *waves / fmt::format("{:02} {}.wav", heard.size(), scene.name));
    }
    return heard;
}

}  // namespace listen
