#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/signal.h"

namespace engine::storage {

// One stored setting: a whole number, a real number or a text. A whole number too wide for an int (written by a later
// version or by hand) is read at its own width and kept so, never cut down to fit.
using SettingValue = std::variant<std::int32_t, std::int64_t, float, std::string>;

// What the player is told about their saved progress.
enum class SaveProblem {
    DiskFull,          // the last changes could not be written; the last good state is kept and writing is retried
    WriteFailed,       // the same, for any other failure of the disk
    RestoredFromCopy,  // the save was damaged; it was set aside and the copy from the last good start took its place
    StartedAfresh,     // the save was damaged and there was no good copy; it was set aside and progress starts anew
};
const char* ToString(SaveProblem problem);

// How the settings store paces its writes, and for tests the file system it writes through.
struct SettingsOptions {
    double autosaveDelaySeconds = 1.0;  // changes reach the disk at most this long after they were made
    double retryDelaySeconds = 1.0;     // after a failed write, the next attempt waits this long
    std::string fileSystem;             // the name of a registered SQLite file system; empty for the default one
    // Whether the disk is written on a thread of its own, so that a frame never waits for it to sync. Without one
    // each write happens at the frame's end on the calling thread, and its outcome is known at once: a driven game
    // then sees the same outcome at the same frame on every run.
    bool writeOnThread = true;
};

// The player's saved progress: every setting the game keeps between runs, by key. It is read once when the game
// starts and served from memory; changes go to the disk in one transaction at the end of a frame (at once when the
// game asks to save, otherwise within a second, and on pause and exit), each synced to the disk before the next, so
// a game killed at any moment, or a power cut, comes back with the state of some frame's end. A store made without a
// folder lives in memory only. It belongs to the main thread.
class SettingsStore {
public:
    SettingsStore();
    // Opens or creates save.db in the folder and claims the folder for this process. A damaged file (also one that
    // is missing or empty beside the copy, or that is no save of this game) is set aside and the copy from the last
    // good start takes its place; a disk too full to make the file ready for writing leaves the store failing to
    // write, retrying as in play. openProblem() says what happened. A store that opened holding keys has the state
    // it read become the copy for the next start, once the game has read it (KeepStartAsCopy, or closing) and unless
    // the game found a value in it that cannot be (HoldBackCopy). Throws DataFolderInUseError when another running game
    // holds the folder, StorageError when the folder cannot be used at all.
    static SettingsStore Open(const std::filesystem::path& folder, SettingsOptions options = {});
    ~SettingsStore();  // writes what is pending
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;  // writes what this one had pending first

    // Reading a missing key, or one that holds another kind of value, gives the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    const SettingValue* Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::size_t size() const { return values_.size(); }
    void ForEach(const std::function<void(const std::string&, const SettingValue&)>& visit) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Set(std::string_view key, SettingValue value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Asks for the changes so far to be written at the end of this frame.
    void Save();

    // The frame loop's saving phase calls this once a frame with the device's monotonic time in seconds (never the
    // game's clamped clock, which falls behind real time in a stalled frame): it takes in the outcome of the last
    // write, and hands the changes to the writer when a save was asked for, when the oldest unwritten change is a
    // second old, or when a failed write is due to be retried.
    void CommitIfDue(double monotonicSeconds);
    // Writes the changes now and waits for the disk: on pause and exit. Returns whether everything is on the disk.
    bool Commit();
    // The same, and the file as written becomes the copy that a damaged or lost save falls back on, as at a start
    // that read progress: for progress cleared on purpose, which the old copy must never bring back.
    bool KeepAsCopy();
    // The game has read the state of this start and found it sound: it becomes the copy with the next write.
    void KeepStartAsCopy();
    // The game has found a value in the state of this start that cannot be (logged by its key, and stored mended):
    // that state never becomes the copy, and the copy of the last good start stays. Found once the state is the copy
    // (a value read only later in play), the copy is made again from the mended state with the next write.
    void HoldBackCopy();
    // Waits for the write under way, if any, and takes in its outcome.
    void AwaitWrite();
    // Changes that are not yet known to be on the disk, including those being written.
    bool hasPendingChanges() const;
    bool isWriteFailing() const { return failing_; }

    // Raised when a write first fails, and again after it has succeeded and fails anew.
    Signal<SaveProblem>& problemRaised() { return problemRaised_; }
    // Raised when writing works again after a failure.
    Signal<>& writeRecovered() { return writeRecovered_; }
    // What happened to the file when it was opened, for the game to tell the player once it can.
    std::optional<SaveProblem> openProblem() const { return openProblem_; }

private:
    class Database;

    struct Batch;
    void Touch(std::string_view key, std::optional<SettingValue> value);
    void HandToWriter(bool keepCopy = false);
    void TakeInWrite(bool wait);
    void WriteBeforeClosing();
    void Fail(SaveProblem problem);

    std::map<std::string, SettingValue, std::less<>> values_;
    // Keys changed since the last good write: their new value, or none when deleted.
    std::map<std::string, std::optional<SettingValue>, std::less<>> pending_;
    bool cleared_ = false;  // every row goes before the pending ones are written
    // The copy of the state read at the start, made beside the copy's place: waiting for the game to read that state,
    // then to be put in the place or dropped by the next write. Once in the place (or when the start read the copy
    // itself) it is Kept; a value found damaged since has it Remade from the file with the write after the mending.
    enum class StartCopy { None, Waiting, Placing, Dropping, Kept, Remaking };
    bool copyStepDue() const;
    StartCopy startCopy_ = StartCopy::None;
    bool saveAsked_ = false;
    std::optional<double> dirtySince_;
    std::optional<double> retryAt_;
    double lastTick_ = 0.0;
    bool writing_ = false;  // a batch is with the writer
    bool failing_ = false;
    SettingsOptions options_;
    std::optional<SaveProblem> openProblem_;
    Signal<SaveProblem> problemRaised_;
    Signal<> writeRecovered_;
    std::unique_ptr<Database> database_;
};

}  // namespace engine::storage
