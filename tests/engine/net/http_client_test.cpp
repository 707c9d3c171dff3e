#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/cancellation.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace engine::net {
namespace {

namespace fs = std::filesystem;

// A port on loopback that takes connections and never says a word. When `full`, its queue of connections is already
// taken up, so that a new one never gets through.
class SilentServer {
public:
    explicit SilentServer(bool full = false) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, full ? 0 : 8);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        for (int filler = 0; full && filler < 2; ++filler) {
            fillers_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            ::connect(fillers_.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        if (full) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~SilentServer() {
        for (const int filler : fillers_) ::close(filler);
        ::close(socket_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int socket_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// A key and a certificate for 127.0.0.1 that no authority signed, made afresh for each test and written as PEM files
// for a test server.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        const auto stem = folder_.path() / "server";
        key_ = stem.string() + ".key";
        certificate_ = stem.string() + ".crt";
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_set_version(certificate, 2);
        // Clients match an address against the certificate's alternative names, not its common name.
        X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(certificate, address, -1);
        X509_EXTENSION_free(address);
        X509_sign(certificate, key, EVP_sha256());
        std::FILE* keyFile = std::fopen(key_.c_str(), "wb");
        PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(keyFile);
        std::FILE* certificateFile = std::fopen(certificate_.c_str(), "wb");
        PEM_write_X509(certificateFile, certificate);
        std::fclose(certificateFile);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    const std::string& key() const { return key_; }
    const std::string& certificate() const { return certificate_; }

private:
    testsupport::TemporaryFolder folder_;
    std::string key_;
    std::string certificate_;
};

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server_.Get("/v1/info/time", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", "\"abc\"");
            response.set_header("X-Seen-Tag", request.get_header_value("If-None-Match"));
            response.set_header("X-Seen-Authorization", request.get_header_value("Authorization"));
            response.set_content("\"2026-12-28T18:00:00.000Z\" for " + request.get_param_value("build"),
                                 "application/json");
        });
        server_.Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            // A 204 or a 304 has no body: one sent after it would be read as the start of the connection's next answer.
            if (response.status != 204 && response.status != 304) response.set_content("status body", "text/plain");
            const std::lock_guard lock(connectionsMutex_);
            connections_.insert(request.remote_port);
        });
        server_.Post("/report", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server_.Get("/manifest.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(200000, 'm'), "application/json");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // Streamed without a length, as a hostile server would, so that only counting what arrives stops it.
            response.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, '[');
                if (offset >= kHugeBody) return sink.done(), true;
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        server_.set_keep_alive_max_count(1000);  // a connection serves every request of a test
        port_ = server_.bind_to_any_port("127.0.0.1");
        client_->AllowCredentialsOverPlainLoopback(true);  // the test server has no certificate
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        client_.reset();  // lets go of its kept-alive connections, which the server would otherwise wait out
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Frame() {
        now_ += 1.0 / 60.0;
        client_->Poll(now_);
    }

    // Runs frames of a sixtieth of a second until `done` holds or `seconds` of game time have passed; real time only
    // passes as fast as the transfers need.
    template <class Done>
    void RunUntil(Done done, double seconds = 10.0) {
        const double end = now_ + seconds;
        while (!done() && now_ < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Polls for a while of real time with the game's time standing still, so that what the machine can do by then
    // (connecting on loopback) is done however loaded it is.
    void Settle() {
        for (int poll = 0; poll < 100; ++poll) {
            client_->Poll(now_);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        int calls = 0;
        client_->Send(std::move(request), [&](HttpResponse response) {
            ++calls;
            answer = std::move(response);
        });
        RunUntil([&] { return answer.has_value(); });
        EXPECT_EQ(calls, 1);
        return answer.value_or(HttpResponse{});
    }

    static constexpr std::size_t kHugeBody = 4 * 1024 * 1024;

    // The client ports of the connections that the status requests came over.
    std::set<int> Connections() {
        const std::lock_guard lock(connectionsMutex_);
        return connections_;
    }

    double now_ = 0;  // the game's unscaled time
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
    std::mutex connectionsMutex_;
    std::set<int> connections_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpClientTest, AnAnswerBringsItsStatusBodyAndHeaders) {
    HttpRequest request;
    request.url = Url("/v1/info/time?build=c1.4.0");
    request.headers = {{"If-None-Match", "\"abc\""}, {"Authorization", "Basic dXNlcjpwYXNz"}};
    request.totalTimeout = 5.0;
    request.connectTimeout = 5.0;
    const auto response = Fetch(request);
    ASSERT_TRUE(response.answered()) << response.errorMessage;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "\"2026-12-28T18:00:00.000Z\" for c1.4.0");
    ASSERT_NE(response.Header("etag"), nullptr) << "header names are found in any case";
    EXPECT_EQ(*response.Header("ETag"), "\"abc\"");
    EXPECT_EQ(*response.Header("X-Seen-Tag"), "\"abc\"");
    EXPECT_EQ(*response.Header("X-Seen-Authorization"), "Basic dXNlcjpwYXNz");
    EXPECT_EQ(response.Header("X-Missing"), nullptr);
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersLikeAnyOther) {
    for (const int status : {304, 404, 500, 503}) {
        HttpRequest request;
        request.url = Url("/status/" + std::to_string(status));
        const auto response = Fetch(request);
        EXPECT_TRUE(response.answered()) << status;
        EXPECT_EQ(response.status, status);
    }
}

// An answer without a body leaves its kept-alive connection clean for the next request, round after round.
TEST_F(HttpClientTest, AnAnswerWithoutABodyLeavesItsConnectionToTheNext) {
    for (int round = 0; round < 20; ++round) {
        for (const int status : {304, 404}) {
            const auto response = Fetch(HttpRequest{.url = Url("/status/" + std::to_string(status))});
            ASSERT_EQ(response.status, status) << "round " << round << ": " << response.errorMessage;
        }
    }
    EXPECT_EQ(Connections().size(), 1u) << "every request went over the first connection";
}

TEST_F(HttpClientTest, APostSendsItsBodyAndContentType) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = Url("/report");
    request.headers = {{"Content-Type", "application/json"}};
    request.body = R"({"product":"gems_1"})";
    EXPECT_EQ(Fetch(request).body, R"(application/json|{"product":"gems_1"})");
}

TEST_F(HttpClientTest, TheTotalTimeoutCountsGameTime) {
    SilentServer silent;
    HttpRequest request;
    request.url = silent.Url("/v1/info/time?build=");
    request.totalTimeout = 5.0;
    std::optional<HttpResponse> answer;
    client_->Send(request, [&](HttpResponse response) { answer = std::move(response); });
    const auto startedReal = std::chrono::steady_clock::now();
    RunUntil([&] { return answer.has_value(); }, 4.9);
    EXPECT_FALSE(answer) << "no time-out before five seconds of game time";
    RunUntil([&] { return answer.has_value(); }, 0.2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpError::Timeout);
    EXPECT_EQ(answer->status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - startedReal, std::chrono::seconds(5))
        << "game time ran ahead of real time";
    EXPECT_EQ(client_->pending(), 0u);
}

TEST_F(HttpClientTest, TheConnectTimeoutCoversOnlyGettingAConnection) {
    SilentServer unreachable(/*full=*/true);
    SilentServer silent;
    std::optional<HttpResponse> connecting;
    std::optional<HttpResponse> connected;
    client_->Send(HttpRequest{.url = unreachable.Url("/"), .connectTimeout = 2.0},
                  [&](HttpResponse response) { connecting = std::move(response); });
    client_->Send(HttpRequest{.url = silent.Url("/"), .connectTimeout = 2.0},
                  [&](HttpResponse response) { connected = std::move(response); });
    Settle();
    RunUntil([&] { return connecting.has_value(); }, 1.9);
    EXPECT_FALSE(connecting);
    RunUntil([&] { return connecting.has_value(); }, 0.3);
    ASSERT_TRUE(connecting);
    EXPECT_EQ(connecting->error, HttpError::Timeout);
    RunUntil([&] { return connected.has_value(); }, 1.0);
    EXPECT_FALSE(connected) << "a connected request waits for its answer";
}

TEST_F(HttpClientTest, ACancelledRequestIsAnsweredOnceAsCancelledAndADeadOwnerNotAtAll) {
    SilentServer silent;
    HttpRequest request;
    request.url = silent.Url("/v2/test/android/brakkon.json");
    testsupport::TemporaryFolder folder;
    request.outputFile = folder.path() / "answer";
    std::vector<HttpError> answers;
    const auto id = client_->Send(request, [&](HttpResponse response) { answers.push_back(response.error); });
    RunUntil([] { return false; }, 0.2);
    client_->Cancel(id);
    client_->Cancel(id);
    Frame();
    client_->Cancel(id);  // after it ended
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(answers, std::vector<HttpError>{HttpError::Cancelled});
    EXPECT_FALSE(fs::exists(*request.outputFile)) << "a cancelled download leaves no file";

    CancellationSource source;
    request.cancellation = source.token();
    request.outputFile.reset();
    auto task = client_->SendAsync(request);
    RunUntil([] { return false; }, 0.1);
    EXPECT_FALSE(task.done());
    source.Cancel();
    Frame();
    EXPECT_TRUE(task.cancelled()) << "cancelling the token ends the task cancelled at the next poll";
    request.cancellation = {};

    struct Screen : Trackable {};
    auto screen = std::make_unique<Screen>();
    bool called = false;
    request.outputFile.reset();
    client_->Send(request, Owner(*screen), [&](HttpResponse) { called = true; });
    Frame();
    screen.reset();
    RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(client_->pending(), 0u) << "the request of a dead owner is dropped";
}

TEST_F(HttpClientTest, AServiceWithoutAnAddressIsAnsweredByItsStandInOnTheNextFrame) {
    std::vector<std::string> seen;
    client_->RegisterStandIn("serverTime", [&](const HttpRequest& request) {
        seen.push_back(request.url);
        HttpResponse response;
        response.status = 200;
        response.body = "\"2026-12-28T18:00:00.000Z\"";
        return response;
    });
    const auto address = client_->AddressOf("serverTime");
    std::optional<HttpResponse> answer;
    Frame();
    client_->Send(HttpRequest{.url = address + "/v1/info/time?build="},
                  [&](HttpResponse response) { answer = response; });
    EXPECT_FALSE(answer) << "never while the request is made";
    Frame();
    ASSERT_TRUE(answer) << "at the start of the next frame";
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "\"2026-12-28T18:00:00.000Z\"");
    EXPECT_EQ(seen, std::vector<std::string>{address + "/v1/info/time?build="});

    struct Case {
        StandInFault fault;
        int status;
        HttpError error;
    };
    for (const auto& [fault, status, error] : {Case{StandInFault::ServerError, 500, HttpError::None},
                                               Case{StandInFault::NetworkError, 0, HttpError::Network},
                                               Case{StandInFault::NoAnswer, 0, HttpError::Timeout}}) {
        client_->SetStandInFault("serverTime", fault);
        const auto response = Fetch(HttpRequest{.url = address + "/v1/info/time", .totalTimeout = 3.0});
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.error, error);
    }
    EXPECT_EQ(seen.size(), 1u) << "a failing stand-in does not answer for real";
}

