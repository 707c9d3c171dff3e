#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modules/platform/storage/data_model.h"
#include "modules/platform/storage/storages.h"

namespace modules::vessa::storage {

enum class DataSourceBackupMode : std::int32_t { Disabled = 0, KeepPreviousCopy = 1 };
// The three files of a source that keeps its previous copy.
enum class DataSourceFileKind : std::int32_t { Actual = 0, Backup = 1, Temp = 2 };

// A model kept in one file. With KeepPreviousCopy it is written to a temporary file beside the actual one, the
// actual file becomes the backup and the temporary file takes its place, so that a save cut off at any moment leaves
// a whole earlier version that loading falls back to: Settings.dat, Settings_bak.dat and Settings_tmp.dat.
class FileSystemDataSource final : public DataSource {
public:
    // ArgumentNullError naming "path", "storage" or "serializer" for one left empty. A rooted path ignores the scope;
    // with the scope Undefined the path is taken as it stands.
    FileSystemDataSource(std::string identifier, Type dataModelType, std::string path,
                         std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<serialization::ISerializer> serializer, StorageScope scope,
                         DataSourceBackupMode backupMode);
    template <class T>
    static std::shared_ptr<FileSystemDataSource> Make(std::string identifier, std::string path,
                                                      std::shared_ptr<IFileSystemStorage> storage,
                                                      std::shared_ptr<serialization::ISerializer> serializer,
                                                      StorageScope scope, DataSourceBackupMode backupMode) {
        return std::make_shared<FileSystemDataSource>(std::move(identifier), general::ioc::TypeOf<T>(), std::move(path),
                                                      std::move(storage), std::move(serializer), scope, backupMode);
    }

    const std::string& path() const { return path_; }
    StorageScope scope() const { return scope_; }
    DataSourceBackupMode backupMode() const { return backupMode_; }
    serialization::ISerializer& serializer() const { return *serializer_; }
    IFileSystemStorage& storage() const { return *storage_; }

    std::string typeName() const override;
    // The actual file, or with KeepPreviousCopy its backup.
    bool isExists() override;
    // The temporary, actual and backup files.
    void Delete() override;

    // NotSupportedError "File kind '{0}' is not supported." for another kind.
    std::string GetAbsolutePath(DataSourceFileKind kind);
    bool Exists(DataSourceFileKind kind);
    // The model in that file, told it was loaded but attached to nothing; none when it holds none.
    std::shared_ptr<DataModel> Peek(DataSourceFileKind kind);
    void Delete(DataSourceFileKind kind);

protected:
    Object LoadDataModel() override;
    bool SaveDataModel(DataModel& model) override;

private:
    // NotSupportedError "Backup mode '{0}' is not supported." for a mode that is neither.
    void CheckBackupMode() const;
    Object ReadFile(const std::string& path);
    bool WriteFile(const std::string& path, const DataModel& data);

    std::string path_;
    StorageScope scope_;
    DataSourceBackupMode backupMode_;
    std::shared_ptr<serialization::ISerializer> serializer_;
    std::shared_ptr<IFileSystemStorage> storage_;
    std::optional<std::string> absolutePath_;
};

}  // namespace modules::vessa::storage
