/*
 * Lists the document's walk paths through the engine, offers them with defaults in the save dialog
 * and copies the user's answer into the caller's settings. Those settings are written only after a
 * confirmed choice with a file name, so a cancel leaves them as they came in. The folder of that
 * choice is kept in the object and starts the next dialog.
 */
#include "output/movie_settings_dialog.h"

#include "core/basics/message_presenter.h"
#include "core/documents/file_dialogs.h"
#include "core/start/working_state.h"

#include "qvi.h"

#include <QFileInfo>

#include <cmath>

namespace sora {

QString MovieSettingsDialog::noPathText() { return QStringLiteral("軌跡が定義されていないので、ビデオ出力できません。"); }

QString MovieSettingsDialog::folder() const { return m_folder.isEmpty() ? m_state.g_PersonalFolder : m_folder; }

bool MovieSettingsDialog::Etc_SelectAviSaveFile(QWidget *owner, MovieSettings &settings)
{
    MovieSaveDialogRequest request;
    QString name;
    for (int handle = Qvi_GetViewNameTop(2, name); handle >= 0; handle = Qvi_GetViewNameNext(2, name)) {
        double seconds = 0;
        // A length that cannot be read, or is not finite, counts as 0, because lround gives no
        // usable result for infinity or NaN.
        if (Qvi_GetPathTime(handle, seconds) != 0 || !std::isfinite(seconds))
            seconds = 0;
        // The dialog works in tenths of a second: 12.34 s becomes 123, and a chosen 123 goes back
        // to 12.3 s below.
        request.paths.push_back({name, handle, int(std::lround(seconds * 10))});
    }
    if (request.paths.empty()) {
        m_messages.show(QStringLiteral("確認"), noPathText(), MessagePresenter::Icon::Critical,
                        MessagePresenter::Buttons::Ok);
        return false;
    }
    request.title = QStringLiteral("AVIファイル出力");
    request.folder = folder();
    request.pathIndex = 0;
    request.startTenths = 0;
    // The whole of the path chosen first.
    request.endTenths = request.paths.front().durationTenths;
    request.frameRate = DefaultFrameRate;
    request.width = settings.width;
    request.height = settings.height;
    request.owner = owner;
    const std::optional<MovieSaveDialogChoice> choice = m_dialogs.saveMovie(request);
    if (!choice || choice->path.isEmpty())
        return false;
    settings.fileName = choice->path;
    settings.path = choice->pathHandle;
    settings.startTime = float(choice->startTenths) / 10.0f;
    settings.endTime = float(choice->endTenths) / 10.0f;
    settings.frameRate = choice->frameRate;
    settings.width = choice->width;
    settings.height = choice->height;
    m_folder = QFileInfo(choice->path).absolutePath();
    return true;
}

} // namespace sora
