/*
 * Checks the HTTP client over real connections to a loopback server that reports back what it
 * received. Most tests build a request, change it through the extension helpers, send it while the
 * loop runs and compare one body string. Headers belong to the client and outlive a request, so
 * the order of sends within a test matters. Servers that give no answer or are already gone cover
 * cancellation and network errors.
 */
#include "modules/analytics/http/engine_http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/analytics/http/http_extensions.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/analytics/support/silent_server.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace modules::http {
namespace {

namespace fs = std::filesystem;
using Requests = HttpRequestExtensions;

class EngineHttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        auto& server = loop_.server();
        // Tells what arrived: the path and query, and the headers that the tests look at.
        server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string query;
            // The server keeps its parameters sorted by key, so this text can't prove the order in
            // which they were sent; the tests check that on the built address.
            for (const auto& [key, value] : request.params) query += key + "=" + value + ";";
            response.set_header("ETag", "\"abc\"");
            response.set_content(request.path + "|" + query + "|" + request.get_header_value("If-None-Match") + "|" +
                                     request.get_header_value("X-Custom"),
                                 "text/plain");
        });
        server.Post("/post", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.Get(R"(/download/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_header("ETag", "\"v2\"");
            // A 304 has no body in HTTP. The other statuses all send one, so a file missing after
            // 401 or 500 was left out by the client and not for want of content.
            if (response.status != 304) response.set_content("new body", "application/octet-stream");
        });
        loop_.StartServer();
        // The extra slashes are there to be trimmed: the first test expects the endpoint to equal
        // the address without them.
        client_ = std::make_shared<EngineHttpClient>(loop_.Url("//"));
    }

    template <class R>
    auto Send(const std::shared_ptr<R>& request) {
        auto task = loop_.Await(request->SendAsync(engine::CancellationToken()));
        // An ASSERT can't be used here because it returns without a value, and this function
        // returns the answer.
        EXPECT_TRUE(task.succeeded());
        return task.Get();
    }

    testsupport::HttpTestLoop loop_;
    std::shared_ptr<EngineHttpClient> client_;
    testsupport::TemporaryFolder folder_;
};

TEST_F(EngineHttpClientTest, UrlsAreCompletedAgainstTheEndpointAndCarryTheirParametersInOrder) {
    EXPECT_EQ(client_->endpoint(), loop_.Url()) << "every trailing slash is removed";
    EXPECT_EQ(EngineHttpClient("http://a.test/v2///").GetCompleteUrl("/android/x.json"),
              "http://a.test/v2/android/x.json");
    EXPECT_EQ(EngineHttpClient("http://a.test/v2").GetCompleteUrl("http://b.test/y"), "http://b.test/y");

    auto bare = client_->Get("/echo");
    // BuildUrl is reached through the concrete request type; the cast to a reference throws if the
    // client returns another type. Without parameters the address has no question mark.
    EXPECT_EQ(dynamic_cast<EngineHttpClient::HttpRequest&>(*bare).BuildUrl(), loop_.Url("/echo"));
    auto request = Requests::SetParameter(Requests::SetParameter(client_->Get("/echo"), "a", 1), "b", std::string("x"));
    // The result is dropped because the helper changes the request in place. A parameter of none
    // must not appear in the address at all.
    Requests::SetParameter(request, "c", std::nullopt);
    EXPECT_EQ(dynamic_cast<EngineHttpClient::HttpRequest&>(*request).BuildUrl(), loop_.Url("/echo?a=1&b=x"));
    // The last two fields are empty because neither header has been set on this client.
    EXPECT_EQ(Send(request)->body(), "/echo|a=1;b=x;||");

    // An absolute address goes to its own server, whatever the client's endpoint.
    auto elsewhere = std::make_shared<EngineHttpClient>("http://127.0.0.1:1/v2");
    EXPECT_EQ(Send(elsewhere->Get(loop_.Url("/echo")))->responseCode(), HttpResponseCode::Ok);
}

TEST_F(EngineHttpClientTest, HeadersStayWithTheClientAndTheTagIsReadWithoutQuotes) {
    auto first = Requests::SetHeader(client_->Get("/echo"), "X-Custom", std::string("kept"));
    Requests::SetHeader(first, "X-Other", std::nullopt);
    EXPECT_FALSE(Requests::GetHeader(first, "X-Other").has_value()) << "a value of none changes nothing";
    // This helper adds the quotes itself: abc goes out as "abc" in quotes, and the quoted tag in
    // the answer is read back as abc.
    const auto answer = Send(HttpGetRequestExtensions::IfNonMatch(first, "abc"));
    EXPECT_EQ(answer->body(), "/echo||\"abc\"|kept");
    EXPECT_EQ(answer->eTag(), "abc");
    EXPECT_EQ(HttpResponseExtensions::GetHeader(*answer, "ETag"), "abc");

    // The next request of the same client sends the header set on the first one.
    EXPECT_EQ(Send(client_->Get("/echo"))->body(), "/echo||\"abc\"|kept");
    // Passing none here does not take the header away: it replaces the kept tag with an empty pair
    // of quotes. The download helper tested further down removes the header instead.
    EXPECT_EQ(Send(HttpGetRequestExtensions::IfNonMatch(client_->Get("/echo"), std::nullopt))->body(),
              "/echo||\"\"|kept");

    HttpClientExtensions::SetBasicAuthorizationToken(*client_, "dXNlcjpwYXNz");
    EXPECT_EQ(HttpClientExtensions::GetHeader(*client_, "Authorization"), "Basic dXNlcjpwYXNz");
}

