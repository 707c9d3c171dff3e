#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/types/type_builder.h"
#include "modules/framework/ioc/object.h"
#include "modules/platform/io/stream.h"
#include "modules/platform/serialization/serializer.h"

// The storage framework keeps each piece of the application's lasting state as one data model, an object of a
// described class derived from DataModel. A data source owns one model: it knows where it is stored, loads it on
// demand, saves and deletes it. The game keeps its own progress elsewhere.
namespace modules::vessa::storage {

using general::ioc::Object;
using general::ioc::Type;

class IDataSource;

class DataModel {
public:
    virtual ~DataModel() = default;

    // The source that loaded the model, or none.
    std::shared_ptr<IDataSource> dataSource() const { return dataSource_.lock(); }

    // After the model was read or made fresh, before it is handed out.
    virtual void OnAfterLoad() {}
    // Before it is written.
    virtual void OnBeforeSave() {}
    // Saves the model and unloads its source; nothing without a source.
    virtual void Close();
    // The source's save; false without a source.
    bool Save();

    static void Describe(engine::TypeBuilder<DataModel>& type) { type.Name("Modules.Vessa.Storage.DataModel"); }

private:
    friend class DataSource;
    std::weak_ptr<IDataSource> dataSource_;
};

class IDataSource : public std::enable_shared_from_this<IDataSource> {
public:
    virtual ~IDataSource() = default;
    virtual const std::string& identifier() const = 0;
    virtual std::shared_ptr<DataModel> dataModel() const = 0;
    virtual Type dataModelType() const = 0;
    // The kind of source and its model, for messages: "FileSystemDataSource<Settings>".
    virtual std::string typeName() const = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isExists() = 0;
    virtual void Load() = 0;
    virtual bool Save() = 0;
    virtual void Delete() = 0;
    virtual void Close(bool save) = 0;

    // The loaded model as its own type, or none.
    template <class T>
    std::shared_ptr<T> dataModelAs() const {
        return std::dynamic_pointer_cast<T>(dataModel());
    }
};

// What the two kinds of source share: the identifier, the loaded model and the load, save and close steps. The model
// type is a described type derived from DataModel that can be made without arguments.
class DataSource : public IDataSource {
public:
    const std::string& identifier() const override { return identifier_; }
    std::shared_ptr<DataModel> dataModel() const override { return dataModel_; }
    Type dataModelType() const override { return dataModelType_; }
    bool isLoaded() const override { return dataModel_ != nullptr; }
    // Reads the stored model, or makes a fresh one when nothing readable is stored, and attaches it.
    void Load() override;
    // False without a model; otherwise the model is told and written.
    bool Save() override;
    void Close(bool save) override;

    // The four ways to a stream or a text and back through whichever contract the serializer offers; each gives
    // false or none, touching nothing, when the serializer lacks the contract it needs.
    static bool TrySerializeAsStream(serialization::ISerializer& serializer, io::Stream& stream, const Object& data);
    // Writes the text as UTF-8 and closes the stream.
    static bool TrySerializeAsString(serialization::ISerializer& serializer, io::Stream& stream, const Object& data);
    // The bytes in Base64.
    static std::optional<std::string> TrySerializeAsStream(serialization::ISerializer& serializer, const Object& data);
    static std::optional<std::string> TrySerializeAsString(serialization::ISerializer& serializer, const Object& data);
    static std::optional<Object> TryDeserializeAsStream(serialization::ISerializer& serializer, io::Stream& stream,
                                                        Type type);
    static std::optional<Object> TryDeserializeAsString(serialization::ISerializer& serializer, io::Stream& stream,
                                                        Type type);
    // From Base64 text.
    static std::optional<Object> TryDeserializeAsStream(serialization::ISerializer& serializer, const std::string& text,
                                                        Type type);
    static std::optional<Object> TryDeserializeAsString(serialization::ISerializer& serializer, const std::string& text,
                                                        Type type);

protected:
    // An empty identifier becomes the model type's short name.
    DataSource(std::string identifier, Type dataModelType);

    // The stored object, or none.
    virtual Object LoadDataModel() = 0;
    virtual bool SaveDataModel(DataModel& model) = 0;

    // The model as the serializers take it, without owning it.
    static Object AsObject(const DataModel& model);
    // Whether a required text argument is empty or only white space.
    static bool IsBlank(const std::string& text);
    // A failure of reading or writing: its line, then the error itself.
    static void LogFailure(const std::string& line, const std::exception& error);

private:
    std::string identifier_;
    Type dataModelType_;
    std::shared_ptr<DataModel> dataModel_;
};

struct DataSourceUtilities {
    template <class T>
    static std::string GetIdentifierFromType() {
        return std::string(engine::TypeOf<T>().shortName());
    }
    static std::string GetPathFromIdentifier(const std::string& identifier) { return identifier + ".dat"; }
    // A stored object as a model of the type: none stays none, one of another type fails with CastError "The type if
    // data '{0}' doesn't match expected type of data model '{1}'".
    static std::shared_ptr<DataModel> ConvertToDataModel(const Object& object, Type modelType);
};

}  // namespace modules::vessa::storage