TEST_F(HttpClientTest, ACutNetworkEndsEveryRequestUntilItIsBack) {
    SilentServer silent;
    client_->RegisterStandIn("geo",
                             [](const HttpRequest&) { return HttpResponse{.status = 200, .body = "NOT_FOUND"}; });
    std::vector<HttpError> answers;
    const auto record = [&](HttpResponse response) { answers.push_back(response.error); };
    client_->Send(HttpRequest{.url = silent.Url("/under-way")}, record);
    Frame();
    client_->SetNetworkCut(true);
    client_->Send(HttpRequest{.url = Url("/v1/info/time")}, record);
    client_->Send(HttpRequest{.url = client_->AddressOf("geo")}, record);
    Frame();
    EXPECT_EQ(answers, std::vector<HttpError>(3, HttpError::Network));
    client_->SetNetworkCut(false);
    EXPECT_EQ(Fetch(HttpRequest{.url = client_->AddressOf("geo")}).body, "NOT_FOUND");
    EXPECT_EQ(Fetch(HttpRequest{.url = Url("/status/200")}).status, 200);
}

TEST_F(HttpClientTest, AServiceWithAnAddressGoesOverTheNetwork) {
    HttpClient client({{"abTest", {Url(""), "secret"}}, {"geo", {"", "token"}}});
    EXPECT_EQ(client.AddressOf("abTest"), Url(""));
    EXPECT_EQ(client.CredentialOf("abTest"), "secret");
    EXPECT_EQ(client.AddressOf("geo"), "local://geo");
    EXPECT_EQ(client.CredentialOf("storePage"), "");

    std::optional<HttpResponse> answer;
    client.Send(HttpRequest{.url = client.AddressOf("abTest") + "/status/304"},
                [&](HttpResponse response) { answer = response; });
    for (double now = 0; !answer && now < 10.0; now += 1.0 / 60.0) {
        client.Poll(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 304);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreOpened) {
    for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
                                   std::string("javascript:alert(1)"), std::string(""), Url("/elsewhere")}) {
        const auto response = Fetch(HttpRequest{.url = url});
        EXPECT_EQ(response.error, HttpError::RefusedAddress) << url << ": " << response.errorMessage;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, ACertificateThatDoesNotVerifyGetsNoAnswer) {
    SelfSignedCertificate certificate;
    httplib::SSLServer secure(certificate.certificate().c_str(), certificate.key().c_str());
    ASSERT_TRUE(secure.is_valid());
    secure.Get("/v1/info/time", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\"2026-12-28T18:00:00.000Z\"", "application/json");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto response = Fetch(HttpRequest{.url = "https://127.0.0.1:" + std::to_string(port) + "/v1/info/time"});
    EXPECT_EQ(response.error, HttpError::Network) << response.errorMessage;
    EXPECT_TRUE(response.body.empty());
    secure.stop();
    serving.join();
}