TEST_F(EngineHttpClientTest, APostIsJsonUnlessItsRequestSaysOtherwise) {
    EXPECT_EQ(Send(client_->Post("/post", R"({"a":1})"))->body(), R"(application/json|{"a":1})");
    // A second client keeps the form's content type apart from client_, since a header set on one
    // request stays for the next ones.
    auto other = std::make_shared<EngineHttpClient>(loop_.Url());
    auto form = Requests::SetHeader(other->Post("/post", "a=1"), "Content-Type",
                                    std::string("application/x-www-form-urlencoded"));
    EXPECT_EQ(Send(form)->body(), "application/x-www-form-urlencoded|a=1");
}

TEST_F(EngineHttpClientTest, ADownloadKeepsItsFileOnlyForAnAnswerWorthKeeping) {
    // An error status does not decide this by itself: the body of a 400 is kept, while that of a
    // 401 or 500 is not.
    const struct {
        int status;
        bool kept;
    } cases[] = {{200, true}, {400, true}, {304, false}, {401, false}, {500, false}};
    for (const auto& expected : cases) {
        const auto path = folder_.path() / ("file-" + std::to_string(expected.status));
        const auto answer = Send(client_->DownloadFile("/download/" + std::to_string(expected.status), path.string()));
        EXPECT_EQ(answer->responseCode(), expected.status);
        // The path is reported even when no file was kept, so it doesn't tell whether there is
        // something to read.
        EXPECT_EQ(answer->outputPath(), path.string());
        EXPECT_EQ(fs::exists(path), expected.kept) << expected.status;
        if (expected.status == 200) {
            std::ifstream file(path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "new body");
            EXPECT_EQ(answer->eTag(), "v2");
        }
    }
    // A download's condition is the bare tag, and one without a tag sends none, even after one with.
    auto tagged = HttpDownloadFileRequestExtensions::IfNonMatch(client_->DownloadFile("/x", "out"), "v1");
    EXPECT_EQ(Requests::GetHeader(tagged, "If-None-Match"), "v1");
    auto untagged = HttpDownloadFileRequestExtensions::IfNonMatch(client_->DownloadFile("/x", "out"), std::nullopt);
    EXPECT_FALSE(Requests::GetHeader(untagged, "If-None-Match").has_value());
}

TEST_F(EngineHttpClientTest, CancellingASendCallsTheTransferOffAndRemovesTheDownload) {
    testsupport::SilentServer silent;
    const auto path = folder_.path() / "partial";
    // The old file makes the later check meaningful: the path exists before the send, so its
    // absence shows a removal. The temporary stream closes, and so writes, at the end of this
    // statement.
    std::ofstream(path) << "stale";
    engine::CancellationSource cancel;
    auto download = client_->DownloadFile(silent.Url("/never"), path.string());
    auto task = download->SendAsync(cancel.token());
    // The condition never holds, so the loop runs for the full half second and the transfer has
    // time to start.
    loop_.RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(task.done());
    cancel.Cancel();
    loop_.Await(task, 1.0);
    EXPECT_TRUE(task.cancelled());
    EXPECT_FALSE(fs::exists(path));
    // Ending the task is not enough; the transfer below it must be gone as well.
    EXPECT_EQ(loop_.client().pending(), 0u);

    engine::CancellationSource cancelGet;
    auto get = client_->Get(silent.Url("/never"))->SendAsync(cancelGet.token());
    // Cancelled before the loop has run again, unlike the download above, which was under way for
    // half a second.
    cancelGet.Cancel();
    EXPECT_TRUE(loop_.Await(get, 1.0).cancelled());
}

TEST_F(EngineHttpClientTest, ANetworkErrorIsLoggedAndAnsweredWithTheEngineCode) {
    testsupport::ExpectedError error("Network exception");
    std::string closed;
    {
        // The server lives only in this block. Afterwards nothing listens at the saved address, so
        // the connection fails.
        testsupport::SilentServer gone;
        closed = gone.Url("/time");
    }
    // Send also expects the task to succeed: a network error arrives as an answer with code 0 and
    // not as a failed task.
    const auto answer = Send(client_->Get(closed));
    EXPECT_EQ(answer->responseCode(), 0);
    EXPECT_FALSE(answer->eTag().has_value());
}

}  // namespace
}  // namespace modules::http
