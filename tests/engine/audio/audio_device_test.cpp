#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using audiotest::AudioFixture;

// Points OpenAL's search for the player's settings at a folder of the test's own. OpenAL Soft reads those settings
// and chooses its outputs once in a process, at the first device it opens, so each test opens its device in a
// process of its own (a fresh start of this program that runs the test alone) and passes when that process ends well.
class AudioDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        unsetenv("ALSOFT_DRIVERS");
        unsetenv("ALSOFT_CONF");
        setenv("HOME", settings_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (settings_.path() / "none").c_str(), 1);
    }

    void WriteSettings(const std::string& text) { std::ofstream(settings_.path() / "alsoft.conf") << text; }

    // Ends the process of the test, with the folder that it made gone, since the end skips its destructor: well when
    // no expectation of it failed.
    [[noreturn]] void EndProcess() {
        std::error_code error;
        std::filesystem::remove_all(settings_.path(), error);
        std::exit(testing::Test::HasFailure() ? 1 : 0);
    }

    testsupport::TemporaryFolder settings_;
};

// Without a sound card ALSA and OpenAL had their say on standard error at every start; now the game's one line in its
// own log is all that is told. JACK is not asked for.
TEST_F(AudioDeviceTest, AsksOnlyForTheDesktopsOutputsAndWritesNothingToStandardError) {
    WriteSettings("[general]\n# drivers = jack\nperiod_size = 1024\n[decoder]\ndrivers = jack\n");
    EXPECT_EXIT(
        {
            testing::internal::CaptureStderr();
            { AudioFixture fixture(/*openDevice=*/true); }
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            const char* outputs = std::getenv("ALSOFT_DRIVERS");
            EXPECT_TRUE(outputs &&
                        (std::string(outputs) == "pipewire,pulse" || std::string(outputs) == "pipewire,pulse,alsa"))
                << (outputs ? outputs : "no outputs chosen");
            EndProcess();
        },
        testing::ExitedWithCode(0), "");
}

// The player's own choice of outputs stands: here the silent one, which always opens.
TEST_F(AudioDeviceTest, PlayersSettingsChooseTheOutputs) {
    WriteSettings("sample-type = int16\n[general]\n  drivers = null\n");
    EXPECT_EXIT(
        {
            AudioFixture fixture(/*openDevice=*/true);
            EXPECT_TRUE(fixture.audio->hasDevice());
            EXPECT_FALSE(std::getenv("ALSOFT_DRIVERS"));
            EndProcess();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
