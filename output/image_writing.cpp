/*
 * Saves the picture of one pane to a file the user picks. A menu index is turned into a pane
 * number, the pane is captured once, and a loop then asks for a name and size, checks the target
 * and writes, coming back to the dialog after a refusal or a failed write. The perspective pane is
 * drawn again only when a size other than the pane's own is chosen, and the capture stands in when
 * that drawing fails.
 */
#include "output/image_writing.h"
#include "core/start/palette_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/image_save_file_dialog.h"
#include "output/output_file.h"
#include "output/pane_capture.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace sora {

namespace {

} // namespace

int PaneOfOutputMenuIndex(int index)
{
    switch (index) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 0;
    case 3: return 1;
    default: return -1;
    }
}

ImageWriting::ImageWriting(const OutputEnvironment &environment, ImageSaveFileDialog &dialog)
    : m_env(environment), m_dialog(dialog)
{
    // The lambda holds the state and not this object, and it reads the temporary folder at each
    // drawing rather than once here.
    WorkingState *state = &m_env.state;
    m_render = [state](int level, QSize snapshotSize, QSize imageSize) {
        return RenderPerspectiveSnapshot(state->g_TempFolder, level, snapshotSize, imageSize);
    };
}

// Takes a pane number, not a menu index: 0 is the front view here but the perspective view in the
// menu.
QString ImageWriting::notShownMessage(int pane)
{
    switch (pane) {
    case 3: return QStringLiteral("パース図が表示されていないので保存できません。");
    case 2: return QStringLiteral("上面図が表示されていないので保存できません。");
    case 0: return QStringLiteral("正面図が表示されていないので保存できません。");
    case 1: return QStringLiteral("側面図が表示されていないので保存できません。");
    default: return {};
    }
}

void ImageWriting::ImageWriteMenu_Click(int index)
{
    m_env.program.ShowCommandHelp(QStringLiteral("ImageWrite"));
    m_env.program.palette().SetTileSliderEnabled(false);
    const int pane = PaneOfOutputMenuIndex(index);
    if (pane < 0)
        return;
    if (!m_env.panes.IsPaneDrawable(pane)) {
        m_env.messages.show(QStringLiteral("確認"), notShownMessage(pane), MessagePresenter::Icon::Critical,
                            MessagePresenter::Buttons::Ok);
        return;
    }
    ExternalBusyHold hold(m_env.externalBusy);
    m_env.program.Prt_Deselect();
    const QImage image = CapturePaneWithoutAxes(m_env.panes, m_env.state.g_ShowAxes, pane);
    if (!image.isNull()) {
        // The picture beside the dialog's list, in this command's own folder.
        QTemporaryDir dir(OutputWorkFolderPattern(m_env.state.g_TempFolder, QStringLiteral("image")));
        // The folder and the preview in it are removed when dir goes out of scope, so writeLoop
        // has to run inside this block. Without a valid folder the path is empty and the command
        // goes on without a preview file.
        const QString preview = dir.isValid() ? dir.filePath(QStringLiteral("preview.png")) : QString();
        if (!preview.isEmpty())
            image.save(preview, "PNG");
        writeLoop(pane, image, preview);
    }
    m_env.program.RefreshPanes();
}

void ImageWriting::writeLoop(int pane, const QImage &capture, const QString &previewPath)
{
    const QSize paneSize = capture.size();
    QImage image = capture;
    // The path, width and height live outside the loop, so a repeated dialog is given the last
    // choice again.
    int width = paneSize.width(), height = paneSize.height();
    QString path;
    for (;;) {
        if (!m_dialog.Etc_SelectImageSaveFile(m_env.owner, path, previewPath, width, height))
            return;
        const QSize chosen(width, height);
        // A picture already drawn at the chosen size matches neither branch and is reused. From a
        // 500 x 400 pane, one drawn at 800 x 640 is kept when the file name is refused, and
        // choosing 500 x 400 again returns to the capture.
        if (pane != PerspectivePane || chosen == paneSize) {
            // The orthographic panes are written as they are shown.
            image = capture;
        } else if (chosen != image.size()) {
            // Drawn anew at the chosen size; the capture stays when that fails.
            const QImage drawn = m_render ? m_render(m_env.state.g_CurrentLevel, chosen, chosen)
                                          : QImage();
            image = drawn.isNull() ? capture : drawn;
        }
        const QString name = QFileInfo(path).fileName();
        // In the cases below, continue goes back to the dialog, while break only leaves the switch
        // and goes on to the writing.
        switch (outputTargetState(path)) {
        case OutputTarget::ReadOnly:
            m_env.messages.show(m_env.productTitle,
                                QStringLiteral("「") + name + QStringLiteral("」は、") + QChar(10)
                                    + QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                                MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            continue;
        case OutputTarget::Writable:
            if (m_env.messages.show(QStringLiteral("確認"), QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                                    MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
                != MessagePresenter::Answer::Yes)
                continue;
            break;
        case OutputTarget::Missing:
            break;
        }
        QString error;
        if (writeImageFile(image, path, &error))
            return;
        // Nothing is lost: the old file stays, and the dialog offers another place.
        m_env.messages.show(m_env.productTitle,
                            QStringLiteral("「") + name + QStringLiteral("」を保存できませんでした。")
                                + (error.isEmpty() ? QString() : QString(QChar(10)) + error),
                            MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    }
}

} // namespace sora
