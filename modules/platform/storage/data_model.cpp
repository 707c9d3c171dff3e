/*
 * Runs the life of a data model in its source: Load reads or makes it, Save notifies and writes
 * it, Close optionally saves and then lets it go. Derived sources supply only LoadDataModel and
 * SaveDataModel. The source owns the model and the model points back weakly, so neither keeps the
 * other alive in a cycle. The static Try helpers let a source use a serializer without knowing
 * which contracts it implements.
 */
#include "modules/platform/storage/data_model.h"

#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/io/base64.h"
#include "modules/platform/io/vessa_errors.h"

namespace modules::vessa::storage {

using serialization::ISerializer;
using serialization::IStreamSerializer;
using serialization::IStringSerializer;

// The source gives up its pointer to this model during the call. Unless someone else holds the
// model, it is destroyed there, so nothing after the call may use its members.
void DataModel::Close() {
    if (const auto source = dataSource()) source->Close(true);
}

bool DataModel::Save() {
    const auto source = dataSource();
    return source && source->Save();
}

// The type must not be null: its name is read here when the identifier is empty, and Load creates
// the model through it.
DataSource::DataSource(std::string identifier, Type dataModelType)
    : identifier_(identifier.empty() ? std::string(dataModelType->shortName()) : std::move(identifier)),
      dataModelType_(dataModelType) {}

void DataSource::Load() {
    // A second Load keeps the current model with its unsaved changes; reading the store again
    // takes a Close first.
    if (dataModel_) return;
    // No stored object leads to a fresh model below, but one of another type throws and leaves the
    // source unloaded.
    std::shared_ptr<DataModel> model = DataSourceUtilities::ConvertToDataModel(LoadDataModel(), dataModelType_);
    if (!model) {
        model = Object::From(dataModelType_->Create(), dataModelType_).As<DataModel>();
        if (!model)
            throw InvalidOperationError("A data model of type '" + dataModelType_->name() + "' cannot be made.");
    }
    // The hook runs before the model is attached, so dataSource() is still empty inside it, and an
    // exception from it leaves the source unloaded.
    model->OnAfterLoad();
    // Needs the source to be owned by a shared_ptr; otherwise shared_from_this throws.
    model->dataSource_ = shared_from_this();
    dataModel_ = std::move(model);
}

bool DataSource::Save() {
    if (!dataModel_) return false;
    // Comes before writing, so changes the model makes in the hook are stored.
    dataModel_->OnBeforeSave();
    return SaveDataModel(*dataModel_);
}

void DataSource::Close(bool save) {
    if (!dataModel_) return;
    // An exception from Save skips the reset, so the model stays loaded.
    if (save) Save();
    dataModel_.reset();
}

bool DataSource::TrySerializeAsStream(ISerializer& serializer, io::Stream& stream, const Object& data) {
    // ISerializer is a virtual base, so only dynamic_cast can go down from it. The pointer form
    // gives null when the contract is missing.
    auto* streams = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!streams) return false;
    streams->Serialize(stream, data);
    return true;
}

bool DataSource::TrySerializeAsString(ISerializer& serializer, io::Stream& stream, const Object& data) {
    auto* texts = dynamic_cast<IStringSerializer*>(&serializer);
    if (!texts) return false;
    io::WriteAllText(stream, texts->Serialize(data));
    stream.Close();
    return true;
}

std::optional<std::string> DataSource::TrySerializeAsStream(ISerializer& serializer, const Object& data) {
    auto* streams = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!streams) return std::nullopt;
    io::MemoryStream buffer;
    // The serializers of this library close the buffer after writing, so bytes() has to work on a
    // closed stream.
    streams->Serialize(buffer, data);
    return io::base64::ToBase64String(buffer.bytes());
}

std::optional<std::string> DataSource::TrySerializeAsString(ISerializer& serializer, const Object& data) {
    auto* texts = dynamic_cast<IStringSerializer*>(&serializer);
    if (!texts) return std::nullopt;
    return texts->Serialize(data);
}

// There are three outcomes: nullopt when the serializer has no stream contract, an optional
// holding an empty Object for a stored null, and otherwise the object read.
std::optional<Object> DataSource::TryDeserializeAsStream(ISerializer& serializer, io::Stream& stream, Type type) {
    auto* streams = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!streams) return std::nullopt;
    return streams->Deserialize(stream, type);
}

std::optional<Object> DataSource::TryDeserializeAsString(ISerializer& serializer, io::Stream& stream, Type type) {
    auto* texts = dynamic_cast<IStringSerializer*>(&serializer);
    if (!texts) return std::nullopt;
    // Reads the whole stream as text and does not close it.
    return texts->Deserialize(io::ReadAllText(stream), type);
}

std::optional<Object> DataSource::TryDeserializeAsStream(ISerializer& serializer, const std::string& text, Type type) {
    auto* streams = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!streams) return std::nullopt;
    io::MemoryStream buffer(io::base64::FromBase64String(text));
    return streams->Deserialize(buffer, type);
}

std::optional<Object> DataSource::TryDeserializeAsString(ISerializer& serializer, const std::string& text, Type type) {
    auto* texts = dynamic_cast<IStringSerializer*>(&serializer);
    if (!texts) return std::nullopt;
    return texts->Deserialize(text, type);
}

Object DataSource::AsObject(const DataModel& model) {
    // The aliasing constructor with an empty owner gives a pointer that counts no references. The
    // model must outlive the Object and every copy of it.
    return Object(std::shared_ptr<const DataModel>(std::shared_ptr<void>(), &model));
}

// Empty text finds no character and counts as blank, as does " \t"; " a" finds one at index 1 and
// does not.
bool DataSource::IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

void DataSource::LogFailure(const std::string& line, const std::exception& error) {
    general::CustomDebug::LogError(line);
    general::CustomDebug::LogError(error.what());
}

std::shared_ptr<DataModel> DataSourceUtilities::ConvertToDataModel(const Object& object, Type modelType) {
    if (!object) return nullptr;
    // Checked before the cast so that the error can name both the stored and the expected type.
    if (!object.Is(modelType)) {
        throw CastError("The type if data '" + object.type()->name() + "' doesn't match expected type of data model '" +
                        modelType->name() + "'");
    }
    return object.As<DataModel>();
}

}  // namespace modules::vessa::storage
