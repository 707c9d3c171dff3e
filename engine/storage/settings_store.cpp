#include "engine/storage/settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/base/log.h"
#include "engine/storage/damaged_file_name.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/disk_sync.h"
#include "engine/storage/own_file.h"

namespace engine::storage {

namespace {

constexpr const char* kFileName = "save.db";
constexpr const char* kCopyName = "save.last-good.db";

// Raised while opening when the file is not a sound save of this game.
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

bool IsEmptyOrMissing(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error || size == 0;
}

bool IsThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// An address of a file for SQLite that opens it as it lies, read only: nothing of its own log or locks is made.
std::string ReadOnlyAddress(const std::filesystem::path& path) {
    std::string address = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kDigits = "0123456789ABCDEF";
            address += '%';
            address += kDigits[static_cast<unsigned char>(c) >> 4];
            address += kDigits[static_cast<unsigned char>(c) & 0xf];
        } else {
            address += c;
        }
    }
    return address + "?immutable=1";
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

namespace {

// What the writer does with the copy of the state read at the start, which waits beside the copy's place.
enum class CopyStep { None, Place, Drop };

}  // namespace

// The changes of one commit: the state of one frame's end, written in one transaction.
struct SettingsStore::Batch {
    bool clear = false;  // every row goes before the changes are written
    std::map<std::string, std::optional<SettingValue>, std::less<>> changes;
    bool keepCopy = false;               // once written, the file becomes the copy to fall back on
    CopyStep copyStep = CopyStep::None;  // what becomes of the copy of the state read at the start, before writing
};

// The open file with the claim on the folder, and the writer that commits to it. Once the file is open only the
// writer touches it: on its own thread, or inline on the main thread when the options say so.
class SettingsStore::Database {
public:
    Database(std::filesystem::path folder, const SettingsOptions& options)
        : folder_(std::move(folder)),
          fileSystem_(options.fileSystem),
          writeOnThread_(options.writeOnThread),
          lock_(folder_) {}

    ~Database() {
        if (writer_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_all();
            writer_.join();
        }
        Close();
    }

    std::filesystem::path file() const { return folder_ / kFileName; }
    std::filesystem::path copy() const { return folder_ / kCopyName; }

    // Opens save.db and reads every row into `values`. A damaged file is set aside, and the copy takes its place or,
    // without a good copy, progress starts anew. Returns what the player is to be told about the file, and sets
    // `unwritable` to the code that keeps it from being made ready for writing (SQLITE_OK when it is ready).
    // When the disk has no room to put the copy in the file's place, the copy is read where it lies and
    // `unwritten` is set: the values are all still to be written to the file.
    std::optional<SaveProblem> Open(std::map<std::string, SettingValue, std::less<>>& values, int& unwritable,
                                    bool& unwritten) {
        unwritten = false;
        try {
            SetAsideCompanionsThatAreNoFiles();
            CheckPresent();
            unwritable = Load(values);
            if (values.empty() && CopyHoldsProgress()) {
                throw DamagedFile{"it holds no progress, while its last good copy does"};
            }
            return std::nullopt;
        } catch (const DamagedFile& damage) {
            log::Warning(kLogSource, "the save cannot be read (" + damage.reason + ")");
            SetAside();
        }
        try {
            switch (RestoreCopy()) {
                case Restoring::Done: unwritable = Load(values); return SaveProblem::RestoredFromCopy;
                case Restoring::NoRoom: {
                    ReadCopy(values);
                    RemoveFile();
                    std::map<std::string, SettingValue, std::less<>> none;
                    unwritable = Load(none);
                    unwritten = true;
                    return SaveProblem::RestoredFromCopy;
                }
                case Restoring::NoCopy: break;
            }
        } catch (const DamagedFile& copyDamage) {
            log::Warning(kLogSource, "the last good copy cannot be read either (" + copyDamage.reason + ")");
            SetAside();
        }
        RemoveFile();
        unwritable = Load(values);
        return SaveProblem::StartedAfresh;
    }

