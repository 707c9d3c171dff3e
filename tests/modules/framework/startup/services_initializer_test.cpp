/*
 * Checks how ServicesInitializer starts a batch of back ends and reports one result for all of
 * them. Initialize passes consent and starts each back end, the answers come back through the back
 * end's signal, and a later scheduler step reports the outcome. The fake back ends, the manager's
 * hooks and the listener write to one shared events list, so the tests can compare the order
 * across all three. Failures are provoked by flags that make a back end throw.
 */
#include "modules/framework/startup/services_initializer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/types/type_registry.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/support/logged_errors.h"

namespace modules::general::services_initialization {
namespace {

std::vector<std::string> events;

// A back end that answers as told: at once from Initialize, or when the test says so.
class BackEnd : public IInitializable {
public:
    BackEnd(std::string name, std::optional<InitializationStatus> answer, bool async = false)
        : name_(std::move(name)), answer_(answer), async_(async) {}

    engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() override { return initialized_; }
    bool isAsyncInitializationEnabled() const override { return async_; }
    void PreInitialize() override {
        if (failPreInitialize) throw std::runtime_error("no network adapter");
    }
    void SetUserConsent(bool consent) override { events.push_back("consent " + name_ + (consent ? " yes" : " no")); }
    void Initialize() override {
        // Throws before the log line, so a failed start leaves no "init" entry.
        if (failInitialize) throw std::runtime_error("no test data");
        events.push_back("init " + name_);
        if (answer_) Answer(*answer_);
    }
    // Emits synchronously: an answer given in advance reaches the initializer while its Initialize
    // call is still running.
    void Answer(InitializationStatus status) { initialized_.Emit(*this, status); }

    static void Describe(engine::TypeBuilder<BackEnd>& type) { type.Name("Tests.BackEnd").Base<IInitializable>(); }

    bool failPreInitialize = false;
    bool failInitialize = false;

private:
    std::string name_;
    std::optional<InitializationStatus> answer_;
    bool async_;
    engine::Signal<IInitializable&, InitializationStatus> initialized_;
};

// Records its hooks and the available list as it changes.
class Manager final : public ServicesInitializer {
protected:
    void BeforeInitializationCallback(InitializationStatus status) override {
        events.push_back(std::string("before ") + ToString(status));
    }
    void AfterInitializationCallback(InitializationStatus status) override {
        events.push_back(std::string("after ") + ToString(status));
    }
};

// Each test gets a new manager, while events and the scheduler are shared.
class ServicesInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ioc::RegisterIocTypes(engine::Types());
        engine::Types().Add<IInitializable>();
        engine::Types().Add<BackEnd>();
        events.clear();
    }
    // Runs one frame of the shared scheduler by hand. FrameStep is called on the concrete class,
    // hence the cast from what Instance returns.
    void Step() { std::dynamic_pointer_cast<Scheduler>(Scheduler::Instance())->FrameStep(0.016f, 0.016f); }

    Manager manager;
    // Declared after manager, so the connection is destroyed before the manager it listens to.
    engine::Connection heard = manager.OnInitialized(
        [](InitializationStatus status) { events.push_back(std::string("heard ") + ToString(status)); });
};

// With an empty batch the report comes inside Initialize, without a scheduler step, and the after
// hook is not called.
TEST_F(ServicesInitializerTest, NothingToStartReportsNoneAtOnce) {
    manager.Initialize({});
    EXPECT_EQ(events, (std::vector<std::string>{"before None", "heard None"}));
}

TEST_F(ServicesInitializerTest, ReportsOnceEveryBackEndAnsweredOnTheNextSchedulerStep) {
    auto warning = std::make_shared<BackEnd>("ads", InitializationStatus::Warning);
    auto skipped = std::make_shared<BackEnd>("promo", InitializationStatus::Skipped);
    // The same back end is listed twice on purpose: it is started once and appears once among the
    // available services.
    const std::vector<std::shared_ptr<IInitializable>> services{warning, skipped, warning};
    manager.Initialize(services);
    // Both back ends have answered by now, yet no report is out; it waits for the next step.
    EXPECT_EQ(events, (std::vector<std::string>{"consent ads yes", "init ads", "consent promo yes", "init promo"}));
    events.clear();
    Step();
    // Neither Warning nor Skipped spoils the overall result, which is Success. The two differ
    // below: the one with a warning is available, the skipped one is not.
    EXPECT_EQ(events, (std::vector<std::string>{"before Success", "heard Success", "after Success"}));
    ASSERT_EQ(manager.availableServices().size(), 1u);
    EXPECT_EQ(manager.availableServices().front(), warning);
}

