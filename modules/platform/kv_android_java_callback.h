#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "modules/platform/native_library.h"

namespace modules::platform {

// A function that the native side calls back, held without its signature, and the delay that decides where it runs:
// a delay of zero or more queues it on the modules' scheduler, to run on the main thread once that much real time has
// passed; a negative one (or not a number) runs it at once on the thread that delivered the callback.
class KvAndroidCallback {
public:
    using Invoker = std::function<void(const NativeArgs&)>;

    void Setup(Invoker callback, float t);
    const Invoker& proxyCallback() const { return proxyCallback_; }
    float time() const { return time_; }

    void DynamicInvoke(NativeArgs args) const;

private:
    Invoker proxyCallback_;
    float time_ = -1;
};

// The object that the native side keeps and calls as the callback interface it implements (by default the
// activity's). Each call brings the parameters of the wrapped function's form, in order.
class AndroidJavaProxyCallback {
public:
    static constexpr std::string_view kInterfaceName = "com.orvanite.KvActivity.IOrvaniteCallback";
    static constexpr std::string_view kDummyObjectName = "AndroidCallbacksDummy";

    AndroidJavaProxyCallback(std::shared_ptr<KvAndroidCallback> callback, std::string interfaceName);

    const std::string& interfaceName() const { return interfaceName_; }

    // Called by the native side; nothing happens when the proxy wraps no function.
    void OnCallback(NativeArgs args) const;
    template <class... A>
    void OnCallback(A&&... args) const {
        OnCallback(NativeArgs{NativeValue(std::forward<A>(args))...});
    }

    const KvAndroidCallback* proxyCallback() const { return proxyCallback_.get(); }

private:
    std::shared_ptr<KvAndroidCallback> proxyCallback_;
    std::string interfaceName_;
};

namespace detail {

template <class A>
A NativeArgumentAs(const NativeValue& value) {
    if (const A* argument = std::get_if<A>(&value)) return *argument;
    throw NativeInvocationError(std::string("a callback expected another argument than ") + NativeKindName(value));
}

template <class A>
inline constexpr bool kCallbackArgument = std::is_same_v<A, bool> || std::is_same_v<A, std::int32_t> ||
                                          std::is_same_v<A, std::string> || std::is_same_v<A, NativeTextArray>;

}  // namespace detail

// Makes callback proxies of plain functions, for the native side to call back through. The forms in use take
// nothing, a text, a bool or an int; a function may take any list of bools, 32-bit ints, texts and text arrays.
class KvAndroidJavaCallback {
public:
    template <class... Args>
    static NativeProxy ProxyCallback(
        std::function<void(Args...)> callback, float time,
        std::string interfaceName = std::string(AndroidJavaProxyCallback::kInterfaceName)) {
        static_assert((detail::kCallbackArgument<std::decay_t<Args>> && ...),
                      "a native callback takes bools, ints, texts and text arrays");
        KvAndroidCallback::Invoker invoker;
        if (callback) {
            invoker = [callback = std::move(callback)](const NativeArgs& args) {
                if (args.size() != sizeof...(Args)) {
                    throw NativeInvocationError("a callback of " + std::to_string(sizeof...(Args)) +
                                                " parameters was called with " + std::to_string(args.size()));
                }
                Invoke(callback, args, std::index_sequence_for<Args...>{});
            };
        }
        return Make(std::move(invoker), time, std::move(interfaceName));
    }

private:
    template <class... Args, std::size_t... I>
    static void Invoke(const std::function<void(Args...)>& callback, const NativeArgs& args,
                       std::index_sequence<I...>) {
        callback(detail::NativeArgumentAs<std::decay_t<Args>>(args[I])...);
    }
    static NativeProxy Make(KvAndroidCallback::Invoker invoker, float time, std::string interfaceName);
};

}  // namespace modules::platform
