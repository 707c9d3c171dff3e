/*
 * Runs the download queue with a real HTTP client against a loopback server. The file name in each
 * address picks the server's behaviour: a slow answer, an error status, an unchanged file or a
 * plain body. Tests enqueue requests and let the loop run until their tasks end, then compare the
 * results with what the server noted about order and overlap.
 */
#include "modules/analytics/http/downloading_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "modules/analytics/http/engine_http_client.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/support/temporary_folder.h"

namespace modules::http {
namespace {

namespace fs = std::filesystem;

class DownloadingQueueTest : public testing::Test {
protected:
    void SetUp() override {
        // The handler runs on the server's threads while the test runs on its own, hence the
        // atomic counter and the mutex around the notes.
        loop_.server().Get(R"(/files/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            // The increment returns the count including this request, so two overlapping downloads
            // would raise mostAtOnce_ to 2.
            const int running = ++running_;
            {
                std::lock_guard lock(mutex_);
                served_.push_back(name);
                mostAtOnce_ = std::max(mostAtOnce_, running);
            }
            // The pause keeps one transfer open long enough for an overlap to show, and for a test
            // to cancel it or queue others behind it.
            if (name == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (name == "busy") {
                response.status = 503;
            } else if (request.get_header_value("If-None-Match") == "t-" + name) {
                // The request's tag is compared bare (t-a), while the tag in the answer is quoted.
                response.status = 304;
                response.set_header("ETag", "\"t-" + name + "\"");
            } else {
                response.set_header("ETag", "\"t-" + name + "\"");
                response.set_content("body of " + name, "application/octet-stream");
            }
            // The count drops before the handler returns, and the answer is written after that.
            // Once a client has its answer, that request no longer counts as running.
            --running_;
        });
        loop_.StartServer();
        queue_ = std::make_unique<DownloadingQueue>(std::make_shared<EngineHttpClient>(loop_.Url()));
    }

    std::shared_ptr<DownloadFileRequest> Request(const std::string& name, std::optional<std::string> tag = {}) {
        return std::make_shared<DownloadFileRequest>("/files/" + name, (folder_.path() / name).string(), tag);
    }

    testsupport::HttpTestLoop loop_;
    testsupport::TemporaryFolder folder_;
    std::unique_ptr<DownloadingQueue> queue_;
    std::atomic<int> running_ = 0;
    std::mutex mutex_;
    std::vector<std::string> served_;
    int mostAtOnce_ = 0;
};

TEST_F(DownloadingQueueTest, DownloadsOneAfterAnotherInOrder) {
    const auto requests = {Request("slow"), Request("b"), Request("c")};
    for (const auto& request : requests) queue_->Enqueue(request);
    EXPECT_TRUE(queue_->inProgress());
    for (const auto& request : requests) {
        const auto task = loop_.Await(request->task());
        ASSERT_TRUE(task.succeeded());
        EXPECT_EQ(task.Get().responseCode, 200);
        EXPECT_EQ(task.Get().path, request->path());
        EXPECT_TRUE(fs::exists(request->path()));
    }
    EXPECT_EQ(served_, (std::vector<std::string>{"slow", "b", "c"}));
    EXPECT_EQ(mostAtOnce_, 1);
    EXPECT_FALSE(queue_->inProgress());
}

TEST_F(DownloadingQueueTest, AnUnchangedFileAndAnErrorStatusAreAnswersWithoutAPath) {
    auto unchanged = Request("a", "t-a");
    queue_->Enqueue(unchanged);
    const auto notModified = loop_.Await(unchanged->task()).Get();
    EXPECT_EQ(notModified.responseCode, 304);
    EXPECT_EQ(notModified.eTag, "t-a");
    EXPECT_FALSE(notModified.path.has_value());

    auto busy = Request("busy");
    const double start = loop_.now();
    queue_->Enqueue(busy);
    const auto failed = loop_.Await(busy->task()).Get();
    EXPECT_EQ(failed.responseCode, 503);
    EXPECT_FALSE(failed.path.has_value());
    // The first 503 is followed by a second send, and the second 503 is handed to the caller as
    // the result, not as a failed task.
    EXPECT_EQ(std::count(served_.begin(), served_.end(), "busy"), 2) << "sent once more after a pause";
    EXPECT_GE(loop_.now() - start, 1.0);
}

TEST_F(DownloadingQueueTest, CancellingTheExecutionCancelsTheTransferAndTheRest) {
    engine::CancellationSource execution;
    queue_->SetExecutionCancellationToken(execution.token());
    auto first = Request("a");
    auto second = Request("slow");
    auto third = Request("c");
    for (const auto& request : {first, second, third}) queue_->Enqueue(request);
    EXPECT_TRUE(loop_.Await(first->task()).succeeded());
    // The first download is finished and no longer counted, so a positive count means that "slow"
    // is being served. The cancellation then meets one request in transfer and one still waiting.
    loop_.RunUntil([&] { return running_ > 0; }, 1.0);
    execution.Cancel();
    EXPECT_TRUE(loop_.Await(second->task()).cancelled());
    EXPECT_TRUE(loop_.Await(third->task()).cancelled());
    EXPECT_FALSE(queue_->inProgress());

    auto later = Request("d");
    queue_->Enqueue(later);
    EXPECT_TRUE(loop_.Await(later->task()).cancelled()) << "a cancelled execution token cancels what comes later";
}

TEST_F(DownloadingQueueTest, ARequestsOwnTokenEndsItAtOnce) {
    engine::CancellationSource mine;
    auto waiting =
        std::make_shared<DownloadFileRequest>("/files/b", (folder_.path() / "b").string(), std::nullopt, mine.token());
    // This one occupies the queue, so the request behind it has not started when its token is
    // cancelled.
    queue_->Enqueue(Request("slow"));
    queue_->Enqueue(waiting);
    mine.Cancel();
    // Checked without running the loop, so Cancel itself must end the task.
    EXPECT_TRUE(waiting->task().cancelled());
    // Letting the queue run empty gives it the chance to reach the cancelled request, whose state
    // must not change.
    loop_.RunUntil([&] { return !queue_->inProgress(); });
    EXPECT_TRUE(waiting->task().cancelled()) << "the late result is ignored";
}

}  // namespace
}  // namespace modules::http
