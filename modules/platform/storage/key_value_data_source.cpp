/*
 * Stores one serialized model as a text value under a single key. Reading and writing both prefer
 * the serializer's string form and turn to its stream form when that is not offered, so a value is
 * read back the way it was written as long as the serializer stays the same kind. Standard
 * exceptions from the storage or the serializer are logged and become an empty object or false.
 */
#include "modules/platform/storage/key_value_data_source.h"

#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/native_library.h"

namespace modules::vessa::storage {
namespace {

using general::CustomDebug;

}  // namespace

KeyValueDataSource::KeyValueDataSource(std::string identifier, Type dataModelType, std::string key,
                                       std::shared_ptr<IKeyValueStorage> storage,
                                       std::shared_ptr<serialization::ISerializer> serializer)
    : DataSource(std::move(identifier), dataModelType),
      key_(std::move(key)),
      storage_(std::move(storage)),
      serializer_(std::move(serializer)) {
    if (IsBlank(key_)) throw ArgumentNullError("key");
    if (!storage_) throw ArgumentNullError("storage");
    if (!serializer_) throw ArgumentNullError("serializer");
}

std::string KeyValueDataSource::typeName() const { return "KeyValueDataSource<" + dataModelType()->name() + ">"; }

std::shared_ptr<DataModel> KeyValueDataSource::Peek() {
    // Read gives an empty object for an absent or unreadable value, and the check below keeps
    // OnAfterLoad from being called without a model.
    auto model = DataSourceUtilities::ConvertToDataModel(Read(key_), dataModelType());
    if (model) model->OnAfterLoad();
    return model;
}

Object KeyValueDataSource::Read(const std::string& key) {
    try {
        const std::optional<std::string> value = storage_->TryGetValue(key);
        // An absent key is no error: it gives an empty object and logs nothing.
        if (!value) return {};
        std::optional<Object> object = TryDeserializeAsString(*serializer_, *value, dataModelType());
        // Only an empty optional leads here, meaning the string form is not offered. A text that
        // fails to parse with an exception goes to the handlers below and is not retried as a
        // stream.
        if (!object) object = TryDeserializeAsStream(*serializer_, *value, dataModelType());
        if (!object) {
            CustomDebug::LogError("Unsupported serializer type: " + platform::FullTypeName(typeid(*serializer_)));
            return {};
        }
        return *object;
    } catch (const ArgumentNullError& error) {
        LogFailure("Failed to get data. Key is null", error);
    } catch (const KeyNotFoundError& error) {
        LogFailure("Failed to get data by key '" + key + "'", error);
    } catch (const std::exception& error) {
        LogFailure("Failed to deserialize object from data by key '" + key + "'. See below for details.", error);
    }
    return {};
}

bool KeyValueDataSource::SaveDataModel(DataModel& model) {
    // Outside the try block, so an exception from this conversion reaches the caller.
    const Object data = AsObject(model);
    try {
        // The text is complete before the storage is touched, so a serializer that fails leaves
        // the earlier value under the key.
        std::optional<std::string> text = TrySerializeAsString(*serializer_, data);
        if (!text) text = TrySerializeAsStream(*serializer_, data);
        if (!text) {
            CustomDebug::LogError("Unsupported serializer type: '" + platform::FullTypeName(typeid(*serializer_)));
            return false;
        }
        storage_->Set(key_, *text);
        // Save follows Set so that the new value is included in what the storage writes out. True
        // means that neither call threw.
        storage_->Save();
        return true;
    } catch (const ArgumentNullError& error) {
        LogFailure("Failed to set data. Key is null.", error);
    } catch (const std::exception& error) {
        LogFailure("Failed to serialize object for key '" + key_ + "'. See below for details.", error);
    }
    return false;
}

}  // namespace modules::vessa::storage
