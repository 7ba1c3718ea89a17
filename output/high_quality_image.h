#pragma once
// The high-quality image: the scene is written as a ray-tracing snapshot
// and the external renderer (qvrender) turns it into a picture of the size
// the user chose, which it shows itself; the main window waits minimised
// until the renderer ends. A second command writes the snapshot to a file
// the user chooses and renders it only when asked to. Auto-save waits while
// either command runs.

#include "output/render_save_file.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace sora {

class FileDialogs;
class HQOutputForm;
class MessagePresenter;
class ProgramRequests;
struct WorkingState;

class HighQualityImage {
public:
    /// What the commands work with; everything must outlive the object.
    struct Parts {
        ProgramRequests &program;
        MessagePresenter &messages;
        FileDialogs &dialogs;
        WorkingState &state;     ///< g_CurrentLevel and g_TempFolder
        qint16 &externalBusy;    ///< g_ExternalBusy
        QWidget &window;         ///< the main window: minimised while the renderer runs
    };

    explicit HighQualityImage(Parts parts);
    ~HighQualityImage();

    /// Plays the renderer's start sound when sounds are on.
    std::function<void()> playStartSound;

    /// RaytraceFileMenu_Click: the size dialog, the snapshot of the current
    /// level in a temporary folder of its own, and the renderer at the chosen size.
    void RaytraceFileMenu_Click();
    /// OutputRender_Click: the snapshot to a file the user chooses, rendered
    /// at the pane's size when the dialog's switch asks for it.
    void OutputRender_Click();

    /// The renderer program; by default qvrender beside the program.
    QString rendererPath() const { return m_renderer; }
    void setRendererPath(const QString &path) { m_renderer = path; }

    /// The size dialog once it has been used, else null.
    HQOutputForm *form() const;
    /// The render-file dialog's switch as the user last left it.
    bool RenderAfterOutput = false;

    static constexpr int RenderState = 20;

private:
    HQOutputForm &loadForm();
    QSize paneSize() const;
    /// The snapshot of the current level written to `path` for the pane's
    /// size; a message and false when it failed.
    bool writeSnapshot(const QString &path);
    /// Runs the renderer on `file` at `size` with the window minimised; a
    /// message and false when it could not be started.
    bool runRenderer(const QString &file, QSize size);
    void showMessage(const QString &text);

    Parts m_p;
    RenderSaveFileChooser m_chooser;
    QPointer<HQOutputForm> m_form;
    QString m_renderer;
};

} // namespace sora
