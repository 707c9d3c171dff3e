#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

namespace modules::platform {

class AndroidJavaProxyCallback;

// A text array as the native side takes and gives it: a slot may be empty (null).
using NativeTextArray = std::vector<std::optional<std::string>>;
using NativeProxy = std::shared_ptr<AndroidJavaProxyCallback>;
// One argument or result of a native call. An empty value is the native null.
using NativeValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, NativeTextArray, NativeProxy>;
using NativeArgs = std::vector<NativeValue>;

// An error raised by the native side: a missing class or method, arguments it cannot take, or a failure inside the
// method. It reaches whoever made the call.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument list that does not fit the function a callback proxy wraps.
class NativeInvocationError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The device's native library as the modules reach it: classes, named "com.orvanite.{package}.{class}", whose
// static methods are called by name with a list of arguments. The application installs the one it runs with; a
// callback proxy among the arguments is kept by the native side, which answers through it.
class INativeLibrary {
public:
    virtual ~INativeLibrary() = default;
    // Throws NativeCallError for a class or method it does not have, or for arguments the method cannot take.
    virtual NativeValue CallStatic(const std::string& className, const std::string& methodName,
                                   const NativeArgs& args) = 0;
};

// Where the modules find the native library. Until one is installed every call fails as a missing class does.
class NativeLibrary {
public:
    static void Install(std::shared_ptr<INativeLibrary> library);
    static std::shared_ptr<INativeLibrary> Current();
    // Whether one is installed: callers with nothing to do off the device ask before calling.
    static bool IsLoaded();
    static NativeValue CallStatic(const std::string& className, const std::string& methodName, const NativeArgs& args);
};

// A type's C++ name with its namespaces ("modules::platform::KvActivity").
std::string FullTypeName(const std::type_info& type);
// A type's own name without its namespace ("KvActivity"), as the bridge names native classes after tag types.
std::string BareTypeName(const std::type_info& type);
// How a log or an error names a native value's kind.
const char* NativeKindName(const NativeValue& value);

}  // namespace modules::platform
