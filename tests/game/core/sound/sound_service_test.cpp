/*
 * Tests the sound service over a small table, then the sound systems on top of it, and last the
 * audio key list and the table data by themselves. The service turns a key into a SoundEntity or
 * changes the group entity of a category; the systems, run by Execute, carry group changes on to
 * the sounds. The first fixture runs no systems, so its tests see what the service alone writes.
 * The second initializes the systems and moves time through the delta of its clock. Neither has
 * views, so no clip ends by itself.
 */
#include "game/core/sound/sound_service.h"
#include "engine/base/scoped_install.h"
#include "game/core/sound/sound_systems.h"
#include "game/core/time/time_service.h"
#include "game/model/game.h"
#include "game/types/car_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/view_types.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/types/sound_category_type.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// A sound table of a few keys in a content folder of its own, opened once for the suite: the configuration root
// keeps its assets for as long as the same resources are current.
class SoundServiceTest : public testsupport::ServiceTest {
protected:
    static void SetUpTestSuite() {
        RegisterDataTypes(engine::Types());
        RegisterSoundDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        content_ = std::make_unique<testsupport::ContentFolder>();
        // The sounds play without views: the asset paths name no sound template.
        content_->Write("Data.json",
                        R"({"$type": "Data", "sounds": "Data/Sounds/SoundsData", "assets": "Data/Assets"})");
        content_->Write("Data/Assets.json", R"({"$type": "AssetPaths"})");
        content_->Write("Data/Sounds/SoundsData.json", R"({"$type": "SoundsData", "soundsKeys": {
            "background_music_hangar": {"path": "Music/Menu", "soundSettings": {"categoryType": "Music", "isLooping": true}},
            "background_music_ingame": {"path": "Music/Race", "soundSettings": {"categoryType": "Music", "isLooping": true}},
            "character_police_radio_man_1": {"path": "Voice/Radio1", "soundSettings": {"categoryType": "CharacterVoice"}},
            "character_police_radio_man_2": {"path": "Voice/Radio2", "soundSettings": {"categoryType": "CharacterVoice"}},
            "absorbing_shield_activated": {"path": "Effects/Shield", "soundSettings": {"categoryType": "Ability"}},
            "car_drive": {"path": "Car/Drive", "soundSettings": {"categoryType": "Car", "volume": 0.5, "pitch": 1.2}},
            "ui_button_click_default": {"path": "Ui/Tap", "soundSettings": {"categoryType": "UI", "delay": 0.25}},
            "ui_screens_hangar_replace_ability": {"path": "Ui/Replace", "soundSettings": {"categoryType": "UI"}},
            "character_tutorial_blabla_1": {"path": "Voice/Tutor1", "soundSettings": {"categoryType": "CharacterVoice"}},
            "character_tutorial_blabla_2": {"path": "Voice/Tutor2", "soundSettings": {"categoryType": "CharacterVoice"}},
            "character_tutorial_blabla_3": {"path": "Voice/Tutor3", "soundSettings": {"categoryType": "CharacterVoice"}}
        }})");
        resources_ = content_->Open();
    }
    static void TearDownTestSuite() {
        resources_.reset();
        content_.reset();
    }
    // Installed for each test and declared ahead of sounds_, so the suite's resources are current
    // when the service is constructed and stay current until it has been destroyed.
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, resources_.get()};

    // Builds a category group by hand, because the service alone makes none. Tests that skip this
    // call see how it behaves without a group.
    SoundEntity& Group(SoundCategoryType category) {
        SoundEntity& group = contexts_.sound->CreateEntity();
        group.isSoundGroup(true);
        group.AddSoundCategory(category);
        group.AddSoundVolume(1);
        group.AddSoundPitch(1);
        return group;
    }

    static inline std::unique_ptr<testsupport::ContentFolder> content_;
    static inline std::unique_ptr<engine::Resources> resources_;
    SoundService sounds_{contexts_, prefs_};
};