TEST_F(HttpClientTest, ADownloadWritesTheBodyToItsFile) {
    testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "manifest.json";
    const auto response = Fetch(HttpRequest{.url = Url("/manifest.json"), .outputFile = file, .maxBodyBytes = 200000});
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.outputFile, file);
    EXPECT_TRUE(response.body.empty());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(200000, 'm'));
}

TEST_F(HttpClientTest, TheLogNeverShowsCredentialsOrQueries) {
    SilentServer silent;
    const auto response = Fetch(HttpRequest{.url = "https://player:hunter2@127.0.0.1:1/geo?key=s3cret",
                                            .headers = {{"Authorization", "Basic aHVudGVyMg=="}}});
    EXPECT_EQ(response.error, HttpError::Network);
    Fetch(HttpRequest{.url = "ftp://player:hunter2@127.0.0.1/x?key=s3cret"});
    bool mentioned = false;
    for (const auto& line : testsupport::LoggedLines()) {
        EXPECT_EQ(line.message.find("hunter2"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("s3cret"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("aHVudGVyMg"), std::string::npos) << line.message;
        mentioned = mentioned || line.message.find("https://127.0.0.1:1/geo") != std::string::npos;
    }
    EXPECT_TRUE(mentioned) << "the failure is logged with the address it was for";
}

TEST_F(HttpClientTest, ABodyPastTheRequestsLimitIsRefusedWhileItArrives) {
    testsupport::TemporaryFolder folder;
    const fs::path file = folder.path() / "huge.json";
    struct Case {
        HttpRequest request;
        HttpError error;
    };
    for (auto& [request, error] : std::vector<Case>{
             {HttpRequest{.url = Url("/huge")}, HttpError::TooLarge},
             {HttpRequest{.url = Url("/huge"), .outputFile = file}, HttpError::TooLarge},
             {HttpRequest{.url = Url("/huge"), .maxBodyBytes = kHugeBody + 64 * 1024}, HttpError::None},
             {HttpRequest{.url = Url("/manifest.json")}, HttpError::TooLarge},
         }) {
        const std::string url = request.url;
        const auto response = Fetch(std::move(request));
        EXPECT_EQ(response.error, error) << url << ": " << response.errorMessage;
        if (error == HttpError::TooLarge) {
            EXPECT_TRUE(response.body.empty()) << url;
            EXPECT_FALSE(fs::exists(file)) << "a refused download leaves no file";
        }
    }
}

bool CurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string text(std::istreambuf_iterator<char>(maps), {});
    return text.find("libcurl") != std::string::npos;
}

TEST_F(HttpClientTest, LibcurlIsLoadedWithTheFirstRequestThatLeavesTheProcess) {
    // Once loaded it stays for the process: run with the rest of the program, an earlier test has loaded it.
    if (CurlIsMapped()) GTEST_SKIP() << "an earlier test of this process loaded libcurl";
    client_->RegisterStandIn("serverTime", [](const HttpRequest&) { return HttpResponse{.status = 200}; });
    EXPECT_EQ(Fetch(HttpRequest{.url = client_->AddressOf("serverTime")}).status, 200);
    EXPECT_FALSE(CurlIsMapped()) << "a stand-in's answer needs no network library";
    EXPECT_EQ(Fetch(HttpRequest{.url = Url("/v1/info/time")}).status, 200);
    EXPECT_TRUE(CurlIsMapped());
}

TEST_F(HttpClientTest, AStandInsAnswerPastTheLimitIsRefusedToo) {
    client_->RegisterStandIn("abTest", [](const HttpRequest&) {
        return HttpResponse{.status = 200, .body = std::string(HttpRequest::kDefaultMaxBodyBytes + 1, ' ')};
    });
    const auto address = client_->AddressOf("abTest");
    EXPECT_EQ(Fetch(HttpRequest{.url = address}).error, HttpError::TooLarge);
    EXPECT_EQ(Fetch(HttpRequest{.url = address, .maxBodyBytes = 1 << 20}).status, 200);
}

// A redirect from https may lead to another https address, never down to plain http, where a credential or an
// answer could be read on the way.
TEST_F(HttpClientTest, ARedirectFromHttpsLeadsOnlyToHttps) {
    SelfSignedCertificate certificate;
    httplib::SSLServer secure(certificate.certificate().c_str(), certificate.key().c_str());
    ASSERT_TRUE(secure.is_valid());
    const int port = secure.bind_to_any_port("127.0.0.1");
    const std::string secureUrl = "https://127.0.0.1:" + std::to_string(port);
    secure.Get("/secure-time", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure time", "text/plain");
    });
    secure.Get("/up", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(secureUrl + "/secure-time");
    });
    secure.Get("/down", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(Url("/v1/info/time"));
    });
    std::thread serving([&] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client_->TrustCertificatesOf(certificate.certificate());

    const auto direct = Fetch(HttpRequest{.url = secureUrl + "/secure-time"});
    EXPECT_EQ(direct.status, 200) << "the server is trusted: " << direct.errorMessage;
    const auto followed = Fetch(HttpRequest{.url = secureUrl + "/up"});
    EXPECT_EQ(followed.status, 200) << followed.errorMessage;
    EXPECT_EQ(followed.body, "secure time");
    const auto downgraded = Fetch(HttpRequest{.url = secureUrl + "/down"});
    EXPECT_EQ(downgraded.error, HttpError::RefusedAddress) << downgraded.errorMessage;
    EXPECT_TRUE(downgraded.body.empty());
    secure.stop();
    serving.join();
}

