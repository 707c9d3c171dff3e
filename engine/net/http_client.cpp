#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/net/curl_library.h"

namespace engine::net {

namespace {

constexpr std::string_view kLogSource = "net";
// Requests to a service without an address go to this scheme, followed by the service's name.
constexpr std::string_view kStandInScheme = "local://";

// The size check comes first because std::equal reads as many characters from the text as the
// prefix has. The casts are needed since tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// The result is a view into the same characters, so a caller that keeps it must copy it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The address as the log may show it: without user name, password, query or fragment, which can carry secrets.
std::string ForLog(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(url.substr(0, url.find_first_of("?#")));
    const auto hostStart = schemeEnd + 3;
    auto rest = url.substr(hostStart);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const auto authorityEnd = rest.find('/');
    // The '@' is sought only before the first slash, and from the right, so one inside a password
    // is cut off as well while one in the path stays. After the scheme, u:p@h/a@b?q=1 becomes
    // h/a@b.
    const auto at = rest.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos) rest.remove_prefix(at + 1);
    return std::string(url.substr(0, hostStart)) + std::string(rest);
}

// Text that stays one line in a request or in the log: no line break and no NUL.
bool IsSingleLine(std::string_view text) {
    // The explicit length of 3 is needed: without it the view would end at the NUL and not search
    // for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsPlainLoopback(std::string_view url) {
    constexpr std::string_view kLoopback = "http://127.0.0.1";
    return StartsWithNoCase(url, kLoopback) &&
           (url.size() == kLoopback.size() ||
            std::string_view(":/").find(url[kLoopback.size()]) != std::string_view::npos);
}

}  // namespace

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Network: return "network";
        case HttpError::Timeout: return "timeout";
        case HttpError::Cancelled: return "cancelled";
        case HttpError::RefusedAddress: return "refused address";
        case HttpError::File: return "file";
        case HttpError::TooLarge: return "too large";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new enumerator is not handled above.
    return "unknown";
}

const std::string* HttpResponse::Header(std::string_view name) const {
    // When a header occurs more than once, the first one received is returned. The pointer leads
    // into this response and lasts only as long as its header list is left unchanged.
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return &value;
    }
    return nullptr;
}

class HttpClient::Impl {
public:
    // One request from Send to its answer. libcurl holds the address of this object and of its
    // errorText while a transfer runs, so it lives behind a unique_ptr and must not move or die
    // before Release has let go of the easy handle.
    struct Exchange {
        RequestId id = 0;
        HttpRequest request;
        Owner owner;
        std::function<void(HttpResponse)> onDone;
        double startedAt = 0;
        std::uint64_t sentAtPoll = 0;
        std::optional<std::string> standIn;   // the service, when the request is answered in process
        std::optional<HttpResponse> decided;  // an answer known before any transfer, given at the next poll
        bool cancelled = false;
        bool tooLarge = false;
        std::size_t bodyBytes = 0;  // received so far, in memory or in the file
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::FILE* file = nullptr;
        bool fileFailed = false;
        HttpResponse response;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    struct StandIn {
        StandInHandler handler;
        StandInFault fault = StandInFault::None;
    };

    explicit Impl(ServiceTable services) : services_(std::move(services)) {}

    ~Impl() {
        // The easy handles must leave the set before the set itself is destroyed. Requests still
        // open at this point get no callback.
        for (auto& [id, exchange] : exchanges_) Release(*exchange);
        if (multi_) curl_->multiCleanup(multi_);
    }

    // The transfers' set, made with the first request that leaves the process; null with the reason in `error` when
    // libcurl cannot be loaded.
    CURLM* Multi(std::string& error) {
        // curl_ is assigned before multi_, so wherever multi_ or an exchange's easy handle is set,
        // curl_ can be used without a check.
        if (!multi_ && (curl_ = CurlLibrary::Load(error))) multi_ = curl_->multiInit();
        return multi_;
    }

    std::string AddressOf(std::string_view service) const {
        const auto it = services_.find(service);
        if (it != services_.end() && !it->second.address.empty()) return it->second.address;
        return std::string(kStandInScheme) + std::string(service);
    }

    std::string CredentialOf(std::string_view service) const {
        const auto it = services_.find(service);
        return it == services_.end() ? std::string() : it->second.credential;
    }

    void RegisterStandIn(std::string_view service, StandInHandler handler) {
        // The entry is created if needed, so the handler and the fault can be set in either order.
        // An entry may therefore hold a fault and no handler, which AnswerInProcess checks for.
        standIns_[std::string(service)].handler = std::move(handler);
    }

