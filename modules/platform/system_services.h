#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/signal.h"

namespace modules::platform {

// Opens a web address in the device's browser, outside the game. Only http and https addresses are opened; the
// application installs the opener it runs with.
class ExternalUrl {
public:
    using Opener = std::function<void(const std::string& url)>;
    static void Install(Opener opener);
    // False, opening nothing, for another kind of address or when no opener is installed.
    static bool Open(const std::string& url);
    static bool IsWebAddress(std::string_view url);
};

// The device's warnings that memory runs short. Nothing on this platform raises one.
class KvMemoryWarningManager {
public:
    static void Initialize();
    [[nodiscard]] static engine::Connection RegisterMemoryWarning(std::function<void()> handler);
    static void UnregisterMemoryWarning(engine::Connection& registration);
    static void MemoryWarningCallback();
    static bool initialized();
};

// The system's own rating popup, which this platform does not have.
class KvRatePopupManager {
public:
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

// The history of the system's back swipes, which this platform does not keep.
class KvSwipeHandlerManager {
public:
    static void Update() {}
    static std::string PopHistory() { return {}; }
};

// The system's share sheet, which this platform does not offer: nothing is shared.
class KvSystemSharingManager {
public:
    static void Share(const std::string& text, const std::string& imagePath, const std::string& url);
    static void Share(const std::string& text, std::span<const std::uint8_t> imageBytes, int widthImage,
                      int heightImage, const std::string& url);
};

// Native texture loading, which this platform leaves to the engine: loads give nothing, and only the two answer
// functions are kept for a native caller.
class KvTextureManager {
public:
    static void RuntimeInitialize() {}

    class KvTextureLoader {
    public:
        using Answer = std::function<void(std::intptr_t textureId, void* newTexturePointer)>;
        struct Info {
            int width = 0;
            int height = 0;
        };
        static void Init(Answer callbackLoad, Answer callbackFail);
        static void Deinit();
        static void OnTextureLoad(std::intptr_t textureId, void* newTexturePointer);
        static void OnTextureFail(std::intptr_t textureId, void* newTexturePointer);
        static Info GetInfo(const std::string& imagePath);
        static void* LoadTexture(const std::string& imagePath, bool doMipMaps);
        static void* LoadTextureAsync(const std::string& imagePath, bool doMipMaps);
        static void ReleaseTexture(void* texturePointer);
    };
};

// Whether the installed version is the newest: the activity knows whether the store has a newer one.
class KvApplicationVersionComparator {
public:
    static bool IsCurrentGameVersionLatest();
};

// Shows a web page; on this platform in the browser, outside the game, so the title is not used.
class KvApplicationWebViewController {
public:
    static void ShowUrlInApplication(const std::string& url, const std::string& title);
};

class KvCountryCodeRegister {
public:
    static std::string LocalPlayerCountryCode() { return "BY"; }
};

// The region that the player's language settings name: of the locale in LC_ALL, else LC_MESSAGES, else LANG (the
// first that is set), as in "en_GB.UTF-8". Empty where the locale names none, such as "C", "POSIX" or "de".
class DeviceRegion {
public:
    static std::string CurrentName();
    // The region of a locale "language[_REGION][.codeset][@modifier]": two letters, in capitals, or three digits.
    static std::string FromLocale(std::string_view locale);
};

}  // namespace modules::platform