    // Starts the writer: it first makes a copy of the file as it was read, when `keepCopy`, beside the copy's place,
    // and then writes each batch that it is handed, in order.
    void StartWriting(bool keepCopy) {
        if (!writeOnThread_) {
            if (keepCopy) MakeCopy();
            return;
        }
        writer_ = std::thread([this, keepCopy] {
            if (keepCopy) MakeCopy();
            std::unique_lock lock(mutex_);
            for (;;) {
                wake_.wait(lock, [this] { return stopping_ || job_; });
                if (!job_) return;
                Batch batch = std::move(*job_);
                job_.reset();
                lock.unlock();
                const int result = WriteNow(batch);
                lock.lock();
                finished_.emplace(result, std::move(batch));
                done_.notify_all();
            }
        });
    }

    // Hands a batch to the writer, which is not writing another.
    void Write(Batch batch) {
        if (!writeOnThread_) {
            const int result = WriteNow(batch);
            finished_.emplace(result, std::move(batch));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(batch);
        }
        wake_.notify_all();
    }

    // The outcome of the batch handed over, with the batch: SQLITE_OK, or the code of the failure, after which the
    // file holds what it held before. None while it is still being written, unless `wait`.
    std::optional<std::pair<int, Batch>> TakeFinished(bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) done_.wait(lock, [this] { return finished_.has_value(); });
        return std::exchange(finished_, std::nullopt);
    }

private:
    enum class Restoring { NoCopy, Done, NoRoom };

    // A log or shared memory beside the file that is no file at all (a folder, a link) holds nothing of the save
    // and would keep it from opening: it goes aside, named, and the save opens without it.
    void SetAsideCompanionsThatAreNoFiles() {
        for (const auto& companion : {Wal(file()), WithSuffix(file(), "-shm")}) {
            if (!IsThere(companion) || IsPlainFile(companion)) continue;
            const auto target = DamagedFileName(companion);
            std::error_code error;
            std::filesystem::rename(companion, target, error);
            if (error) {
                throw StorageError("cannot set " + companion.string() +
                                   ", which is no file, aside: " + error.message());
            }
            log::Warning(kLogSource, companion.filename().string() + " is no file; it has been kept as " +
                                         target.filename().string());
        }
    }

    // A save that is missing or empty while a copy or a log of it is there was lost, not never made; one that is no
    // file at all cannot be opened.
    void CheckPresent() const {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(file(), error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            throw DamagedFile{"it is not a file"};
        }
        if (IsEmptyOrMissing(file()) && (std::filesystem::exists(copy(), error) || !IsEmptyOrMissing(Wal(file())))) {
            throw DamagedFile{std::filesystem::exists(status) ? "it is empty" : "it is missing"};
        }
    }

    // Opens the file, reads every row into `values` and makes it ready for writing. Throws DamagedFile when the file
    // is not a sound save; returns the code of what keeps it from being written, such as a full disk.
    int Load(std::map<std::string, SettingValue, std::less<>>& values) {
        Close();
        std::error_code error;
        const bool created = !std::filesystem::exists(file(), error);
        const bool heldSomething = !IsEmptyOrMissing(file());
        // A link in the save's place is never followed: the save is this folder's own file.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        const int opened = sqlite3_open_v2(file().c_str(), &db_, flags, fileSystemName());
        if (opened != SQLITE_OK) Check(opened, "open");
        // A new file's name must outlast a power cut as its log does, or the next start would find the log alone.
        if (created && !SyncFolder(folder_)) {
            log::Warning(kLogSource, "the disk did not say that the new save is kept");
        }
        sqlite3_extended_result_codes(db_, 1);
        // The folder is this process's alone, so the log's index lives in memory: no shared-memory file is made,
        // which a full disk could refuse before anything is read.
        Execute("PRAGMA locking_mode=EXCLUSIVE");
        CheckIntegrity(db_);
        values.clear();
        // SQLite reads a file too short for its header as an empty database: a file that held bytes and holds no
        // table of settings is no save.
        if (HasSettingsTable()) {
            ReadRows(db_, values);
        } else if (heldSomething) {
            throw DamagedFile{"it holds no table of settings"};
        }
        const int ready = MakeReady();
        if ((ready & 0xff) == SQLITE_ERROR) throw DamagedFile{"its table of settings has another layout"};
        return ready;
    }

    // Whether the file holds the table of settings; a file that holds other tables is some other program's.
    bool HasSettingsTable() {
        sqlite3_stmt* tables = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
        bool any = false;
        bool settings = false;
        while (sqlite3_step(tables) == SQLITE_ROW) {
            any = true;
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            settings = settings || std::string_view(name) == "prefs";
        }
        sqlite3_finalize(tables);
        if (any && !settings) throw DamagedFile{"it holds no table of settings"};
        return settings;
    }

