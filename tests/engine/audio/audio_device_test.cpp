#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using audiotest::AudioFixture;

// Points OpenAL's search for the player's settings at a folder of the test's own.
class AudioDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("ALSOFT_DRIVERS");
        unsetenv("ALSOFT_CONF");
        setenv("HOME", settings_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (settings_.path() / "none").c_str(), 1);
    }

    void WriteSettings(const std::string& text) { std::ofstream(settings_.path() / "alsoft.conf") << text; }

    testsupport::TemporaryFolder settings_;
};

// Without a sound card ALSA and OpenAL had their say on standard error at every start; now the game's one line in its
// own log is all that is told. JACK is not asked for.
TEST_F(AudioDeviceTest, AsksOnlyForTheDesktopsOutputsAndWritesNothingToStandardError) {
    WriteSettings("[general]\n# drivers = jack\nperiod_size = 1024\n[decoder]\ndrivers = jack\n");
    testing::internal::CaptureStderr();
    { AudioFixture fixture(/*openDevice=*/true); }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(std::getenv("ALSOFT_DRIVERS"));
    const std::string outputs = std::getenv("ALSOFT_DRIVERS");
    EXPECT_TRUE(outputs == "pipewire,pulse" || outputs == "pipewire,pulse,alsa") << outputs;
}

// The player's own choice of outputs stands: here the silent one, which always opens.
TEST_F(AudioDeviceTest, PlayersSettingsChooseTheOutputs) {
    WriteSettings("sample-type = int16\n[general]\n  drivers = null\n");
    AudioFixture fixture(/*openDevice=*/true);
    EXPECT_TRUE(fixture.audio->hasDevice());
    EXPECT_FALSE(std::getenv("ALSOFT_DRIVERS"));
}

}  // namespace
