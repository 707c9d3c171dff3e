/*
 * Stores one serialized model in a file and, when asked to, keeps the previous version beside it.
 * GetAbsolutePath turns a file kind into a path, and reading, writing, checking and deleting all
 * start from it. Loading tries the actual file and then the backup; saving writes a temporary file
 * first and swaps it in with two moves. Exceptions derived from std::exception that arise while a
 * file is opened, read or written are logged and become an empty object or false, so callers see a
 * missing model or a failed save.
 */
#include "modules/platform/storage/file_system_data_source.h"

#include <filesystem>

#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/native_library.h"

namespace modules::vessa::storage {
namespace {

using general::CustomDebug;
namespace fs = std::filesystem;

}  // namespace

FileSystemDataSource::FileSystemDataSource(std::string identifier, Type dataModelType, std::string path,
                                           std::shared_ptr<IFileSystemStorage> storage,
                                           std::shared_ptr<serialization::ISerializer> serializer, StorageScope scope,
                                           DataSourceBackupMode backupMode)
    : DataSource(std::move(identifier), dataModelType),
      path_(std::move(path)),
      scope_(scope),
      backupMode_(backupMode),
      serializer_(std::move(serializer)),
      storage_(std::move(storage)) {
    // The parameters have been moved from by now, so the checks read the members.
    if (IsBlank(path_)) throw ArgumentNullError("path");
    if (!storage_) throw ArgumentNullError("storage");
    if (!serializer_) throw ArgumentNullError("serializer");
    if (fs::path(path_).is_absolute()) scope_ = StorageScope::Undefined;
    // Filling the path here means GetAbsolutePath never asks the storage for the root of the
    // Undefined scope, which has none. A relative path with that scope is kept relative.
    if (scope_ == StorageScope::Undefined) absolutePath_ = path_;
}

std::string FileSystemDataSource::typeName() const { return "FileSystemDataSource<" + dataModelType()->name() + ">"; }

void FileSystemDataSource::CheckBackupMode() const {
    if (backupMode_ == DataSourceBackupMode::Disabled || backupMode_ == DataSourceBackupMode::KeepPreviousCopy) return;
    throw NotSupportedError("Backup mode '" + std::to_string(static_cast<int>(backupMode_)) + "' is not supported.");
}

std::string FileSystemDataSource::GetAbsolutePath(DataSourceFileKind kind) {
    // Resolved on first use and then kept, so the storage is asked for its root at most once by
    // this source.
    if (!absolutePath_) absolutePath_ = (fs::path(storage_->GetRootPath(scope_)) / path_).string();
    CheckBackupMode();
    // Without backups every kind names the actual file, so Delete(DataSourceFileKind::Temp) would
    // delete the model itself. Code that means the other files has to look at the backup mode
    // first.
    if (backupMode_ == DataSourceBackupMode::Disabled) return *absolutePath_;
    const fs::path actual(*absolutePath_);
    // The word goes between the stem and the last extension: "a/profile.v2.dat" gives
    // "a/profile.v2_bak.dat", and "a/profile" without an extension gives "a/profile_bak".
    const auto beside = [&](const char* word) {
        return (actual.parent_path() / actual.stem()).string() + "_" + word + actual.extension().string();
    };
    switch (kind) {
        case DataSourceFileKind::Actual: return *absolutePath_;
        case DataSourceFileKind::Backup: return beside("bak");
        case DataSourceFileKind::Temp: return beside("tmp");
    }
    // Reached only by a number cast to the enum that matches none of its three values.
    throw NotSupportedError("File kind '" + std::to_string(static_cast<int>(kind)) + "' is not supported.");
}

bool FileSystemDataSource::Exists(DataSourceFileKind kind) { return storage_->FileExists(GetAbsolutePath(kind)); }

bool FileSystemDataSource::isExists() {
    CheckBackupMode();
    if (Exists(DataSourceFileKind::Actual)) return true;
    // A save cut off between its two moves leaves a backup and no actual file. That still counts
    // as existing, because LoadDataModel can read the backup.
    return backupMode_ == DataSourceBackupMode::KeepPreviousCopy && Exists(DataSourceFileKind::Backup);
}

std::shared_ptr<DataModel> FileSystemDataSource::Peek(DataSourceFileKind kind) {
    auto model = DataSourceUtilities::ConvertToDataModel(ReadFile(GetAbsolutePath(kind)), dataModelType());
    // A missing or unreadable file gives no model, and then there is nothing to notify.
    if (model) model->OnAfterLoad();
    return model;
}

void FileSystemDataSource::Delete(DataSourceFileKind kind) { storage_->DeleteFile(GetAbsolutePath(kind)); }

void FileSystemDataSource::Delete() {
    CheckBackupMode();
    if (backupMode_ == DataSourceBackupMode::Disabled) {
        Delete(DataSourceFileKind::Actual);
        return;
    }
    // The backup goes last, so a deletion cut off earlier still leaves a version that isExists and
    // LoadDataModel find.
    Delete(DataSourceFileKind::Temp);
    Delete(DataSourceFileKind::Actual);
    Delete(DataSourceFileKind::Backup);
}

Object FileSystemDataSource::LoadDataModel() {
    CheckBackupMode();
    // ReadFile gives an empty object both for a missing file and for one that fails to
    // deserialize, so a damaged actual file leads to the backup just as an absent one does.
    if (Object actual = ReadFile(GetAbsolutePath(DataSourceFileKind::Actual));
        actual || backupMode_ == DataSourceBackupMode::Disabled) {
        return actual;
    }
    return ReadFile(GetAbsolutePath(DataSourceFileKind::Backup));
}

Object FileSystemDataSource::ReadFile(const std::string& path) {
    // A missing file is an ordinary case, such as a first start, and gives an empty object without
    // a log entry.
    if (!storage_->FileExists(path)) return {};
    try {
        const auto stream = storage_->OpenFile(path);
        // An empty optional is taken to mean that the serializer does not offer this form, which
        // is different from an optional holding an empty object. The string form is tried next,
        // and only when both decline is the serializer reported as unsupported.
        std::optional<Object> object = TryDeserializeAsStream(*serializer_, *stream, dataModelType());
        if (!object) object = TryDeserializeAsString(*serializer_, *stream, dataModelType());
        stream->Close();
        if (!object) {
            CustomDebug::LogError("Unsupported serializer type: " + platform::FullTypeName(typeid(*serializer_)));
            return {};
        }
        return *object;
    } catch (const IoError& error) {
        LogFailure("Failed to load file '" + path + "'. See below for details.", error);
    } catch (const std::exception& error) {
        LogFailure("Failed to deserialize object from file '" + path + "'. See below for details.", error);
    }
    return {};
}

bool FileSystemDataSource::SaveDataModel(DataModel& model) {
    CheckBackupMode();
    const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
    if (backupMode_ == DataSourceBackupMode::Disabled) return WriteFile(actual, model);
    const std::string temporary = GetAbsolutePath(DataSourceFileKind::Temp);
    const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
    // The actual file and the backup are untouched until the new version is completely written, so
    // a failed write costs nothing already saved.
    if (!WriteFile(temporary, model)) return false;
    // With version 2 as actual and version 1 as backup, saving version 3 writes it to the
    // temporary file, deletes 1, moves 2 to the backup and then moves 3 into place. When no actual
    // file exists, the backup is left alone, since it may be the one readable version after an
    // interrupted save.
    if (storage_->FileExists(actual)) {
        storage_->DeleteFile(backup);
        storage_->MoveFile(actual, backup);
    }
    // Until this move is done there is no actual file, and a load in between reads the backup made
    // just above.
    storage_->MoveFile(temporary, actual);
    return true;
}

bool FileSystemDataSource::WriteFile(const std::string& path, const DataModel& data) {
    // Folders are created only for storages that have them. A bare file name has an empty parent
    // path and needs none.
    if (auto* folders = dynamic_cast<IHierarchicalFileSystemStorage*>(storage_.get())) {
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty() && !folders->DirectoryExists(folder.string())) folders->CreateDirectory(folder.string());
    }
    const auto* streams = dynamic_cast<serialization::IStreamSerializer*>(serializer_.get());
    const auto* texts = dynamic_cast<serialization::IStringSerializer*>(serializer_.get());
    // Checked before CreateFile, so an unsupported serializer does not touch the file at the path.
    if (!streams && !texts) {
        CustomDebug::LogError("Unsupported serializer type: " + platform::FullTypeName(typeid(*serializer_)));
        return false;
    }
    try {
        const auto stream = storage_->CreateFile(path);
        // The stream form is preferred; the string form runs when the first call reports that it
        // did not apply. The check above ensures that the serializer implements at least one of
        // them.
        if (!TrySerializeAsStream(*serializer_, *stream, AsObject(data))) {
            TrySerializeAsString(*serializer_, *stream, AsObject(data));
        }
        stream->Close();
        return true;
    } catch (const IoError& error) {
        LogFailure("Failed to save file '" + path + "'. See below for details.", error);
    } catch (const std::exception& error) {
        LogFailure("Failed to serialize object to file '" + path + "'. See below for details.", error);
    }
    return false;
}

}  // namespace modules::vessa::storage
