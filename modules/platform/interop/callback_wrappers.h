#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/types/type_builder.h"
#include "modules/framework/ioc/object.h"
#include "modules/platform/io/vessa_errors.h"

// Lets a native library called directly report a result to an application function: the library is handed a plain
// function and an opaque user-data word, and calls the function with the word and the value. The word names a
// wrapper held alive for as long as native code may call: a transient wrapper serves one call, one with the options
// None serves any number until it is disposed. The application's function runs on the thread the library calls on.
namespace modules::vessa::interop::pinvoke {

enum class CallbackWrapperOptions : std::int32_t { None = 0, Transient = 1, Default = 1 };

// A function and the word to call it with; the word is zero for native code that needs none.
template <class... V>
struct CallbackPair {
    using Function = void (*)(void* word, V... value);
    void* ptr = nullptr;
    Function callback = nullptr;

    static CallbackPair ForStaticMethod(Function function) { return {nullptr, function}; }
};

using BooleanCallback = CallbackPair<bool>;
using Int32Callback = CallbackPair<std::int32_t>;
using StringCallback = CallbackPair<const char*>;
using VoidCallback = CallbackPair<>;

class CallbackWrapper : public std::enable_shared_from_this<CallbackWrapper> {
public:
    explicit CallbackWrapper(CallbackWrapperOptions options) : options_(options) {}
    virtual ~CallbackWrapper();
    CallbackWrapper(const CallbackWrapper&) = delete;
    CallbackWrapper& operator=(const CallbackWrapper&) = delete;

    CallbackWrapperOptions options() const { return options_; }
    bool isTransient() const {
        return (static_cast<std::int32_t>(options_) & static_cast<std::int32_t>(CallbackWrapperOptions::Transient)) !=
               0;
    }

    // The word of the handle that keeps this wrapper alive, made on the first call and kept until it is released.
    void* ToIntPtr();
    // The wrapper of a word as a T, or none for a zero word, a released handle or another kind of wrapper. The
    // handle stays only for a wrapper of T that is not transient; otherwise it is released now.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(void* word) {
        auto wrapper = Take(word, [](CallbackWrapper& found) {
            auto* wanted = dynamic_cast<T*>(&found);
            return wanted && !wanted->isTransient();
        });
        return std::dynamic_pointer_cast<T>(std::move(wrapper));
    }
    // Releases the handle when it is held.
    void Dispose();

private:
    // The wrapper of the word; its handle is released unless `keep` says otherwise.
    static std::shared_ptr<CallbackWrapper> Take(void* word, bool (*keep)(CallbackWrapper&));

    CallbackWrapperOptions options_;
    std::optional<std::uintptr_t> handle_;
};

// The wrapper of one kind of value, and the static function native code calls with the word.
template <class... V>
class CallbackWrapperBase : public CallbackWrapper {
public:
    using Pair = CallbackPair<V...>;
    using CallbackWrapper::CallbackWrapper;

    virtual void OnInvoke(V... value) = 0;

    static void Invoke(void* word, V... value) {
        if (const auto wrapper = FromIntPtr<CallbackWrapperBase>(word)) wrapper->OnInvoke(value...);
    }
    Pair GetCallback() { return {ToIntPtr(), &CallbackWrapperBase::Invoke}; }
    // ArgumentNullError naming "wrapper" for none.
    static Pair GetCallback(const std::shared_ptr<CallbackWrapperBase>& wrapper) {
        if (!wrapper) throw ArgumentNullError("wrapper");
        return wrapper->GetCallback();
    }
};

using BooleanCallbackWrapperBase = CallbackWrapperBase<bool>;
using Int32CallbackWrapperBase = CallbackWrapperBase<std::int32_t>;
using StringCallbackWrapperBase = CallbackWrapperBase<const char*>;
using VoidCallbackWrapperBase = CallbackWrapperBase<>;

// Calls an application function with the value, when one is set.
template <class Function, class... V>
class FunctionCallbackWrapper final : public CallbackWrapperBase<V...> {
public:
    explicit FunctionCallbackWrapper(Function callback,
                                     CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : CallbackWrapperBase<V...>(options), callback_(std::move(callback)) {}
    static std::shared_ptr<FunctionCallbackWrapper> Make(
        Function callback, CallbackWrapperOptions options = CallbackWrapperOptions::Default) {
        return std::make_shared<FunctionCallbackWrapper>(std::move(callback), options);
    }

    void OnInvoke(V... value) override {
        if (!callback_) return;
        if constexpr (sizeof...(V) == 1 && (std::is_same_v<V, const char*> && ...)) {
            callback_(std::string(value ? value : "")...);
        } else {
            callback_(value...);
        }
    }

private:
    Function callback_;
};

using BooleanCallbackWrapper = FunctionCallbackWrapper<std::function<void(bool)>, bool>;
using Int32CallbackWrapper = FunctionCallbackWrapper<std::function<void(std::int32_t)>, std::int32_t>;
using StringCallbackWrapper = FunctionCallbackWrapper<std::function<void(const std::string&)>, const char*>;
using VoidCallbackWrapper = FunctionCallbackWrapper<std::function<void()>>;

// Reads a JSON text into an object of a described type with the JSON reader's plain settings; none for "null". The
// reader's error, for a text that does not fit, reaches the caller.
general::ioc::Object ReadJsonCallbackValue(const std::string& text, general::ioc::Type type);

// Delivers a JSON text as a T: the function is not called when the text does not fit.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    using Function = std::function<void(std::shared_ptr<T>)>;
    explicit JsonCallbackWrapper(Function callback, CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback_(std::move(callback)) {}

    void OnInvoke(const char* value) override {
        auto object = ReadJsonCallbackValue(value ? value : "null", general::ioc::TypeOf<T>()).template As<T>();
        if (callback_) callback_(std::move(object));
    }

private:
    Function callback_;
};

}  // namespace modules::vessa::interop::pinvoke
