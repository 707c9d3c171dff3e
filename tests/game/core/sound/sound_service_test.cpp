#include "game/core/sound/sound_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/sound/audio_keys.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/types/sound_category_type.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

using modules::general::CustomPlayerPrefs;

// A sound table of a few keys in a content folder of its own, opened once for the suite: the configuration root
// keeps its assets for as long as the same resources are current.
class SoundServiceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterDataTypes(engine::Types());
        RegisterSoundDataTypes(engine::Types());
        folder_ = new testsupport::TemporaryFolder();
        Write("Data.json", R"({"$type": "Data", "sounds": "Data/Sounds/SoundsData"})");
        Write("Data/Sounds/SoundsData.json", R"({"$type": "SoundsData", "soundsKeys": {
            "background_music_hangar": {"path": "Music/Menu", "soundSettings": {"categoryType": "Music", "isLooping": true}},
            "car_drive": {"path": "Car/Drive", "soundSettings": {"categoryType": "Car", "volume": 0.5, "pitch": 1.2}},
            "ui_button_click_default": {"path": "Ui/Tap", "soundSettings": {"categoryType": "UI", "delay": 0.25}},
            "ui_screens_hangar_replace_ability": {"path": "Ui/Replace", "soundSettings": {"categoryType": "UI"}},
            "character_tutorial_blabla_1": {"path": "Voice/Tutor1", "soundSettings": {"categoryType": "CharacterVoice"}},
            "character_tutorial_blabla_2": {"path": "Voice/Tutor2", "soundSettings": {"categoryType": "CharacterVoice"}},
            "character_tutorial_blabla_3": {"path": "Voice/Tutor3", "soundSettings": {"categoryType": "CharacterVoice"}}
        }})");
        resources_ = new engine::Resources(folder_->path());
    }
    static void TearDownTestSuite() {
        delete resources_;
        delete folder_;
    }
    SoundServiceTest() {
        engine::Resources::SetCurrent(resources_);
        CustomPlayerPrefs::UseStore(&store_);
    }
    ~SoundServiceTest() override {
        engine::Resources::SetCurrent(nullptr);
        CustomPlayerPrefs::UseStore(nullptr);
    }

    static void Write(const std::string& file, const std::string& text) {
        const auto path = folder_->path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    SoundEntity& Group(SoundCategoryType category) {
        SoundEntity& group = contexts_.sound->CreateEntity();
        group.isSoundGroup(true);
        group.AddSoundCategory(category);
        group.AddSoundVolume(1);
        group.AddSoundPitch(1);
        return group;
    }

    static inline testsupport::TemporaryFolder* folder_ = nullptr;
    static inline engine::Resources* resources_ = nullptr;
    engine::storage::SettingsStore store_;
    Contexts contexts_;
    PrefsService prefs_{contexts_};
    SoundService sounds_{contexts_, prefs_};
};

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
    SoundEntity* again = sounds_.PlaySoundCar(AudioKeys::Car::DRIVE, car, true, 0);
    EXPECT_TRUE(mine->isSoundStop());
    EXPECT_FALSE(theirs->isSoundStop());
    EXPECT_FALSE(again->isSoundStop());

    sounds_.StopSounds();
    EXPECT_TRUE(theirs->isSoundStop());
    EXPECT_FALSE(first->isSoundStop());
    sounds_.StopAllSounds();
    EXPECT_TRUE(first->isSoundStop());
}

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

    sounds_.ChangeVolumeSoundsCategory(SoundCategoryType::Car, 0, 5);
    ASSERT_EQ(sounds_.volumeChangers().count(), 1u);
    carGroup.ReplaceSoundVolume(0.6f);  // as far as the first fade got
    sounds_.ChangeSoundVolume(&carGroup, 1, 2);
    ASSERT_EQ(sounds_.volumeChangers().count(), 1u);
    sounds_.volumeChangers().ForEach([&](SoundEntity& changer) {
        EXPECT_FLOAT_EQ(changer.soundVolume().value, 0.6f);
        EXPECT_FLOAT_EQ(changer.soundVolumeChanger().value, 1);
        EXPECT_FLOAT_EQ(changer.timeRemaining().value, 2);
        EXPECT_EQ(changer.soundTarget().value.get(), &carGroup);
    });

    sounds_.SetVolumeSoundsCategory(SoundCategoryType::Car, 0.3f);
    EXPECT_EQ(sounds_.volumeChangers().count(), 0u);
    EXPECT_FLOAT_EQ(carGroup.soundVolume().value, 0.3f);
    EXPECT_THROW(sounds_.ChangeSoundVolume(nullptr, 1, 1), std::invalid_argument);
}

TEST(AudioKeysTest, ListsEveryKeyInDeclarationOrderAndFromAGroupDown) {
    const auto all = AudioKeys::GetAudioKeys();
    EXPECT_EQ(all.size(), 183u);
    EXPECT_EQ(all.front(), "absorbing_shield_activated");
    EXPECT_EQ(all.back(), "ui_shop_button_buy");
    const auto ui = AudioKeys::GetAudioKeys("AudioKeys/Ui/", true);
    EXPECT_EQ(ui.front(), "Ui/BUTTON_CLICK_BACK:ui_button_click_back");
    EXPECT_EQ(ui[8], "Ui/Popups/Card/BUTTON_CLICK_UPGRADE:ui_popups_card_button_click_upgrade");
    EXPECT_EQ(ui[9], "Ui/Screens/FLAGS_BACKWARDS:ui_screens_flags_backwards");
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

}  // namespace
}  // namespace game
