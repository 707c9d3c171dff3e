/*
 * Holds one process-wide native library behind a lock, sends calls to it by class and method name,
 * and turns C++ types and native values into readable names. Install swaps the shared pointer,
 * Current hands out a copy, and CallStatic works on that copy, so this lock is not held while
 * native code runs.
 */
#include "modules/platform/native_library.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {
namespace {

struct InstalledLibrary {
    std::mutex lock;
    std::shared_ptr<INativeLibrary> library;
};

InstalledLibrary& Library() {
    // Built on first use, so an Install made during another unit's static initialisation already
    // finds it.
    static InstalledLibrary installed;
    return installed;
}

}  // namespace

void NativeLibrary::Install(std::shared_ptr<INativeLibrary> library) {
    std::lock_guard guard(Library().lock);
    Library().library = std::move(library);
}

std::shared_ptr<INativeLibrary> NativeLibrary::Current() {
    std::lock_guard guard(Library().lock);
    return Library().library;
}

bool NativeLibrary::IsLoaded() { return Current() != nullptr; }

NativeValue NativeLibrary::CallStatic(const std::string& className, const std::string& methodName,
                                      const NativeArgs& args) {
    // The local copy keeps the library alive through the call even if Install replaces it
    // meanwhile.
    auto library = Current();
    if (!library) throw NativeCallError("no native library is loaded: class " + className + " not found");
    return library->CallStatic(className, methodName, args);
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc and returns null on failure; the raw name then serves,
    // and free accepts the null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string BareTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Template arguments would hold colons of their own; tag types are plain classes.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

const char* NativeKindName(const NativeValue& value) {
    // The order must follow NativeValue's alternatives, since index() picks the entry: a
    // std::int64_t has index 3, "long".
    static constexpr const char* kNames[] = {"null", "bool", "int", "long", "text", "text array", "proxy"};
    return kNames[value.index()];
}

}  // namespace modules::platform

namespace modules::platform {

std::string NativeClassName(const std::string& packageName, const std::string& className) {
    return "com.orvanite." + packageName + "." + className;
}

}  // namespace modules::platform
