/*
 * Turns the settings store's save problems into dialogs, and keeps track of the one that reports a
 * refused write. The store's signals open that notice and later close it with a toast, while a
 * problem met on opening is asked for through ShowOpenProblem. Both routes take their text from
 * NoticeFor and share the id in writeNotice_.
 */
#include "desktop/save_notices.h"

#include "engine/storage/settings_store.h"

namespace desktop {
namespace {

using engine::storage::SaveProblem;

constexpr double kRecoveredToastSeconds = 3.0;

// A new SaveProblem needs its own case here: there is no default, and without one the dialog would
// have an OK button and no text.
standins::DialogRequest NoticeFor(SaveProblem problem) {
    standins::DialogRequest request;
    switch (problem) {
        case SaveProblem::DiskFull:
            request.title = "Progress not saved";
            request.message =
                "The disk is full, so your latest progress could not be saved. Everything up to it is safe, and the "
                "game keeps trying: free some space and it will be saved.";
            break;
        case SaveProblem::WriteFailed:
            request.title = "Progress not saved";
            request.message =
                "The disk refused to save your latest progress. Everything up to it is safe, and the game keeps "
                "trying.";
            break;
        case SaveProblem::RestoredFromCopy:
            request.title = "Save restored";
            request.message =
                "Your saved progress was damaged. It has been set aside, and the copy from your last good start has "
                "taken its place.";
            break;
        case SaveProblem::StartedAfresh:
            request.title = "Save damaged";
            request.message =
                "Your saved progress was damaged and no good copy of it was found. It has been set aside, and the "
                "game starts afresh.";
            break;
    }
    request.buttons.push_back({.label = "OK", .onClick = {}, .style = standins::DialogButtonStyle::Primary});
    return request;
}

}  // namespace

SaveNotices::SaveNotices(engine::storage::SettingsStore& settings, standins::DialogLayer& dialogs)
    : settings_(settings), dialogs_(dialogs) {
    // The handlers capture this, and connections_ is declared last, so it is destroyed before the
    // members they use.
    connections_.push_back(settings_.problemRaised().Connect([this](SaveProblem problem) { OnWriteFailed(problem); }));
    connections_.push_back(settings_.writeRecovered().Connect([this] { OnWriteRecovered(); }));
}

SaveNotices::~SaveNotices() = default;

void SaveNotices::ShowOpenProblem() {
    const auto problem = settings_.openProblem();
    if (!problem) return;
    // The id is kept only for a refused write, so a later recovery does not close a notice about a
    // damaged save.
    const auto shown = dialogs_.Show(NoticeFor(*problem));
    // A disk that refused the file at start is told as one that refuses in play: the notice goes once it writes.
    if (*problem == SaveProblem::DiskFull || *problem == SaveProblem::WriteFailed) writeNotice_ = shown;
}

void SaveNotices::OnWriteFailed(SaveProblem problem) {
    // A repeated failure does not stack a second dialog, even when the problem differs:
    // WriteFailed after DiskFull leaves the disk-full text up. Once the player has closed the
    // notice, the next failure reported opens a new one.
    if (dialogs_.isOpen(writeNotice_)) return;
    writeNotice_ = dialogs_.Show(NoticeFor(problem));
}

void SaveNotices::OnWriteRecovered() {
    dialogs_.Close(writeNotice_);
    writeNotice_ = 0;
    dialogs_.ShowToast("Progress saved.", kRecoveredToastSeconds);
}

}  // namespace desktop