// The expected values come from the car_drive entry. It names neither isLooping nor delay, so the
// sound does not loop and carries no delay component.
TEST_F(SoundServiceTest, AKeyBecomesASoundWithTheTablesSettingsAndItsGroup) {
    SoundEntity& carGroup = Group(SoundCategoryType::Car);
    SoundEntity* sound = sounds_.PlaySound(AudioKeys::Car::DRIVE);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->asset().name, "Car/Drive");
    EXPECT_TRUE(sound->isSound());
    EXPECT_FALSE(sound->isSoundMusic());
    EXPECT_TRUE(sound->isSoundPlaying());
    EXPECT_FALSE(sound->isSoundLooping());
    EXPECT_FLOAT_EQ(sound->soundVolume().value, 0.5f);
    EXPECT_FLOAT_EQ(sound->soundPitch().value, 1.2f);
    EXPECT_EQ(sound->soundCategory().value, SoundCategoryType::Car);
    EXPECT_FALSE(sound->hasSoundDelay());
    EXPECT_EQ(sound->soundTargetGroup().group.get(), &carGroup);

    // No UI group exists: the sound has none, and its delay comes from the table.
    SoundEntity* tap = sounds_.PlaySound(AudioKeys::Ui::BUTTON_CLICK_DEFAULT);
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->hasSoundTargetGroup());
    EXPECT_FLOAT_EQ(tap->soundDelay().value, 0.25f);

    // Two constants share one key, so both play the same entry.
    EXPECT_EQ(AudioKeys::Ui::Screens::Hangar::REPLACE_SHELL, AudioKeys::Ui::Screens::Hangar::REPLACE_ABILITY);
    EXPECT_EQ(sounds_.PlaySound(AudioKeys::Ui::Screens::Hangar::REPLACE_SHELL)->asset().name, "Ui/Replace");
}

// Both ways of playing must fail alike. The expectation is set up anew for the second attempt,
// since a missing key is to be logged each time and not only at first.
TEST_F(SoundServiceTest, AKeyMissingFromTheTableIsReportedEachTimeAndPlaysNothing) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        testsupport::ExpectedError error("Sound not found! (car_start)");
        EXPECT_EQ(sounds_.PlaySound(AudioKeys::Car::START), nullptr);
        EXPECT_EQ(sounds_.PlaySoundWithDelay(AudioKeys::Car::START, 2), nullptr);
    }
    EXPECT_EQ(contexts_.sound->entityCount(), 0u);
}

TEST_F(SoundServiceTest, NewMusicStopsTheOldAndCarSoundsStopByTheirCar) {
    SoundEntity* first = sounds_.PlayMusic(AudioKeys::BackgroundMusic::HANGAR);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSoundMusic());
    EXPECT_TRUE(first->isSoundLooping());
    EXPECT_EQ(sounds_.MusicEntity(), first);

    CarEntity& car = contexts_.car->CreateEntity();
    CarEntity& other = contexts_.car->CreateEntity();
    SoundEntity* mine = sounds_.PlaySoundCar(AudioKeys::Car::DRIVE, car, false, 0);
    SoundEntity* theirs = sounds_.PlaySoundCar(AudioKeys::Car::DRIVE, other, false, 1.5f);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FLOAT_EQ(theirs->soundDelay().value, 1.5f);
    // True as the third argument makes the new sound replace the one this car already has: mine
    // gets the stop flag, while theirs belongs to the other car.
    SoundEntity* again = sounds_.PlaySoundCar(AudioKeys::Car::DRIVE, car, true, 0);
    EXPECT_TRUE(mine->isSoundStop());
    EXPECT_FALSE(theirs->isSoundStop());
    EXPECT_FALSE(again->isSoundStop());

    // StopSounds spares the music, StopAllSounds takes it too. No systems run, so the flagged
    // entities can still be read.
    sounds_.StopSounds();
    EXPECT_TRUE(theirs->isSoundStop());
    EXPECT_FALSE(first->isSoundStop());
    sounds_.StopAllSounds();
    EXPECT_TRUE(first->isSoundStop());
}

// The position in the cycle of three lives in the prefs, not in the service. After Tutor1 and
// Tutor2 a second service goes on with Tutor3, and the first one then wraps round to Tutor1.
TEST_F(SoundServiceTest, TheTutorVoiceCyclesAcrossStartsAndAStrayCounterResets) {
    const auto next = [this] {
        SoundEntity* sound = sounds_.PlaySoundTutorialCharacter(0.5f);
        return sound == nullptr ? std::string() : sound->asset().name;
    };
    EXPECT_EQ(next(), "Voice/Tutor1");
    EXPECT_EQ(next(), "Voice/Tutor2");
    {
        SoundService restarted(contexts_, prefs_);
        SoundEntity* sound = restarted.PlaySoundTutorialCharacter(0.5f);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->asset().name, "Voice/Tutor3");
        EXPECT_FLOAT_EQ(sound->soundDelay().value, 0.5f);
    }
    EXPECT_EQ(next(), "Voice/Tutor1");
    // A counter of 7 lies outside the cycle of three: that call plays nothing and stores 0, so the
    // cycle can start over. The default of -1 tells a stored 0 from a missing value.
    prefs_.SetInt(SoundService::TutorCharacterVoiceCounter, 7);
    EXPECT_EQ(next(), "");
    EXPECT_EQ(prefs_.GetInt(SoundService::TutorCharacterVoiceCounter, -1), 0);
}

