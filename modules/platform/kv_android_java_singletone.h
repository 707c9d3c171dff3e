#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "modules/framework/runtime/thread_dispatcher.h"
#include "modules/platform/native_library.h"

namespace modules::platform {

// The handle of one native class: what its static calls are addressed to.
struct NativeClass {
    std::string name;
};

// The pattern that native class names follow, with the package and then the class.
std::string NativeClassName(const std::string& packageName, const std::string& className);
// A native result read as the type the caller expects; NativeCallError when the method gave another kind.
template <class R>
R NativeResultAs(const NativeValue& value, const std::string& methodName) {
    if (const R* result = std::get_if<R>(&value)) return *result;
    throw NativeCallError("native method " + methodName + " gave " + NativeKindName(value) +
                          ", not the kind asked for");
}

// Calls the static methods of one native class by name. T only names the class: unless a name is registered before
// the first call, both package and class are T's own bare name, so KvActivity reaches
// "com.orvanite.KvActivity.KvActivity". The handle is made on first use and kept for the process; each call, with the
// handle's making, runs attached to the native runtime when it comes from another thread.
template <class T>
class KvAndroidJavaSingletone {
public:
    static NativeClass Instance() {
        NativeClass handle;
        general::ThreadDispatcher::CheckThreadAttach([&] { handle = MakeInstance(); });
        return handle;
    }

    // Takes effect only before the first call; a null package means the class name.
    static void RegisterClassName(std::string classNameToSet,
                                  std::optional<std::string> packageNameToSet = std::nullopt) {
        auto& fields = Fields();
        std::lock_guard guard(fields.lock);
        fields.className = std::move(classNameToSet);
        fields.packageName = packageNameToSet ? std::move(*packageNameToSet) : fields.className;
    }

    template <class... A>
    static void CallStatic(const std::string& methodName, A&&... args) {
        Call(methodName, NativeArgs{NativeValue(std::forward<A>(args))...});
    }
    // R is bool, std::int32_t or std::string.
    template <class R, class... A>
    static R CallStatic(const std::string& methodName, A&&... args) {
        return NativeResultAs<R>(Call(methodName, NativeArgs{NativeValue(std::forward<A>(args))...}), methodName);
    }

private:
    struct State {
        std::mutex lock;
        std::optional<NativeClass> instance;
        std::string packageName;
        std::string className;
    };
    static State& Fields() {
        static State state;
        return state;
    }
    static NativeClass MakeInstance() {
        auto& fields = Fields();
        std::lock_guard guard(fields.lock);
        if (!fields.instance) {
            if (fields.className.empty()) fields.className = fields.packageName = BareTypeName(typeid(T));
            fields.instance = NativeClass{NativeClassName(fields.packageName, fields.className)};
        }
        return *fields.instance;
    }
    static NativeValue Call(const std::string& methodName, const NativeArgs& args) {
        NativeValue result;
        general::ThreadDispatcher::CheckThreadAttach(
            [&] { result = NativeLibrary::CallStatic(MakeInstance().name, methodName, args); });
        return result;
    }
};

}  // namespace modules::platform
