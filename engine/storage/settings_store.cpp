#include "engine/storage/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/damaged_file_name.h"
#include "engine/storage/data_folder_lock.h"

namespace engine::storage {

namespace {

constexpr std::string_view kLogSource = "storage";
constexpr const char* kFileName = "save.db";
constexpr const char* kCopyName = "save.last-good.db";

// Raised while opening when SQLite says the file is not a sound database.
struct DamagedFile {
    std::string reason;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    auto result = path;
    result += suffix;
    return result;
}

void SyncPath(const std::filesystem::path& path, bool directory) {
    const int descriptor = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

const char* ToString(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull: return "the disk is full";
        case SaveProblem::WriteFailed: return "progress could not be written";
        case SaveProblem::RestoredFromCopy: return "the save was damaged and its last good copy was restored";
        case SaveProblem::StartedAfresh: return "the save was damaged and progress starts anew";
    }
    return "unknown";
}

// The open file and the statements that a commit uses, with the claim on the folder.
class SettingsStore::Database {
public:
    Database(std::filesystem::path folder, const SettingsOptions& options)
        : folder_(std::move(folder)), fileSystem_(options.fileSystem), lock_(folder_) {}

    ~Database() {
        if (copier_.joinable()) copier_.join();
        Close();
    }

    std::filesystem::path file() const { return folder_ / kFileName; }
    std::filesystem::path copy() const { return folder_ / kCopyName; }

    // Opens the file and reads every row into `values`. Throws DamagedFile when the file is not sound.
    void Load(std::map<std::string, SettingValue, std::less<>>& values) {
        Close();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int opened =
            sqlite3_open_v2(file().c_str(), &db_, flags, fileSystem_.empty() ? nullptr : fileSystem_.c_str());
        if (opened != SQLITE_OK) Check(opened, "open");
        sqlite3_extended_result_codes(db_, 1);
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        CheckIntegrity();
        Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");

        sqlite3_stmt* select = Prepare("SELECT key, value FROM prefs");
        values.clear();
        int step;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            if (!key) continue;
            switch (sqlite3_column_type(select, 1)) {
                case SQLITE_INTEGER:
                    values.insert_or_assign(key, static_cast<std::int32_t>(sqlite3_column_int64(select, 1)));
                    break;
                case SQLITE_FLOAT:
                    values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(select, 1)));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                    values.insert_or_assign(
                        key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
                    break;
                }
                default:
                    log::Warning(kLogSource, std::string("the setting ") + key +
                                                 " holds neither a number nor a text; it is left out");
            }
        }
        sqlite3_finalize(select);
        if (step != SQLITE_DONE) Check(step, "read");

        upsert_ = Prepare(
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        clear_ = Prepare("DELETE FROM prefs");
    }

    // Moves the damaged file, with its log, out of the way under a new name; it is never written again.
    void SetAside() {
        Close();
        const auto target = DamagedFileName(file());
        std::error_code error;
        std::filesystem::rename(file(), target, error);
        if (error) throw StorageError("cannot set the damaged save " + file().string() + " aside: " + error.message());
        std::filesystem::rename(WithSuffix(file(), "-wal"), WithSuffix(target, "-wal"), error);
        std::filesystem::remove(WithSuffix(file(), "-shm"), error);
        SyncPath(folder_, true);
        log::Warning(kLogSource, "the save was damaged and has been kept as " + target.filename().string());
    }

    bool RestoreCopy() {
        std::error_code error;
        if (!std::filesystem::exists(copy(), error)) return false;
        std::filesystem::copy_file(copy(), file(), std::filesystem::copy_options::overwrite_existing, error);
        if (error) throw StorageError("cannot restore the saved copy " + copy().string() + ": " + error.message());
        SyncPath(file(), false);
        return true;
    }

