/*
 * Writes small JSON texts to a temporary services.json and checks what ReadServicesFile makes of
 * them: a map from service name to address and credential, a std::runtime_error naming the faulty
 * member, or an empty map for an oversized file. The fixture gives each test its own folder, and
 * Write replaces the file's whole content on every call.
 */
#include "desktop/services_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

class ServicesFileTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(path_) << text;
        return path_;
    }
    testsupport::TemporaryFolder folder_;
    // Initialised from folder_, so it must stay declared after it.
    std::filesystem::path path_ = folder_.path() / "services.json";
};

TEST_F(ServicesFileTest, ReadsAddressesAndCredentialsWithComments) {
    auto services = ReadServicesFile(Write(R"({
        // the maker's time server
        "serverTime": {"address": "https://time.example.test"},
        "geo": {"address": "http://127.0.0.1:8080", "credential": "user:secret"}
    })"));
    ASSERT_EQ(services.size(), 2u);
    EXPECT_EQ(services.at("serverTime").address, "https://time.example.test");
    EXPECT_EQ(services.at("geo").credential, "user:secret");
}

TEST_F(ServicesFileTest, NamesTheMemberThatIsWrongAndNeverTheCredential) {
    struct Case {
        std::string text;
        std::string named;
    };
    const std::vector<Case> cases = {
        {R"({"weather": {"address": "https://x.test"}})", "unknown service \"weather\""},
        {R"({"geo": {"address": "file:///etc/passwd", "credential": "user:secret"}})", "geo.address"},
        {R"({"geo": {"address": 7}})", "geo.address must be text"},
        {R"({"geo": {"adress": "https://x.test"}})", "geo.adress"},
        {R"({"geo": "https://x.test"})", "geo must be an object"},
        {R"([1, 2])", "one object"},
        {R"({"geo": )", "not valid JSON"},
    };
    for (const auto& [text, named] : cases) {
        try {
            ReadServicesFile(Write(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(named), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }
}

// A giant is no services file: the game starts with the built-in services instead of reading it whole.
TEST_F(ServicesFileTest, AFileLargerThanAnyRealOneLeavesTheBuiltInServices) {
    Write(R"({"geo": {"address": "https://x.test"}})");
    // Grows the file to 52,428,800 bytes, with zeros after the JSON. The size alone must yield an
    // empty map, not the exception that malformed text raises.
    std::filesystem::resize_file(path_, std::uintmax_t{50} << 20);  // sparse: no room taken
    EXPECT_TRUE(ReadServicesFile(path_).empty());
}

}  // namespace
}  // namespace desktop