    void SetStandInFault(std::string_view service, StandInFault fault) {
        standIns_[std::string(service)].fault = fault;
    }

    void SetNetworkCut(bool cut) { networkCut_ = cut; }
    void AllowCredentialsOverPlainLoopback(bool allowed) { plainLoopbackCredentials_ = allowed; }
    void TrustCertificatesOf(std::filesystem::path file) { trustedCertificates_ = std::move(file); }
    bool networkCut() const { return networkCut_; }

    // Does not call onDone itself, even for a refused request: the failure goes into `decided` and
    // is delivered by a later Poll. The caller thus always has the id before the answer arrives.
    RequestId Send(HttpRequest request, Owner owner, std::function<void(HttpResponse)> onDone) {
        auto exchange = std::make_unique<Exchange>();
        exchange->id = ++lastId_;
        exchange->owner = owner;
        exchange->onDone = std::move(onDone);
        // The start is the time given to the latest Poll, as the client reads no clock of its own.
        exchange->startedAt = now_;
        exchange->sentAtPoll = polls_;
        exchange->request = std::move(request);
        const auto& url = exchange->request.url;
        if (!IsSingleLine(url)) {
            log::Warning(kLogSource, "refused to open an address with a line break in it");
            exchange->decided = Failure(HttpError::RefusedAddress, "the address has a line break in it");
        } else if (StartsWithNoCase(url, kStandInScheme)) {
            const auto name = std::string_view(url).substr(kStandInScheme.size());
            exchange->standIn = std::string(name.substr(0, name.find_first_of("/?#")));
        } else if (StartsWithNoCase(url, "http://") && CarriesCredential(exchange->request) &&
                   !(plainLoopbackCredentials_ && IsPlainLoopback(url))) {
            log::Warning(kLogSource, "refused to send a credential in clear to " + ForLog(url));
            exchange->decided = Failure(HttpError::RefusedAddress, "a credential goes only over https");
        } else if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
            // Start hands the exchange's address to libcurl. Moving the unique_ptr into the map
            // afterwards leaves the object where it is. Start may also fail and fill `decided`, so
            // the exchange is stored either way.
            Start(*exchange);
        } else {
            log::Warning(kLogSource, "refused to open " + ForLog(url) + ": only http and https addresses are opened");
            exchange->decided = Failure(HttpError::RefusedAddress, "only http and https addresses are opened");
        }
        const auto id = exchange->id;
        exchanges_.emplace(id, std::move(exchange));
        return id;
    }

    // Only sets a flag; Poll stops the transfer and gives the answer. An id that is unknown or
    // already answered is ignored.
    void Cancel(RequestId id) {
        const auto it = exchanges_.find(id);
        if (it != exchanges_.end()) it->second->cancelled = true;
    }

    void Poll(double unscaledSeconds) {
        now_ = unscaledSeconds;
        ++polls_;
        int running = 0;
        // Does what can be done now and returns without waiting. OnHeader and OnBody run inside
        // this call.
        if (multi_) curl_->multiPerform(multi_, &running);

        std::vector<std::unique_ptr<Exchange>> done;
        int left = 0;
        while (CURLMsg* message = multi_ ? curl_->multiInfoRead(multi_, &left) : nullptr) {
            if (message->msg != CURLMSG_DONE) continue;
            Exchange* exchange = nullptr;
            // Returns the pointer that Start stored with CURLOPT_PRIVATE, which leads from
            // libcurl's handle back to the exchange.
            curl_->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
            // The message is valid only until its handle is removed. Its result is therefore read
            // here, before Finish releases the handle, and the message is not touched afterwards.
            Finish(*exchange, message->data.result);
            done.push_back(Take(exchange->id));
        }

        const double now = now_;
        for (auto it = exchanges_.begin(); it != exchanges_.end();) {
            auto& exchange = *it->second;
            std::optional<HttpResponse> answer;
            if (!exchange.owner.alive()) {
                Release(exchange);
                it = exchanges_.erase(it);
                continue;
            }
            if (exchange.cancelled || exchange.request.cancellation.cancelled()) {
                answer = Failure(HttpError::Cancelled, "the request was cancelled");
            } else if (exchange.decided) {
                answer = std::move(exchange.decided);
            } else if (networkCut_) {
                answer = Failure(HttpError::Network, "the network is cut");
            } else if (TimedOut(exchange, now)) {
                answer = Failure(HttpError::Timeout, "the request timed out");
                log::Warning(kLogSource, "no answer from " + ForLog(exchange.request.url) + " in time");
            } else if (exchange.standIn && polls_ > exchange.sentAtPoll) {
                answer = AnswerInProcess(exchange);
            }
            if (!answer) {
                ++it;
                continue;
            }
            // Stored before Release, which reads the response to decide whether the output file is
            // kept or removed.
            exchange.response = std::move(*answer);
            Release(exchange);
            done.push_back(std::move(it->second));
            it = exchanges_.erase(it);
        }

        // Finished transfers were gathered first and the other answers after them, so the two
        // groups have to be merged: 3, 5, 2 becomes 2, 3, 5.
        std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        // Callbacks run after both loops, when their exchanges have left the map, so they may send
        // or cancel requests without disturbing an iteration. The owner is checked again because
        // an earlier callback may have ended it.
        for (auto& exchange : done) {
            if (!exchange->owner.alive() || !exchange->onDone) continue;
            Guarded("net: answer to a request", [&] { exchange->onDone(std::move(exchange->response)); });
        }
    }

