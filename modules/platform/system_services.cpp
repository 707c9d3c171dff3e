/*
 * Implements the static device services, with stand-still answers where the platform has no such
 * feature. The URL opener, the memory warnings and the texture answers are process-wide state,
 * each kept in a function-local static that is built on first use. Web pages go from
 * ShowUrlInApplication through ExternalUrl::Open to the installed opener, which must be installed
 * first for anything to appear. DeviceRegion keeps no state and reads the environment anew on each
 * call.
 */
#include "modules/platform/system_services.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "modules/platform/kv_activity.h"

namespace modules::platform {
namespace {

// The lock guards the function object, so one thread may install an opener while another copies
// it.
struct Opener {
    std::mutex lock;
    ExternalUrl::Opener open;
};
Opener& TheOpener() {
    static Opener opener;
    return opener;
}

struct MemoryWarnings {
    engine::Signal<> onMemoryWarning;
    // Set by Initialize and also by registering or unregistering a handler; nothing here clears
    // it.
    bool initialized = false;
};
MemoryWarnings& Warnings() {
    static MemoryWarnings warnings;
    return warnings;
}

struct TextureAnswers {
    KvTextureManager::KvTextureLoader::Answer load;
    KvTextureManager::KvTextureLoader::Answer fail;
};
TextureAnswers& Answers() {
    static TextureAnswers answers;
    return answers;
}

}  // namespace

void ExternalUrl::Install(Opener opener) {
    // Replaces the earlier opener. Installing an empty function makes Open return false again.
    std::lock_guard guard(TheOpener().lock);
    TheOpener().open = std::move(opener);
}

bool ExternalUrl::IsWebAddress(std::string_view url) {
    const auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return out;
    };
    const std::string head = lower(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

bool ExternalUrl::Open(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    Opener open;
    {
        // The opener is copied under the lock and called after its release. Called under it, an
        // opener that itself used Install or Open would lock the same mutex twice.
        std::lock_guard guard(TheOpener().lock);
        open = TheOpener().open;
    }
    if (!open) return false;
    open(url);
    // True means that the opener was called, not that a page appeared.
    return true;
}

void KvMemoryWarningManager::Initialize() { Warnings().initialized = true; }

engine::Connection KvMemoryWarningManager::RegisterMemoryWarning(std::function<void()> handler) {
    Warnings().initialized = true;
    return Warnings().onMemoryWarning.Connect(std::move(handler));
}

void KvMemoryWarningManager::UnregisterMemoryWarning(engine::Connection& registration) {
    Warnings().initialized = true;
    registration.Disconnect();
}

void KvMemoryWarningManager::MemoryWarningCallback() { Warnings().onMemoryWarning.Emit(); }

bool KvMemoryWarningManager::initialized() { return Warnings().initialized; }

void KvSystemSharingManager::Share(const std::string&, const std::string&, const std::string&) {}

void KvSystemSharingManager::Share(const std::string&, std::span<const std::uint8_t>, int, int, const std::string&) {}

void KvTextureManager::KvTextureLoader::Init(Answer callbackLoad, Answer callbackFail) {
    Answers() = {std::move(callbackLoad), std::move(callbackFail)};
}

// Empties both functions, after which OnTextureLoad and OnTextureFail do nothing until the next
// Init.
void KvTextureManager::KvTextureLoader::Deinit() { Answers() = {}; }

void KvTextureManager::KvTextureLoader::OnTextureLoad(std::intptr_t textureId, void* newTexturePointer) {
    if (Answers().load) Answers().load(textureId, newTexturePointer);
}

void KvTextureManager::KvTextureLoader::OnTextureFail(std::intptr_t textureId, void* newTexturePointer) {
    if (Answers().fail) Answers().fail(textureId, newTexturePointer);
}

KvTextureManager::KvTextureLoader::Info KvTextureManager::KvTextureLoader::GetInfo(const std::string&) { return {}; }

void* KvTextureManager::KvTextureLoader::LoadTexture(const std::string&, bool) { return nullptr; }

void* KvTextureManager::KvTextureLoader::LoadTextureAsync(const std::string&, bool) { return nullptr; }

void KvTextureManager::KvTextureLoader::ReleaseTexture(void*) {}

bool KvApplicationVersionComparator::IsCurrentGameVersionLatest() { return !KvActivity::IsNeedUpdate(); }

void KvApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string& title) {
    (void)title;
    // The result is dropped, so a caller is not told when the address was refused.
    ExternalUrl::Open(url);
}

std::string DeviceRegion::CurrentName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        // The first variable that is not empty decides, even when it names no region: LC_ALL "C"
        // with LANG "en_GB.UTF-8" gives an empty name.
        if (locale && *locale) return FromLocale(locale);
    }
    return {};
}

std::string DeviceRegion::FromLocale(std::string_view locale) {
    const auto separator = locale.find('_');
    if (separator == std::string_view::npos) return {};
    std::string_view region = locale.substr(separator + 1);
    // Cuts the codeset and modifier: "en_GB.UTF-8" has left "GB.UTF-8", which becomes "GB".
    // Without either mark the search gives npos and the text stays whole.
    region = region.substr(0, region.find_first_of(".@"));
    // Plain ASCII tests, so that the answer does not depend on the locale being read.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const bool letters = region.size() == 2 && std::ranges::all_of(region, isLetter);
    const bool digits = region.size() == 3 && std::ranges::all_of(region, isDigit);
    // "es_419" passes as three digits. "zh_Hans_CN" leaves "Hans_CN", which fits neither form and
    // gives an empty name.
    if (!letters && !digits) return {};
    std::string name(region);
    std::ranges::transform(name, name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return name;
}

}  // namespace modules::platform