TEST_F(SoundServiceTest, CategoryOperationsActOnTheGroupAndASecondFadeReplacesTheFirst) {
    sounds_.MuteSoundsCategory(SoundCategoryType::Car, true);  // no group yet: nothing happens
    SoundEntity& carGroup = Group(SoundCategoryType::Car);
    sounds_.MuteSoundsCategory(SoundCategoryType::Car, true);
    sounds_.PauseSoundsCategory(SoundCategoryType::Car, true);
    sounds_.StopSoundsCategory(SoundCategoryType::Car);
    EXPECT_TRUE(carGroup.isSoundMuted());
    EXPECT_TRUE(carGroup.isSoundPause());
    EXPECT_TRUE(carGroup.isSoundStop());
    EXPECT_EQ(sounds_.GetSoundsGroup(SoundCategoryType::Ability), nullptr);

    // A fade is an entity of its own: soundVolume holds the volume it starts from,
    // soundVolumeChanger the volume to reach, timeRemaining the seconds left and soundTarget the
    // entity it works on.
    sounds_.ChangeVolumeSoundsCategory(SoundCategoryType::Car, 0, 5);
    ASSERT_EQ(sounds_.volumeChangers().count(), 1u);
    carGroup.ReplaceSoundVolume(0.6f);  // as far as the first fade got
    // The second fade must start from the 0.6 reached so far, or the volume would jump. It
    // replaces the first, as two fades on one group would both write its volume.
    sounds_.ChangeSoundVolume(&carGroup, 1, 2);
    ASSERT_EQ(sounds_.volumeChangers().count(), 1u);
    sounds_.volumeChangers().ForEach([&](SoundEntity& changer) {
        EXPECT_FLOAT_EQ(changer.soundVolume().value, 0.6f);
        EXPECT_FLOAT_EQ(changer.soundVolumeChanger().value, 1);
        EXPECT_FLOAT_EQ(changer.timeRemaining().value, 2);
        EXPECT_EQ(changer.soundTarget().value.get(), &carGroup);
    });

    // Setting a volume outright also removes the running fade, which would otherwise move the
    // group away from 0.3 again.
    sounds_.SetVolumeSoundsCategory(SoundCategoryType::Car, 0.3f);
    EXPECT_EQ(sounds_.volumeChangers().count(), 0u);
    EXPECT_FLOAT_EQ(carGroup.soundVolume().value, 0.3f);
    EXPECT_THROW(sounds_.ChangeSoundVolume(nullptr, 1, 1), std::invalid_argument);
}

// The sound systems over the same table, with a clock the test steps.
class SoundSystemsTest : public SoundServiceTest {
protected:
    // Initialize creates the category groups, so unlike the base fixture these tests need no call
    // to Group.
    SoundSystemsTest() { systems_.Initialize(); }

    void Enter(GameState state) {
        contexts_.game->ReplaceGameState(state);
        systems_.Execute();
    }
    std::string Music() {
        SoundEntity* music = sounds_.MusicEntity();
        return music == nullptr ? std::string() : music->asset().name;
    }

    // The systems read this clock on each Execute, so a delta stays in force for later frames
    // until the test changes it.
    testsupport::StepTime time_;
    SoundSystems systems_{contexts_, sounds_, time_};
};

// Entities are compared by address, because restarted music would have the same name and still be
// a different entity. Start switches to Music/Race, Result keeps it and Reward returns to
// Music/Menu.
TEST_F(SoundSystemsTest, MusicFollowsTheStateAndKeepsPlayingWhenTheKeyIsTheSame) {
    EXPECT_EQ(sounds_.soundGroups().count(), 7u);
    Enter(GameState::HangarMain);
    SoundEntity* hangar = sounds_.MusicEntity();
    EXPECT_EQ(Music(), "Music/Menu");
    Enter(GameState::Map);
    Enter(GameState::HangarMain);
    EXPECT_EQ(sounds_.MusicEntity(), hangar);
    EXPECT_FALSE(hangar->isSoundStop());
    Enter(GameState::SubscriptionWeek);
    EXPECT_EQ(sounds_.MusicEntity(), hangar);

    Enter(GameState::Start);
    EXPECT_TRUE(hangar->isSoundStop());
    EXPECT_EQ(Music(), "Music/Race");
    SoundEntity* race = sounds_.MusicEntity();
    Enter(GameState::Result);
    EXPECT_EQ(sounds_.MusicEntity(), race);
    Enter(GameState::Reward);
    EXPECT_EQ(Music(), "Music/Menu");
}