    std::size_t pending() const { return exchanges_.size(); }

private:
    static bool CarriesCredential(const HttpRequest& request) {
        return std::ranges::any_of(request.headers,
                                   [](const auto& header) { return EqualsNoCase(header.first, "Authorization"); });
    }

    static HttpResponse TooLarge(const HttpRequest& request) {
        log::Warning(kLogSource, "refused an answer from " + ForLog(request.url) + ": its body is longer than " +
                                     std::to_string(request.maxBodyBytes) + " bytes");
        return Failure(HttpError::TooLarge,
                       "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes");
    }

    static HttpResponse Failure(HttpError error, std::string message) {
        HttpResponse response;
        response.error = error;
        response.errorMessage = std::move(message);
        return response;
    }

    // The id must be in the map; the iterator is used without a check.
    std::unique_ptr<Exchange> Take(RequestId id) {
        const auto it = exchanges_.find(id);
        auto exchange = std::move(it->second);
        exchanges_.erase(it);
        return exchange;
    }

    bool TimedOut(const Exchange& exchange, double now) const {
        const double elapsed = now - exchange.startedAt;
        const auto& request = exchange.request;
        if (request.totalTimeout && elapsed >= *request.totalTimeout) return true;
        // Past this line the connect limit has been reached and it only matters whether a
        // connection was made. With a connect limit of 5 and a total of 30, a connected transfer
        // passes at 6 seconds and fails at 30.
        if (!request.connectTimeout || elapsed < *request.connectTimeout) return false;
        if (!exchange.easy) return exchange.standIn.has_value();  // a stand-in that never answers never connects
        curl_off_t connectedAfter = 0;
        // This time stays 0 until the transfer is about to begin, so name lookup, connecting and
        // the TLS handshake all count towards the connect limit.
        curl_->easyGetinfo(exchange.easy, CURLINFO_PRETRANSFER_TIME_T, &connectedAfter);
        return connectedAfter == 0;
    }

    std::optional<HttpResponse> AnswerInProcess(Exchange& exchange) {
        const auto it = standIns_.find(*exchange.standIn);
        const StandInFault fault = it == standIns_.end() ? StandInFault::None : it->second.fault;
        // No answer leaves the exchange in the map, where each Poll tries it again until it times
        // out, is cancelled or the fault is changed.
        if (fault == StandInFault::NoAnswer) return std::nullopt;
        if (fault == StandInFault::NetworkError) return Failure(HttpError::Network, "the stand-in was told to fail");
        HttpResponse response;
        if (fault == StandInFault::ServerError) {
            response.status = 500;
        } else if (it == standIns_.end() || !it->second.handler) {
            log::Error(kLogSource, "the service " + *exchange.standIn + " has neither an address nor a stand-in");
            return Failure(HttpError::Network, "the service has no address");
        } else if (!Guarded("net: stand-in " + *exchange.standIn,
                            [&] { response = it->second.handler(exchange.request); })) {
            return Failure(HttpError::Network, "the stand-in failed");
        }
        if (response.body.size() > exchange.request.maxBodyBytes) return TooLarge(exchange.request);
        if (exchange.request.outputFile && response.answered()) {
            // An empty body still creates the file: writing 0 bytes returns 0, which equals the
            // size and counts as written.
            std::FILE* file = std::fopen(exchange.request.outputFile->c_str(), "wb");
            const bool written =
                file && std::fwrite(response.body.data(), 1, response.body.size(), file) == response.body.size();
            if (file) std::fclose(file);
            if (!written) return Failure(HttpError::File, "cannot write " + exchange.request.outputFile->string());
            response.body.clear();
            response.outputFile = exchange.request.outputFile;
        }
        return response;
    }

