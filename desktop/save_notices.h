#pragma once

#include <vector>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/signal.h"

namespace engine::storage {
class SettingsStore;
enum class SaveProblem;
}  // namespace engine::storage

namespace desktop {

// Tells the player when their saved progress is in trouble, in the device's own dialogs above the game: a save
// found damaged at start (set aside, and the last good copy or a fresh start in its place), and a disk that refuses
// to write. While the disk refuses, the notice stays up until the player closes it; the store keeps trying, and once
// a write goes through again the notice goes and a short message says that progress is saved.
class SaveNotices {
public:
    SaveNotices(engine::storage::SettingsStore& settings, standins::DialogLayer& dialogs);
    ~SaveNotices();
    SaveNotices(const SaveNotices&) = delete;
    SaveNotices& operator=(const SaveNotices&) = delete;

    // Says what happened to the save when it was opened, if anything did; once the first screen is up.
    void ShowOpenProblem();

private:
    void OnWriteFailed(engine::storage::SaveProblem problem);
    void OnWriteRecovered();

    engine::storage::SettingsStore& settings_;
    standins::DialogLayer& dialogs_;
    standins::DialogId writeNotice_ = 0;
    std::vector<engine::Connection> connections_;
};

}  // namespace desktop