TEST_F(SoundSystemsTest, TheResultMutesCarsAtOnceAndFadesAbilitiesOutThenLeavingRestoresBoth) {
    SoundEntity* cars = sounds_.GetSoundsGroup(SoundCategoryType::Car);
    SoundEntity* abilities = sounds_.GetSoundsGroup(SoundCategoryType::Ability);
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(abilities, nullptr);
    SoundEntity* shield = sounds_.PlaySound(AudioKeys::Ability::AbsorbingShield::ACTIVATED);
    ASSERT_NE(shield, nullptr);

    Enter(GameState::Result);
    EXPECT_TRUE(cars->isSoundMuted());
    // Half the volume is gone after 2.5 seconds, as in an even fade from 1 to 0 over 5 seconds: 1
    // - 2.5 / 5 = 0.5.
    time_.delta = 2.5f;
    systems_.Execute();
    EXPECT_NEAR(abilities->soundVolume().value, 0.5f, 1e-4f);
    // The group's change reaches its own sounds in the next frame, and they re-read their group's volume.
    time_.delta = 0;
    systems_.Execute();
    ASSERT_TRUE(shield->hasGroupSoundUpdate());
    EXPECT_EQ(shield->groupSoundUpdate().type, GroupSoundUpdateComponent::Type::Volume);

    time_.delta = 0;
    Enter(GameState::HangarMain);
    EXPECT_FALSE(cars->isSoundMuted());
    EXPECT_FLOAT_EQ(abilities->soundVolume().value, 1.0f);
    // Ten seconds are more than the fade had left. Were it still alive it would take the volume
    // down to 0, so staying at 1 shows that leaving the state removed it.
    time_.delta = 10;
    systems_.Execute();
    EXPECT_FLOAT_EQ(abilities->soundVolume().value, 1.0f);
}

TEST_F(SoundSystemsTest, StoppingTheSoundGroupStopsEverySoundButTheMusicAndADelayStartsASound) {
    Enter(GameState::HangarMain);
    SoundEntity* tap = sounds_.PlaySound(AudioKeys::Ui::BUTTON_CLICK_DEFAULT);
    // Held through a Ref because the entity is removed further down and is still asked whether it
    // is enabled.
    engine::ecs::Ref<SoundEntity> drive(*sounds_.PlaySound(AudioKeys::Car::DRIVE));
    // The table gives the tap a delay of 0.25 seconds: 0.05 remain after the first frame and none
    // after the second, when the delay component goes and the play flag is set.
    time_.delta = 0.2f;
    systems_.Execute();
    EXPECT_TRUE(tap->hasSoundDelay());
    time_.delta = 0.1f;
    systems_.Execute();
    EXPECT_FALSE(tap->hasSoundDelay());
    EXPECT_TRUE(tap->isSoundPlay());

    // Stopping the Sound category reaches the UI and Car sounds alike, but not the music. The
    // group's own stop flag is cleared once it has been passed on.
    sounds_.StopSoundsCategory(SoundCategoryType::Sound);
    systems_.Execute();
    EXPECT_TRUE(tap->isSoundStop());
    EXPECT_TRUE(drive->isSoundStop());
    EXPECT_FALSE(sounds_.MusicEntity()->isSoundStop());
    EXPECT_FALSE(sounds_.GetSoundsGroup(SoundCategoryType::Sound)->isSoundStop());

    // A sound that stopped playing goes, entity and all.
    drive->isSoundPlaying(false);
    systems_.Execute();
    EXPECT_FALSE(drive->entityEnabled());
}

