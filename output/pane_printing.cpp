/*
 * Prints one pane: the menu handlers pick the pane number, and Mai_ExecPrint captures its picture,
 * shows the print dialog and sends the result to the printer. A perspective picture is rendered
 * anew when the chosen size or resolution calls for it; the other panes print the captured pixels.
 * The axes flag and the panes are changed for the capture and put back at each exit after it,
 * while the status bar follows the progress.
 */
#include "output/pane_printing.h"
#include "core/start/palette_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/pane_capture.h"
#include "output/print_colours.h"
#include "output/print_dialog.h"

#include "qvi.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace sora {

namespace {

/// The override cursor for the lifetime of the object.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; that is why the
    // object cannot be copied.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

PanePrinting::PanePrinting(const OutputEnvironment &environment, PrintDialog &dialog)
    : m_env(environment), m_dialog(dialog)
{
    // The default renderer reads the temp folder when it is called, not here, so a later change of
    // the working state is followed.
    m_render = [this](int level, QSize snapshotSize, QSize imageSize) {
        return RenderPerspectiveSnapshot(m_env.state.g_TempFolder, level, snapshotSize, imageSize, [this] {
            m_env.program.ShowStatusMessage(QStringLiteral("印刷イメージを作成中．．．しばらくお待ちください"));
        });
    };
}

void PanePrinting::PrintPersMenu_Click()
{
    m_env.program.palette().SetTileSliderEnabled(false);
    Mai_ExecPrint(PerspectivePane);
}

void PanePrinting::PrintOrthoMenu_Click(int index)
{
    // Maps the menu index to a pane number: index 0 prints pane 2, index 1 pane 0 and index 2 pane
    // 1.
    static constexpr int Panes[] = {2, 0, 1};
    if (index < 0 || index > 2)
        return;
    m_env.program.palette().SetTileSliderEnabled(false);
    Mai_ExecPrint(Panes[index]);
}

void PanePrinting::Mai_ExecPrint(int pane)
{
    if (pane < 0 || pane > PerspectivePane)
        return;
    ExternalBusyHold hold(m_env.externalBusy);
    m_env.program.Prt_Deselect();
    m_env.program.SetProgramState(1);
    // The user's value is kept here because the flag stays at -1 until the end; both the failure
    // return and the normal end must write it back and redraw.
    const qint16 showAxes = m_env.state.g_ShowAxes;
    m_env.state.g_ShowAxes = -1;
    m_env.program.RefreshPanes();

    int modeFlag = 1;
    QImage image;
    {
        // Declared outside the if so that the hold lasts through the capture, yet ends with this
        // block, before the panes are redrawn.
        std::optional<PrintColoursHold> printColours;
        if (pane != PerspectivePane) {
            printColours.emplace();
        } else {
            int shading = 0;
            Qvi_GetShadingMode(shading);
            // The flag handed to the dialog is 0 only for shading mode 1; for any other mode, and
            // for the panes other than perspective, it is 1.
            modeFlag = shading == 1 ? 0 : 1;
        }
        WaitCursor wait;
        m_env.program.ShowStatusMessage(QStringLiteral("画面イメージを取得中．．．しばらくお待ちください"));
        // The capture sets the flag to 0 and then returns it to the -1 set above, not to the
        // user's value.
        image = CapturePaneWithoutAxes(m_env.panes, m_env.state.g_ShowAxes, pane);
    }
    m_env.program.RefreshPanes();

    if (image.isNull()) {
        m_env.program.ShowStatusMessage(QStringLiteral("印刷に失敗しました"));
        m_env.messages.show(m_env.productTitle, QStringLiteral("印刷する画面イメージを取得できませんでした。"),
                            MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        m_env.state.g_ShowAxes = showAxes;
        m_env.program.RefreshPanes();
        return;
    }

    m_env.program.ShowStatusMessage(QStringLiteral("印刷ダイアログを開いています"));
    const QSize paneSize = image.size();
    QPrinter printer(QPrinter::HighResolution);
    const std::optional<PrintDialogChoice> choice =
        m_dialog.Qvi_ShowPrintDialog({image, paneSize, modeFlag, m_env.owner}, printer);
    if (choice) {
        QImage printed = image;
        // The captured picture is good enough only at its own size and 72 dots per inch. An 800 x
        // 600 pane printed at 800 x 600 and 300 dots per inch is therefore rendered again.
        if (pane == PerspectivePane && (choice->size != paneSize || choice->dotsPerInch != 72)) {
            const QImage drawn = Mai_RenderPrintImage(paneSize, choice->size);
            // If rendering gives nothing, the captured picture is printed instead, stretched to
            // the chosen size.
            if (!drawn.isNull())
                printed = drawn;
        }
        bool ok = false;
        {
            WaitCursor wait;
            ok = printImage(printer, printed, choice->size, choice->dotsPerInch);
        }
        if (ok) {
            m_env.program.ShowStatusMessage(QStringLiteral("印刷を終了しました"));
        } else {
            m_env.program.ShowStatusMessage(QStringLiteral("印刷に失敗しました"));
            m_env.messages.show(m_env.productTitle, QStringLiteral("印刷に失敗しました。"),
                                MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        }
    } else {
        m_env.program.ShowStatusMessage(QStringLiteral("印刷をキャンセルしました"));
    }

    m_env.state.g_ShowAxes = showAxes;
    m_env.program.RefreshPanes();
}

QImage PanePrinting::Mai_RenderPrintImage(QSize paneSize, QSize printSize)
{
    m_env.program.ShowStatusMessage(QStringLiteral("レンダリングを実行中．．．しばらくお待ちください"));
    const QImage image = m_render ? m_render(m_env.state.g_CurrentLevel, paneSize, printSize) : QImage();
    m_env.program.ShowStatusMessage(QStringLiteral("印刷を実行中．．．しばらくお待ちください"));
    return image;
}

bool PanePrinting::printImage(QPrinter &printer, const QImage &image, QSize size, int dotsPerInch)
{
    if (image.isNull() || size.isEmpty() || dotsPerInch <= 0)
        return false;
    // The resolution must be set before painting begins. The printer may settle on another one, so
    // the code below asks for the value actually in force.
    printer.setResolution(dotsPerInch);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The size asked for at the printer's resolution, smaller when the page is.
    const double scale = double(printer.resolution()) / dotsPerInch;
    // For 3000 x 2000 at 300 on a printer that runs at 600, the scale is 2 and the target 6000 x
    // 4000. On a page 4800 wide and 6800 high it shrinks to 4800 x 3200, keeping its proportions.
    QSize target(int(size.width() * scale), int(size.height() * scale));
    if (target.width() > page.width() || target.height() > page.height())
        target.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), target), image);
    // Ending the painter finishes the job, so errors that show up only then are still seen by the
    // check of the printer's state.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

} // namespace sora
