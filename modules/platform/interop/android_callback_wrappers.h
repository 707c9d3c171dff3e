#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modules/platform/interop/callback_wrappers.h"
#include "modules/platform/kv_android_java_callback.h"

// Lets the device's side of the framework report a result to an application function: the wrapper is a proxy of
// the engine's bridge that implements one of the framework's callback interfaces, whose one method "onComplete"
// the device calls. The application's function runs on the thread the device calls on.
namespace modules::vessa::interop::androidjni {

inline constexpr const char* kBooleanCallbackInterface = "org.vessa.foundation.callbacks.EngineBooleanCallback";
inline constexpr const char* kInt32CallbackInterface = "org.vessa.foundation.callbacks.EngineInt32Callback";
inline constexpr const char* kStringCallbackInterface = "org.vessa.foundation.callbacks.EngineStringCallback";
inline constexpr const char* kJsonCallbackInterface = "org.vessa.foundation.callbacks.EngineJsonCallback";
inline constexpr const char* kVoidCallbackInterface = "org.vessa.foundation.callbacks.EngineVoidCallback";

// The proxy for one interface whose "onComplete" takes V. The proxy handed to the device holds the wrapper weakly:
// a call after the wrapper is gone does nothing.
template <class... V>
class CallbackWrapperBase : public std::enable_shared_from_this<CallbackWrapperBase<V...>> {
public:
    explicit CallbackWrapperBase(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    // The void base of the default void interface.
    CallbackWrapperBase() requires(sizeof...(V) == 0) : CallbackWrapperBase(kVoidCallbackInterface) {}
    virtual ~CallbackWrapperBase() = default;

    const std::string& interfaceName() const { return interfaceName_; }
    virtual void onComplete(V... value) = 0;

    // What a native call takes as the callback argument: a proxy for the wrapper's interface.
    platform::NativeProxy proxy() {
        if (!proxy_) {
            std::weak_ptr<CallbackWrapperBase> self = this->weak_from_this();
            proxy_ = platform::KvAndroidJavaCallback::ProxyCallback(std::function<void(V...)>([self](V... value) {
                                                                        if (const auto wrapper = self.lock())
                                                                            wrapper->onComplete(value...);
                                                                    }),
                                                                    -1, interfaceName_);
        }
        return proxy_;
    }

private:
    std::string interfaceName_;
    platform::NativeProxy proxy_;
};

using BooleanCallbackWrapperBase = CallbackWrapperBase<bool>;
using Int32CallbackWrapperBase = CallbackWrapperBase<std::int32_t>;
using StringCallbackWrapperBase = CallbackWrapperBase<std::string>;
using VoidCallbackWrapperBase = CallbackWrapperBase<>;

// Calls an application function with the value, when one is set.
template <const char* const* DefaultInterface, class... V>
class FunctionCallbackWrapper final : public CallbackWrapperBase<V...> {
public:
    using Function = std::function<void(V...)>;
    explicit FunctionCallbackWrapper(Function callback)
        : FunctionCallbackWrapper(*DefaultInterface, std::move(callback)) {}
    FunctionCallbackWrapper(std::string interfaceName, Function callback)
        : CallbackWrapperBase<V...>(std::move(interfaceName)), callback_(std::move(callback)) {}

    void onComplete(V... value) override {
        if (callback_) callback_(value...);
    }

private:
    Function callback_;
};

namespace detail {
inline constexpr const char* const kBoolean = kBooleanCallbackInterface;
inline constexpr const char* const kInt32 = kInt32CallbackInterface;
inline constexpr const char* const kString = kStringCallbackInterface;
inline constexpr const char* const kVoid = kVoidCallbackInterface;
}  // namespace detail

using BooleanCallbackWrapper = FunctionCallbackWrapper<&detail::kBoolean, bool>;
using Int32CallbackWrapper = FunctionCallbackWrapper<&detail::kInt32, std::int32_t>;
using StringCallbackWrapper = FunctionCallbackWrapper<&detail::kString, std::string>;
using VoidCallbackWrapper = FunctionCallbackWrapper<&detail::kVoid>;

// Delivers a JSON text as a T: the function is not called when the text does not fit, and the reader's error
// reaches the device's calling thread.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    using Function = std::function<void(std::shared_ptr<T>)>;
    explicit JsonCallbackWrapper(Function callback)
        : StringCallbackWrapperBase(kJsonCallbackInterface), callback_(std::move(callback)) {}

    void onComplete(std::string value) override {
        auto object = pinvoke::ReadJsonCallbackValue(value, general::ioc::TypeOf<T>()).template As<T>();
        if (callback_) callback_(std::move(object));
    }

private:
    Function callback_;
};

}  // namespace modules::vessa::interop::androidjni
