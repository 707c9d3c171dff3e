#pragma once

#include <string>

#include "modules/framework/ioc/object.h"
#include "modules/platform/io/stream.h"

// What a data source writes its model with. A serializer offers bytes on a stream, text, or both; the data source asks
// which. Serializers catch nothing: a malformed input or a value that does not fit reaches the caller.
namespace modules::vessa::serialization {

using general::ioc::Object;
using general::ioc::Type;

class ISerializer {
public:
    virtual ~ISerializer() = default;
};

class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(io::Stream& stream, const Object& value) = 0;
    // An object of the type, or none for a stored null.
    virtual Object Deserialize(io::Stream& stream, Type type) = 0;
};

class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const Object& value) = 0;
    virtual Object Deserialize(const std::string& text, Type type) = 0;
};

}  // namespace modules::vessa::serialization