    void ReadRows(sqlite3* db, std::map<std::string, SettingValue, std::less<>>& values) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
            sqlite3_finalize(select);
            throw DamagedFile{"its table of settings has another layout"};
        }
        int step;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            if (!key) continue;
            switch (sqlite3_column_type(select, 1)) {
                case SQLITE_INTEGER: {
                    const std::int64_t number = sqlite3_column_int64(select, 1);
                    if (std::in_range<std::int32_t>(number)) {
                        values.insert_or_assign(key, static_cast<std::int32_t>(number));
                    } else {
                        values.insert_or_assign(key, number);
                    }
                    break;
                }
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
    }

    // Puts the file in the mode that syncs each commit, makes the table and prepares the statements of a commit.
    // Returns SQLITE_OK, or the code of what the disk refused; called again before each write until it works.
    int MakeReady() {
        if (ready_) return SQLITE_OK;
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"}) {
            if (const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); result != SQLITE_OK)
                return result;
        }
        const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
            return statement ? SQLITE_OK : sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        };
        int result = prepare(
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            upsert_);
        if (result == SQLITE_OK) result = prepare("DELETE FROM prefs WHERE key = ?1", erase_);
        if (result == SQLITE_OK) result = prepare("DELETE FROM prefs", clear_);
        ready_ = result == SQLITE_OK;
        return result;
    }

    static std::filesystem::path Wal(const std::filesystem::path& path) { return WithSuffix(path, "-wal"); }

    // Keeps the damaged file, with its log, under a new name, never to be written again. It is copied rather than
    // moved, so that save.db is there at every moment, until a sound file is renamed over it; only what is no file
    // at all, or what the disk has no room to copy, is moved away (a rename needs no room, and a save missing beside
    // its copy is taken for a lost one). Throws StorageError only when it can be neither copied nor moved.
    void SetAside() {
        Close();
        const auto target = DamagedFileName(file());
        KeepAside(file(), target);
        KeepAside(Wal(file()), Wal(target));
        if (!SyncFolder(folder_)) log::Warning(kLogSource, "the disk did not say that the damaged save is set aside");
        if (IsThere(target) || IsThere(Wal(target))) {
            log::Warning(kLogSource, "the damaged save has been kept as " + target.filename().string());
        }
    }

    static void KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
        if (!IsThere(from)) return;
        std::string reason;
        if (IsPlainFile(from) && CopyOwnFile(from, to, reason)) return;
        if (!reason.empty()) log::Warning(kLogSource, "could not copy " + from.filename().string() + ": " + reason);
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error) throw StorageError("cannot set the damaged " + from.string() + " aside: " + error.message());
    }

    // Puts the copy in the file's place: a synced duplicate of it is renamed over the file. The file's old log goes
    // first (it was set aside), since it would otherwise be replayed onto the copy. A copy that is no plain file (a
    // link) is none: it is never followed. NoRoom when the disk cannot take the duplicate.
    Restoring RestoreCopy() {
        if (!IsThere(copy())) return Restoring::NoCopy;
        if (!IsPlainFile(copy())) {
            log::Warning(kLogSource, std::string(kCopyName) + " is no file of the game's; it is not followed");
            return Restoring::NoCopy;
        }
        if (IsEmptyOrMissing(copy())) throw DamagedFile{"it is empty"};
        const auto temporary = WithSuffix(file(), ".restoring");
        ::unlink(temporary.c_str());
        if (std::string reason; !CopyOwnFile(copy(), temporary, reason)) {
            log::Warning(kLogSource, "could not duplicate the last good copy: " + reason);
            return Restoring::NoRoom;
        }
        RemoveCompanions();
        std::error_code error;
        std::filesystem::rename(temporary, file(), error);
        if (error) throw StorageError("cannot restore the saved copy " + copy().string() + ": " + error.message());
        if (!SyncFolder(folder_)) log::Warning(kLogSource, "the disk did not say that the restored save is kept");
        return Restoring::Done;
    }

    // Opens the copy as it lies, read only, for a look at its rows; null when it cannot be opened.
    sqlite3* OpenCopy() const {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
        if (!IsPlainFile(copy()) ||
            sqlite3_open_v2(ReadOnlyAddress(copy()).c_str(), &db, flags, fileSystemName()) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        return db;
    }

    // Whether the copy holds any setting: then a save that opens empty beside it has lost its progress.
    bool CopyHoldsProgress() const {
        sqlite3* db = OpenCopy();
        if (!db) return false;
        sqlite3_stmt* any = nullptr;
        const bool holds = sqlite3_prepare_v2(db, "SELECT 1 FROM prefs LIMIT 1", -1, &any, nullptr) == SQLITE_OK &&
                           sqlite3_step(any) == SQLITE_ROW;
        sqlite3_finalize(any);
        sqlite3_close(db);
        return holds;
    }

    // Reads the copy's rows where it lies, checked as the file is. Throws DamagedFile when it is no sound save.
    void ReadCopy(std::map<std::string, SettingValue, std::less<>>& values) {
        sqlite3* db = OpenCopy();
        if (!db) throw DamagedFile{"it cannot be opened"};
        try {
            CheckIntegrity(db);
            ReadRows(db, values);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
        sqlite3_close(db);
    }

    void RemoveCompanions() {
        ::unlink(Wal(file()).c_str());
        ::unlink(WithSuffix(file(), "-shm").c_str());
    }

    const char* fileSystemName() const { return fileSystem_.empty() ? nullptr : fileSystem_.c_str(); }

    void RemoveFile() {
        ::unlink(file().c_str());
        RemoveCompanions();
        if (!SyncFolder(folder_)) log::Warning(kLogSource, "the disk did not say that the damaged save is gone");
    }

    // Keeps a copy of the file as it now is, for the next start to fall back on.
    void KeepCopy() {
        MakeCopy();
        PlaceCopy();
    }

    // Makes a copy of the file as it now is beside the copy's place, synced, for PlaceCopy to put in it. At a start it
    // is the writer's first task, so it holds the state read then whatever the game commits meanwhile. The copy is
    // never written in its place: a crash while it is made leaves the previous one.
    void MakeCopy() {
        made_ = false;
        const auto temporary = madeCopy();
        ::unlink(temporary.c_str());
        sqlite3* target = nullptr;
        int result =
            sqlite3_open_v2(temporary.c_str(), &target,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, fileSystemName());
        if (result == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
            if (backup) {
                sqlite3_backup_step(backup, -1);
                result = sqlite3_backup_finish(backup);
            } else {
                result = sqlite3_errcode(target);
            }
        }
        sqlite3_close(target);
        if (result != SQLITE_OK) {
            ::unlink(temporary.c_str());
            log::Warning(kLogSource, std::string("could not keep a copy of the save: ") + sqlite3_errstr(result));
            return;
        }
        // A copy that the disk may not hold must not take the place of one that it does.
        if (!SyncFile(temporary)) {
            ::unlink(temporary.c_str());
            log::Warning(kLogSource, "could not keep a copy of the save: the disk did not say that it is kept");
            return;
        }
        made_ = true;
    }

    // Puts the copy that MakeCopy made in its place, when it made one.
    void PlaceCopy() {
        if (!std::exchange(made_, false)) return;
        std::error_code error;
        std::filesystem::rename(madeCopy(), copy(), error);
        if (error) {
            log::Warning(kLogSource, "could not keep a copy of the save: " + error.message());
            return;
        }
        if (!SyncFolder(folder_)) log::Warning(kLogSource, "the disk did not say that the copy of the save is kept");
    }

    // Removes the copy made and not yet placed: the copy in its place stays the one to fall back on.
    void DropCopy() {
        if (std::exchange(made_, false)) ::unlink(madeCopy().c_str());
    }

    std::filesystem::path madeCopy() const { return WithSuffix(copy(), ".tmp"); }

    // Writes the changes in one transaction; returns SQLITE_OK or the code of the failure, after which the file
    // holds what it held before.
    int WriteNow(const Batch& batch) {
        if (batch.copyStep == CopyStep::Place) PlaceCopy();
        if (batch.copyStep == CopyStep::Drop) DropCopy();
        int result = MakeReady();
        if (result == SQLITE_OK) result = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK && batch.clear) result = Run(clear_);
        for (auto it = batch.changes.begin(); result == SQLITE_OK && it != batch.changes.end(); ++it) {
            const auto& [key, value] = *it;
            if (!value) {
                sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                result = Run(erase_);
                continue;
            }
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            std::visit(
                [this](const auto& stored) {
                    using Kind = std::decay_t<decltype(stored)>;
                    if constexpr (std::is_same_v<Kind, std::string>) {
                        sqlite3_bind_text(upsert_, 2, stored.data(), static_cast<int>(stored.size()), SQLITE_STATIC);
                    } else if constexpr (std::is_same_v<Kind, float>) {
                        sqlite3_bind_double(upsert_, 2, stored);
                    } else {
                        sqlite3_bind_int64(upsert_, 2, stored);
                    }
                },
                *value);
            result = Run(upsert_);
        }
        if (result == SQLITE_OK) result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK && db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK && batch.keepCopy) KeepCopy();
        return result;
    }

    int Run(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }

    // The whole check, which also compares each index with its table: a flipped byte in a row (a balance, a
    // level) shows there, where the quick one passes it.
    void CheckIntegrity(sqlite3* db) {
        sqlite3_stmt* check = nullptr;
        int step = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        std::string verdict;
        if (step == SQLITE_OK) step = sqlite3_step(check);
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
        ready_ = false;
    }

    std::filesystem::path folder_;
    std::string fileSystem_;
    bool writeOnThread_;
    DataFolderLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    bool ready_ = false;
    bool made_ = false;  // a copy of the file waits beside the copy's place; only the writer touches it

    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a batch was handed over, or the writer is to stop
    std::condition_variable done_;  // a batch was written
    std::optional<Batch> job_;
    std::optional<std::pair<int, Batch>> finished_;
    bool stopping_ = false;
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
    writing_ = other.writing_;
    failing_ = other.failing_;
    options_ = std::move(other.options_);
    openProblem_ = other.openProblem_;
    startCopy_ = std::exchange(other.startCopy_, StartCopy::None);
    problemRaised_ = std::move(other.problemRaised_);
    writeRecovered_ = std::move(other.writeRecovered_);
    database_ = std::move(other.database_);
    return *this;
}