    void Start(Exchange& exchange) {
        const auto& request = exchange.request;
        // Opened before the transfer, so a path that cannot be written fails without any network
        // traffic. Opening with "wb" empties an existing file at once. If libcurl then turns out
        // to be unavailable, the open file is left to Release.
        if (request.outputFile) {
            exchange.file = std::fopen(request.outputFile->c_str(), "wb");
            if (!exchange.file) {
                exchange.decided = Failure(HttpError::File, "cannot write " + request.outputFile->string());
                return;
            }
        }
        std::string unavailable;
        CURLM* multi = Multi(unavailable);
        if (!multi) {
            log::Warning(kLogSource, "cannot reach the network: " + unavailable);
            exchange.decided = Failure(HttpError::Network, unavailable);
            return;
        }
        const auto& api = *curl_;
        CURL* easy = api.easyInit();
        exchange.easy = easy;
        api.easySetopt(easy, CURLOPT_URL, request.url.c_str());
        api.easySetopt(easy, CURLOPT_PRIVATE, &exchange);
        api.easySetopt(easy, CURLOPT_ERRORBUFFER, exchange.errorText);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process
        // and its other threads.
        api.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        api.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never gives up the encryption that the address asked for.
        const bool secure = StartsWithNoCase(request.url, "https://");
        api.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        api.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // One redirect more than this ends the transfer with an error, which Finish reports as a
        // network failure.
        api.easySetopt(easy, CURLOPT_MAXREDIRS, 10L);
        api.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (trustedCertificates_) api.easySetopt(easy, CURLOPT_CAINFO, trustedCertificates_->c_str());
        api.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        api.easySetopt(easy, CURLOPT_HEADERDATA, &exchange);
        api.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        api.easySetopt(easy, CURLOPT_WRITEDATA, &exchange);
        for (const auto& [name, value] : request.headers) {
            // A header that would break the request into more lines (an entity tag that a server sent, say) is left
            // out.
            if (name.empty() || !IsSingleLine(name) || !IsSingleLine(value)) {
                log::Warning(kLogSource, "left out a request header that is not a single line: " + ForLog(name));
                continue;
            }
            // libcurl copies the string, so a temporary will do. It does not copy the list, which
            // has to last as long as the transfer and is therefore held in the exchange until
            // Release.
            exchange.headerList = api.slistAppend(exchange.headerList, (name + ": " + value).c_str());
        }
        if (request.method == HttpMethod::Post) {
            // An empty Expect header stops libcurl from adding its own, with which it would wait
            // for the server's go-ahead before sending a larger body.
            exchange.headerList = api.slistAppend(exchange.headerList, "Expect:");
            api.easySetopt(easy, CURLOPT_POST, 1L);
            // The size must be set before the body: the next option copies that many bytes at
            // once, and without a size it would stop at the first NUL.
            api.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            api.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
        }
        api.easySetopt(easy, CURLOPT_HTTPHEADER, exchange.headerList);
        // Only adds the transfer to the set; the next Poll gets it moving.
        api.multiAddHandle(multi, easy);
    }