// The step after the first answer must stay silent, since one back end is still open. The report
// follows the last answer, again on a step, and comes once.
TEST_F(ServicesInitializerTest, AnEarlyAnswerDoesNotEndTheBatch) {
    auto quick = std::make_shared<BackEnd>("quick", InitializationStatus::Success);
    auto slow = std::make_shared<BackEnd>("slow", std::nullopt);
    manager.Initialize(std::vector<std::shared_ptr<IInitializable>>{quick, slow});
    Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "heard Success"), 0);
    slow->Answer(InitializationStatus::Success);
    Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "heard Success"), 1);
}

// A throw from PreInitialize counts as a Failed answer for that back end: it gets neither consent
// nor a start. The other one starts normally and is available, but one failure is enough to make
// the overall status Failed.
TEST_F(ServicesInitializerTest, FailedPreparationOfAWorkerBackEndFailsItAndTheNextStillStarts) {
    engine::log::SetDebugEnabled(true);
    testsupport::ExpectedError expected("Service Tests.BackEnd initialized with status Failed");
    auto broken = std::make_shared<BackEnd>("broken", InitializationStatus::Success, /*async=*/true);
    broken->failPreInitialize = true;
    auto fine = std::make_shared<BackEnd>("fine", InitializationStatus::Success);
    manager.Initialize(std::vector<std::shared_ptr<IInitializable>>{broken, fine});
    Step();
    engine::log::SetDebugEnabled(false);
    EXPECT_EQ(events, (std::vector<std::string>{"consent fine yes", "init fine", "before Failed", "heard Failed",
                                                "after Failed"}));
    const auto lines = testsupport::LoggedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        // Compared as a whole string, so the double space after "Task" and the missing space
        // before "with" are part of the expected text.
        return line.message == "Task  Exception Message no network adapterwith StackTrace ";
    }));
    EXPECT_EQ(manager.availableServices(), std::vector<std::shared_ptr<IInitializable>>{fine});
}

// Here the throw comes from Initialize itself, after consent was passed, so "consent broken yes"
// appears without an "init broken". Since the back end will never emit an answer, the exception
// has to count as one, or the batch would not end.
TEST_F(ServicesInitializerTest, ABackEndThatThrowsOnTheCallingThreadFailsInsteadOfHoldingTheBatch) {
    engine::log::SetDebugEnabled(true);
    testsupport::ExpectedError expected("Service Tests.BackEnd initialized with status Failed");
    auto broken = std::make_shared<BackEnd>("broken", InitializationStatus::Success);
    broken->failInitialize = true;
    auto fine = std::make_shared<BackEnd>("fine", InitializationStatus::Success);
    manager.Initialize(std::vector<std::shared_ptr<IInitializable>>{broken, fine});
    Step();
    engine::log::SetDebugEnabled(false);
    EXPECT_EQ(events, (std::vector<std::string>{"consent broken yes", "consent fine yes", "init fine", "before Failed",
                                                "heard Failed", "after Failed"}));
    EXPECT_EQ(manager.availableServices(), std::vector<std::shared_ptr<IInitializable>>{fine});
}

struct Privacy : abstraction::IPrivacyManager {
    static void Describe(engine::TypeBuilder<Privacy>& type) {
        type.Name("Tests.Privacy").Base<abstraction::IPrivacyManager>().Constructor<>();
    }
};

// Once a privacy manager is registered, the initializer no longer passes consent itself. The
// manager has to be in place before Initialize, and the list then holds "init ads" with no consent
// entry before it.
TEST_F(ServicesInitializerTest, ConsentIsLeftToThePrivacyManagerWhenThereIsOne) {
    engine::Types().Add<abstraction::IPrivacyManager>();
    engine::Types().Add<Privacy>();
    Services::CreateServiceSingleton<abstraction::IPrivacyManager, Privacy>();
    manager.Initialize(
        std::vector<std::shared_ptr<IInitializable>>{std::make_shared<BackEnd>("ads", InitializationStatus::Success)});
    EXPECT_EQ(events, std::vector<std::string>{"init ads"});
}

}  // namespace
}  // namespace modules::general::services_initialization
