#pragma once
// What the renderer does once its command line is read: read the snapshot,
// write the POV-Ray scene into a private folder, run povray and show the
// picture.

#include "render_arguments.h"

#include <QImage>
#include <QString>

#include <utility>

namespace sora {
class MessagePresenter;
}

namespace qvrender {

/// Exit codes of the program.
enum ExitCode : int {
    kExitDone = 0,       ///< shown (or stopped by the user)
    kExitBadArguments = 2,
    kExitNoPovray = 3,
    kExitUnreadable = 4, ///< the snapshot could not be read
    kExitRenderFailed = 5,
};

struct RenderServices {
    explicit RenderServices(sora::MessagePresenter &boxes, QString path = {}, bool windows = true)
        : presenter(boxes), searchPath(std::move(path)), showWindows(windows)
    {
    }
    sora::MessagePresenter &presenter;
    /// Where povray is looked for (folders as in PATH); empty: PATH.
    QString searchPath;
    /// False in tests: no progress window, no picture window; the picture
    /// is left in `rendered`.
    bool showWindows = true;
    QImage rendered;
};

/// The messages of the renderer's boxes.
QString noPovrayMessage();
QString unreadableSnapshotMessage(const QString &path, const QString &error);

/// Renders `request` and, with windows, shows the picture until its window
/// closes. Every failure is told in a box; the result is an ExitCode.
int runRender(const RenderRequest &request, RenderServices &services);

} // namespace qvrender