    // Keeps a copy of the file that has just been read whole, for the next start to fall back on. Writing it waits
    // for the disk, so it happens on a thread of its own, through a connection of its own, while the game starts;
    // it reads a committed state, which is the state of some frame's end. The copy is written beside its place and
    // renamed into it, so a crash leaves the previous copy.
    // The read transaction is begun here, before the game can commit anything, so that the copy holds the state that
    // was read at the start however late its thread runs.
    void KeepCopyMeanwhile() {
        const char* fileSystem = fileSystem_.empty() ? nullptr : fileSystem_.c_str();
        sqlite3* source = nullptr;
        int result = sqlite3_open_v2(file().c_str(), &source, SQLITE_OPEN_READONLY, fileSystem);
        if (result == SQLITE_OK)
            result = sqlite3_exec(source, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            sqlite3_close(source);
            log::Warning(kLogSource, std::string("could not keep a copy of the save: ") + sqlite3_errstr(result));
            return;
        }
        copier_ = std::thread([this, source] { KeepCopy(source); });
    }

    // Writes the changes in one transaction; returns SQLITE_OK or the code of the failure, after which the file
    // holds what it held before.
    int Write(bool clear, const std::map<std::string, std::optional<SettingValue>, std::less<>>& pending) {
        int result = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK && clear) result = Run(clear_);
        for (auto it = pending.begin(); result == SQLITE_OK && it != pending.end(); ++it) {
            const auto& [key, value] = *it;
            if (!value) {
                sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                result = Run(erase_);
                continue;
            }
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const auto* number = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_int64(upsert_, 2, *number);
            } else if (const auto* real = std::get_if<float>(&*value)) {
                sqlite3_bind_double(upsert_, 2, *real);
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            result = Run(upsert_);
        }
        if (result == SQLITE_OK) result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }

private:
    // Copies the state that `source`'s open read transaction sees, and closes `source`.
    void KeepCopy(sqlite3* source) {
        const auto temporary = WithSuffix(copy(), ".tmp");
        std::error_code error;
        std::filesystem::remove(temporary, error);
        const char* fileSystem = fileSystem_.empty() ? nullptr : fileSystem_.c_str();
        sqlite3* target = nullptr;
        int result =
            sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fileSystem);
        if (result == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
            if (backup) {
                sqlite3_backup_step(backup, -1);
                result = sqlite3_backup_finish(backup);
            } else {
                result = sqlite3_errcode(target);
            }
        }
        sqlite3_close(target);
        sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(source);
        if (result != SQLITE_OK) {
            std::filesystem::remove(temporary, error);
            log::Warning(kLogSource, std::string("could not keep a copy of the save: ") + sqlite3_errstr(result));
            return;
        }
        SyncPath(temporary, false);
        std::filesystem::rename(temporary, copy(), error);
        if (error) {
            log::Warning(kLogSource, "could not keep a copy of the save: " + error.message());
            return;
        }
        SyncPath(folder_, true);
    }

    int Run(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }

    void CheckIntegrity() {
        sqlite3_stmt* check = Prepare("PRAGMA quick_check");
        std::string verdict;
        const int step = sqlite3_step(check);
        if (step == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (step != SQLITE_ROW) Check(step, "check");
        if (verdict != "ok") throw DamagedFile{verdict};
    }

    void Execute(const char* sql) {
        const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) Check(result, sql);
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (result != SQLITE_OK) Check(result, sql);
        return statement;
    }

    [[noreturn]] void Check(int code, std::string_view what) {
        std::string message = sqlite3_errstr(code);
        if (IsDamage(code)) throw DamagedFile{message};
        throw StorageError("cannot use the save " + file().string() + " (" + std::string(what) + "): " + message);
    }

    void Close() {
        for (auto* statement : {upsert_, erase_, clear_}) sqlite3_finalize(statement);
        upsert_ = erase_ = clear_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    std::filesystem::path folder_;
    std::string fileSystem_;
    DataFolderLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::thread copier_;
};

SettingsStore::SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;

SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
    if (this == &other) return *this;
    WriteBeforeClosing();
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    cleared_ = other.cleared_;
    saveAsked_ = other.saveAsked_;
    dirtySince_ = other.dirtySince_;
    retryAt_ = other.retryAt_;
    lastTick_ = other.lastTick_;
    failing_ = other.failing_;
    options_ = std::move(other.options_);
    openProblem_ = other.openProblem_;
    problemRaised_ = std::move(other.problemRaised_);
    writeRecovered_ = std::move(other.writeRecovered_);
    database_ = std::move(other.database_);
    return *this;
}

SettingsStore::~SettingsStore() { WriteBeforeClosing(); }

void SettingsStore::WriteBeforeClosing() {
    if (database_ && hasPendingChanges() && !Commit()) {
        log::Warning(kLogSource, "the last changes to the save could not be written before closing");
    }
}

SettingsStore SettingsStore::Open(const std::filesystem::path& folder, SettingsOptions options) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    SettingsStore store;
    store.options_ = options;
    store.database_ = std::make_unique<Database>(folder, options);
    auto& database = *store.database_;
    try {
        database.Load(store.values_);
    } catch (const DamagedFile& damage) {
        log::Warning(kLogSource, "the save cannot be read (" + damage.reason + ")");
        database.SetAside();
        store.openProblem_ = SaveProblem::StartedAfresh;
        try {
            if (database.RestoreCopy()) {
                database.Load(store.values_);
                store.openProblem_ = SaveProblem::RestoredFromCopy;
            } else {
                database.Load(store.values_);
            }
        } catch (const DamagedFile& copyDamage) {
            log::Warning(kLogSource, "the last good copy cannot be read either (" + copyDamage.reason + ")");
            database.SetAside();
            database.Load(store.values_);
        }
    }
    database.KeepCopyMeanwhile();
    return store;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find(key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find(key);
    const auto* real = value ? std::get_if<float>(value) : nullptr;
    return real ? *real : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(fallback);
}

const SettingValue* SettingsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::ForEach(const std::function<void(const std::string&, const SettingValue&)>& visit) const {
    for (const auto& [key, value] : values_) visit(key, value);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::Set(std::string_view key, SettingValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Touch(key, std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Touch(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    cleared_ = true;
    if (!dirtySince_) dirtySince_ = lastTick_;
}

void SettingsStore::Save() { saveAsked_ = true; }

void SettingsStore::Touch(std::string_view key, std::optional<SettingValue> value) {
    const auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
    if (!dirtySince_) dirtySince_ = lastTick_;
}

void SettingsStore::CommitIfDue(double unscaledSeconds) {
    lastTick_ = unscaledSeconds;
    if (!hasPendingChanges()) {
        saveAsked_ = false;
        return;
    }
    const bool due = retryAt_ ? unscaledSeconds >= *retryAt_
                              : saveAsked_ || unscaledSeconds - *dirtySince_ >= options_.autosaveDelaySeconds;
    if (due && !Commit()) retryAt_ = unscaledSeconds + options_.retryDelaySeconds;
}

bool SettingsStore::Commit() {
    saveAsked_ = false;
    if (!hasPendingChanges()) return true;
    if (database_) {
        const int result = database_->Write(cleared_, pending_);
        if (result != SQLITE_OK) {
            log::Warning(kLogSource, std::string("could not write the save: ") + sqlite3_errstr(result));
            Fail((result & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteFailed);
            return false;
        }
    }
    pending_.clear();
    cleared_ = false;
    dirtySince_.reset();
    retryAt_.reset();
    if (failing_) {
        failing_ = false;
        log::Info(kLogSource, "the save is written again");
        writeRecovered_.Emit();
    }
    return true;
}

void SettingsStore::Fail(SaveProblem problem) {
    if (failing_) return;
    failing_ = true;
    problemRaised_.Emit(problem);
}

}  // namespace engine::storage