TEST_F(HttpClientTest, ACredentialGoesOnlyOverHttps) {
    client_->AllowCredentialsOverPlainLoopback(false);
    const HttpHeaders credential = {{"authorization", "Basic dXNlcjpwYXNz"}};
    const auto refused = Fetch(HttpRequest{.url = Url("/v1/info/time"), .headers = credential});
    EXPECT_EQ(refused.error, HttpError::RefusedAddress);
    EXPECT_EQ(refused.status, 0) << "nothing was sent";
    EXPECT_EQ(Fetch(HttpRequest{.url = Url("/v1/info/time")}).status, 200) << "without a credential http is fine";

    client_->AllowCredentialsOverPlainLoopback(true);
    EXPECT_EQ(Fetch(HttpRequest{.url = Url("/v1/info/time"), .headers = credential}).status, 200);
    const auto elsewhere = Fetch(HttpRequest{.url = "http://localhost.example:1/x", .headers = credential});
    EXPECT_EQ(elsewhere.error, HttpError::RefusedAddress) << "the switch covers 127.0.0.1 alone";
}

TEST_F(HttpClientTest, AnAddressWithALineBreakIsRefusedAndNotLogged) {
    for (const std::string& url :
         {Url("/v1/info/time\r\nX-Forged: 1"), Url("/v1\n/info/time"), std::string("local://geo\r\nforged log line")}) {
        const auto response = Fetch(HttpRequest{.url = url});
        EXPECT_EQ(response.error, HttpError::RefusedAddress) << response.errorMessage;
    }
    for (const auto& line : testsupport::LoggedLines()) {
        EXPECT_EQ(line.message.find("Forged"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("forged"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("127.0.0.1"), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace engine::net