TEST_F(SoundSystemsTest, InAPursuitAPoliceCarComingIntoViewStartsARadioVoiceAndBlocksOthersForThreeSeconds) {
    GameEntity& race = contexts_.game->CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Pursuit);
    // Marks a new police car as on screen, which is what sets off the voice; the culling flag
    // alone, tried on the first car, does not.
    const auto appear = [this] {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::Police, nullptr, nullptr);
        car.isOnScreen(true);
        return &car;
    };
    // Nothing ends a sound here, so the list serves as a record of the voices started so far.
    const auto voices = [this] {
        std::vector<std::string> names;
        sounds_.sounds().ForEach([&](SoundEntity& sound) {
            if (sound.soundCategory().value == SoundCategoryType::CharacterVoice) names.push_back(sound.asset().name);
        });
        return names;
    };
    // A car that the rules see beside a narrow window, but the window does not show yet, says nothing.
    CarEntity& beside = contexts_.car->CreateEntity();
    beside.AddCar(CarType::Police, nullptr, nullptr);
    beside.isCulled(true);
    beside.isCulled(false);
    systems_.Execute();
    EXPECT_TRUE(voices().empty());
    appear();
    appear();
    systems_.Execute();
    EXPECT_EQ(voices(), std::vector<std::string>{"Voice/Radio1"});
    // Time passes in frames without a new car, and delta returns to 0 before the next one appears.
    // At 2 seconds the third car is still held back; at 2 + 1.5 = 3.5 the block is over and the
    // fourth gets Radio2.
    time_.delta = 2.0f;
    systems_.Execute();
    time_.delta = 0;
    appear();
    systems_.Execute();
    EXPECT_EQ(voices().size(), 1u);
    time_.delta = 1.5f;
    systems_.Execute();
    time_.delta = 0;
    appear();
    systems_.Execute();
    EXPECT_EQ(voices(), (std::vector<std::string>{"Voice/Radio1", "Voice/Radio2"}));
}

TEST(AudioKeysTest, ListsEveryKeyInDeclarationOrderAndFromAGroupDown) {
    const auto all = AudioKeys::GetAudioKeys();
    EXPECT_EQ(all.size(), 184u);
    EXPECT_EQ(all.front(), "absorbing_shield_activated");
    EXPECT_EQ(all.back(), "ui_shop_button_buy");
    // With true, an entry is the constant's path, a colon and its key. Indexes 8 and 9 sit on the
    // border between Popups and Screens, so they catch a change in the order of groups.
    const auto ui = AudioKeys::GetAudioKeys("AudioKeys/Ui/", true);
    EXPECT_EQ(ui.front(), "Ui/BUTTON_CLICK_BACK:ui_button_click_back");
    EXPECT_EQ(ui[8], "Ui/Popups/Card/BUTTON_CLICK_UPGRADE:ui_popups_card_button_click_upgrade");
    EXPECT_EQ(ui[9], "Ui/Screens/FLAGS_BACKWARDS:ui_screens_flags_backwards");
    // The array counts from 0 and the key names from 1, so index 5 is car_idle_6.
    EXPECT_EQ(AudioKeys::Car::ARRAY_IDLES[5], "car_idle_6");
}

TEST(SoundsDataTest, UpdatingTheKeysDropsOnlyEntriesThatAreNoAudioKey) {
    SoundsData data;
    data.soundsKeys["car_drive"].path = "Car/Drive";
    data.soundsKeys["character_AAA_1"].path = "Voice/A";
    data.soundsKeys["old_sound"].path = "Old";
    data.UpdateExistAudioKeys();
    ASSERT_EQ(data.soundsKeys.size(), 2u);
    EXPECT_TRUE(data.soundsKeys.contains("character_AAA_1"));
    data.ClearSounds();
    EXPECT_TRUE(data.soundsKeys.empty());
}

// Two kinds of card that fire or start with one clip sound alike to a player: the table is refused, by the later kind;
// other keys may share clips.
TEST(SoundsDataTest, TwoKindsThatStartWithOneClipAreRefused) {
    RegisterSoundDataTypes(engine::Types());
    testsupport::ContentFolder content;
    content.Write("Sounds.json", R"({"$type": "SoundsData", "soundsKeys": {
        "rocket_shoot": {"path": "Weapons/Launch"}, "grenade_shoot": {"path": "Weapons/Launch"},
        "rocket_explosion": {"path": "Blasts/Big"}, "grenade_explosion": {"path": "Blasts/Big"}}})");
    // Problems found while loading are collected in the folder object, so the loaded table itself
    // is not kept. Two pairs share a clip, but only the shoot pair is reported; the explosion pair
    // passes.
    content.Open()->Load<SoundsData>("Sounds");
    ASSERT_EQ(content.problems.size(), 1u);
    EXPECT_NE(content.problems[0].find("rocket_shoot: starts with the clip Weapons/Launch of grenade_shoot"),
              std::string::npos)
        << content.problems[0];
}

}  // namespace
}  // namespace game