SettingsStore::~SettingsStore() { WriteBeforeClosing(); }

void SettingsStore::WriteBeforeClosing() {
    // A run that ends without having heard of a value that cannot be read what it started from soundly.
    if (startCopy_ == StartCopy::Waiting) startCopy_ = StartCopy::Placing;
    if (database_ && (hasPendingChanges() || copyStepDue()) && !Commit()) {
        log::Warning(kLogSource, "the last changes to the save could not be written before closing");
    }
}

SettingsStore SettingsStore::Open(const std::filesystem::path& folder, SettingsOptions options) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    SettingsStore store;
    store.options_ = options;
    store.database_ = std::make_unique<Database>(folder, options);
    int unwritable = SQLITE_OK;
    bool unwritten = false;
    store.openProblem_ = store.database_->Open(store.values_, unwritable, unwritten);
    if (unwritten) {
        // The copy was read where it lies: all of it goes into the file with the first write.
        store.cleared_ = true;
        for (const auto& [key, value] : store.values_) store.pending_.emplace(key, value);
        store.dirtySince_ = store.lastTick_;
    }
    if (unwritable != SQLITE_OK) {
        // The game starts all the same, with what was read, and the first write tries again.
        log::Warning(kLogSource, std::string("the save cannot be written: ") + sqlite3_errstr(unwritable));
        store.failing_ = true;
        if (!store.openProblem_) {
            store.openProblem_ = (unwritable & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteFailed;
        }
    }
    // Only a file that held progress when it was read replaces the copy: an empty one may be one that was lost.
    const bool keepCopy = !store.values_.empty() && store.openProblem_ != SaveProblem::RestoredFromCopy;
    if (keepCopy) store.startCopy_ = StartCopy::Waiting;
    if (store.openProblem_ == SaveProblem::RestoredFromCopy) store.startCopy_ = StartCopy::Kept;
    store.database_->StartWriting(keepCopy);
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

bool SettingsStore::hasPendingChanges() const { return writing_ || cleared_ || !pending_.empty(); }

void SettingsStore::CommitIfDue(double monotonicSeconds) {
    lastTick_ = monotonicSeconds;
    TakeInWrite(false);
    if (writing_) return;  // the changes since go with a later frame's end
    // Placing or dropping the start's copy is due at once; a copy to be made again goes with the mending's write.
    const bool copyDue = startCopy_ == StartCopy::Placing || startCopy_ == StartCopy::Dropping;
    if (!hasPendingChanges() && !copyDue) {
        saveAsked_ = false;
        return;
    }
    const bool due =
        copyDue || (retryAt_ ? monotonicSeconds >= *retryAt_
                             : saveAsked_ || monotonicSeconds - *dirtySince_ >= options_.autosaveDelaySeconds);
    if (due) HandToWriter();
}

bool SettingsStore::Commit() {
    AwaitWrite();
    if (hasPendingChanges() || copyStepDue()) HandToWriter();
    AwaitWrite();
    return !hasPendingChanges();
}

bool SettingsStore::KeepAsCopy() {
    AwaitWrite();
    if (startCopy_ == StartCopy::Waiting || startCopy_ == StartCopy::Placing) startCopy_ = StartCopy::Dropping;
    HandToWriter(/*keepCopy=*/true);
    AwaitWrite();
    return !hasPendingChanges();
}

void SettingsStore::AwaitWrite() { TakeInWrite(true); }

void SettingsStore::KeepStartAsCopy() {
    if (startCopy_ == StartCopy::Waiting) startCopy_ = StartCopy::Placing;
}

void SettingsStore::HoldBackCopy() {
    switch (startCopy_) {
        case StartCopy::Waiting:
        case StartCopy::Placing: startCopy_ = StartCopy::Dropping; break;
        // The copy holds the value as it was read: a damaged save must not fall back on it for long.
        case StartCopy::Kept: startCopy_ = StartCopy::Remaking; break;
        case StartCopy::None:
        case StartCopy::Dropping:
        case StartCopy::Remaking: break;
    }
}

bool SettingsStore::copyStepDue() const {
    return startCopy_ == StartCopy::Placing || startCopy_ == StartCopy::Dropping || startCopy_ == StartCopy::Remaking;
}

void SettingsStore::HandToWriter(bool keepCopy) {
    saveAsked_ = false;
    CopyStep copyStep = CopyStep::None;
    switch (startCopy_) {
        case StartCopy::Placing:
            copyStep = CopyStep::Place;
            startCopy_ = StartCopy::Kept;
            break;
        case StartCopy::Dropping:
            copyStep = CopyStep::Drop;
            startCopy_ = StartCopy::None;
            break;
        case StartCopy::Remaking: keepCopy = true; break;
        case StartCopy::None:
        case StartCopy::Waiting:
        case StartCopy::Kept: break;
    }
    // Once written, the file is the copy.
    if (keepCopy) startCopy_ = StartCopy::Kept;
    Batch batch{.clear = cleared_, .changes = std::move(pending_), .keepCopy = keepCopy, .copyStep = copyStep};
    pending_.clear();
    cleared_ = false;
    dirtySince_.reset();
    if (!database_) return;  // kept in memory only
    writing_ = true;
    database_->Write(std::move(batch));
    TakeInWrite(false);  // a write on this thread is done already
}

void SettingsStore::TakeInWrite(bool wait) {
    if (!writing_) return;
    auto finished = database_->TakeFinished(wait);
    if (!finished) return;
    writing_ = false;
    auto& [result, batch] = *finished;
    if (result == SQLITE_OK) {
        retryAt_.reset();
        if (failing_) {
            failing_ = false;
            log::Info(kLogSource, "the save is written again");
            writeRecovered_.Emit();
        }
        return;
    }
    log::Warning(kLogSource, std::string("could not write the save: ") + sqlite3_errstr(result));
    // The failed changes go back under the ones made since; a removal of everything since makes them moot.
    if (!cleared_) {
        for (auto& [key, value] : batch.changes) pending_.try_emplace(key, std::move(value));
        cleared_ = batch.clear;
    }
    // The copy that was to be made of the file as written is made with the write that succeeds.
    if (batch.keepCopy && startCopy_ == StartCopy::Kept) startCopy_ = StartCopy::Remaking;
    if (!dirtySince_) dirtySince_ = lastTick_;
    retryAt_ = lastTick_ + options_.retryDelaySeconds;
    Fail((result & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteFailed);
}

void SettingsStore::Fail(SaveProblem problem) {
    if (failing_) return;
    failing_ = true;
    problemRaised_.Emit(problem);
}

}  // namespace engine::storage