    void Finish(Exchange& exchange, CURLcode result) {
        auto& response = exchange.response;
        // This means that an HTTP answer arrived whole, whatever its status: a 404 also comes
        // here, with its code in `status`.
        if (result == CURLE_OK) {
            long status = 0;
            curl_->easyGetinfo(exchange.easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            if (exchange.request.outputFile) response.outputFile = exchange.request.outputFile;
        } else if (exchange.tooLarge) {
            // Tested before the general case, because OnBody stops the transfer by returning 0 and
            // libcurl reports that as a mere write error. The assignment also discards the part of
            // the body already received.
            response = TooLarge(exchange.request);
        } else {
            // libcurl fills the buffer only when it has more to say than the code does; otherwise
            // the first character is still NUL and the general text for the code is used.
            const std::string detail = exchange.errorText[0] ? exchange.errorText : curl_->easyStrerror(result);
            HttpError error = HttpError::Network;
            if (exchange.fileFailed) error = HttpError::File;
            if (result == CURLE_OPERATION_TIMEDOUT) error = HttpError::Timeout;
            // Also the result when a redirect leads to a scheme that Start did not allow, such as
            // from https to http.
            if (result == CURLE_UNSUPPORTED_PROTOCOL) error = HttpError::RefusedAddress;
            response = Failure(error, detail);
            log::Warning(kLogSource, "no answer from " + ForLog(exchange.request.url) + ": " + detail);
        }
        Release(exchange);
    }

    // Stops the transfer, if any, and lets go of what it held. A file that did not receive a whole answer is removed.
    void Release(Exchange& exchange) {
        // Each resource is set to null once released, so a second call does nothing. The handle
        // leaves the set before it is destroyed, and the header list and the file go only after
        // the transfer that uses them.
        if (exchange.easy) {
            curl_->multiRemoveHandle(multi_, exchange.easy);
            curl_->easyCleanup(exchange.easy);
            exchange.easy = nullptr;
        }
        if (exchange.headerList) curl_->slistFreeAll(exchange.headerList);
        exchange.headerList = nullptr;
        if (exchange.file) {
            std::fclose(exchange.file);
            exchange.file = nullptr;
            if (!exchange.response.answered() || exchange.response.status == 0) {
                // With an error code the removal does not throw, which matters because the
                // destructor also comes through here.
                std::error_code ignored;
                std::filesystem::remove(*exchange.request.outputFile, ignored);
            }
        }
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& exchange = *static_cast<Exchange*>(user);
        // The data has no terminating NUL, so the length must come from size * count.
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            exchange.response.headers.clear();  // a new answer, after a redirect or an interim one
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            // Splitting at the first colon leaves later ones in the value, and Trim takes off the
            // line ending too. The blank line that closes the headers has no colon and is skipped.
            exchange.response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                   std::string(Trim(line.substr(colon + 1))));
        }
        // Returning any other number would make libcurl abort the transfer.
        return size * count;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& exchange = *static_cast<Exchange*>(user);
        const std::size_t bytes = size * count;
        // Counted before anything is stored. With a limit of 100 and 60 bytes held, a piece of 50
        // makes 110 and is refused whole, while a body of exactly 100 passes.
        exchange.bodyBytes += bytes;
        if (exchange.bodyBytes > exchange.request.maxBodyBytes) {
            exchange.tooLarge = true;
            return 0;  // stops the transfer before more of it is held
        }
        if (!exchange.file) {
            exchange.response.body.append(data, bytes);
            return bytes;
        }
        if (std::fwrite(data, 1, bytes, exchange.file) != bytes) {
            exchange.fileFailed = true;
            return 0;  // stops the transfer
        }
        return bytes;
    }

    ServiceTable services_;
    double now_ = 0;
    std::uint64_t polls_ = 0;
    bool networkCut_ = false;
    bool plainLoopbackCredentials_ = false;
    std::optional<std::filesystem::path> trustedCertificates_;  // none: the system's authorities
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Exchange>> exchanges_;  // in the order sent
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, StandIn, std::less<>> standIns_;
    RequestId lastId_ = 0;
};

HttpClient::HttpClient(ServiceTable services) : impl_(std::make_unique<Impl>(std::move(services))) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which exists only in
// this source.
HttpClient::~HttpClient() = default;

std::string HttpClient::AddressOf(std::string_view service) const { return impl_->AddressOf(service); }
std::string HttpClient::CredentialOf(std::string_view service) const { return impl_->CredentialOf(service); }
void HttpClient::RegisterStandIn(std::string_view service, StandInHandler handler) {
    impl_->RegisterStandIn(service, std::move(handler));
}
void HttpClient::SetStandInFault(std::string_view service, StandInFault fault) {
    impl_->SetStandInFault(service, fault);
}
void HttpClient::SetNetworkCut(bool cut) { impl_->SetNetworkCut(cut); }
void HttpClient::AllowCredentialsOverPlainLoopback(bool allowed) { impl_->AllowCredentialsOverPlainLoopback(allowed); }
void HttpClient::TrustCertificatesOf(std::filesystem::path file) { impl_->TrustCertificatesOf(std::move(file)); }
bool HttpClient::networkCut() const { return impl_->networkCut(); }
HttpClient::RequestId HttpClient::Send(HttpRequest request, Owner owner, std::function<void(HttpResponse)> onDone) {
    return impl_->Send(std::move(request), owner, std::move(onDone));
}
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    TaskSource<HttpResponse> source;
    // The callback's copy of the source completes the task returned below. Only a cancellation
    // becomes a cancelled task; every other failure arrives as an ordinary result, so the awaiting
    // code must look at its `error`.
    Send(std::move(request), [source](HttpResponse response) mutable {
        if (response.error == HttpError::Cancelled) {
            source.SetCancelled();
        } else {
            source.SetResult(std::move(response));
        }
    });
    return source.task();
}
void HttpClient::Cancel(RequestId id) { impl_->Cancel(id); }
void HttpClient::Poll(double unscaledSeconds) { impl_->Poll(unscaledSeconds); }
std::size_t HttpClient::pending() const { return impl_->pending(); }

}  // namespace engine::net
