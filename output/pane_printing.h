#pragma once
// The File menu's 印刷 (PrintPersMenu, PrintOrthoMenu): one pane printed on
// a printer or into a PDF file. The pane is taken without caption and axes,
// the orthographic panes in print colours; a perspective print at another
// size or resolution is drawn anew through the ray-tracing snapshot (the
// screen picture is printed when that fails). The picture is fitted to the
// page keeping its proportions; a failed print is reported.

#include "output/output_environment.h"
#include "output/snapshot_render.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPrinter;

namespace sora {

class PrintDialog;

class PanePrinting {
public:
    /// Neither is owned; both must outlive the object.
    PanePrinting(const OutputEnvironment &environment, PrintDialog &dialog);
    PanePrinting(const PanePrinting &) = delete;
    PanePrinting &operator=(const PanePrinting &) = delete;

    /// Another drawing of the perspective pane at a size (tests).
    void setPerspectiveRender(PerspectiveRender render) { m_render = std::move(render); }

    /// PrintPersMenu_Click: the perspective pane.
    void PrintPersMenu_Click();
    /// PrintOrthoMenu_Click: index 0 top, 1 front, 2 side.
    void PrintOrthoMenu_Click(int index);

    /// Mai_ExecPrint: prints pane 0..3.
    void Mai_ExecPrint(int pane);
    /// Mai_RenderPrintImage: the perspective view drawn at `printSize` from
    /// a snapshot made for `paneSize`; null when that failed.
    QImage Mai_RenderPrintImage(QSize paneSize, QSize printSize);

    /// Paints `image` on `printer` at `size` pixels of `dotsPerInch`, made
    /// smaller to fit the page when it does not, keeping its proportions.
    /// False when the printer could not be painted on or reported an error.
    static bool printImage(QPrinter &printer, const QImage &image, QSize size, int dotsPerInch);

private:
    OutputEnvironment m_env;
    PrintDialog &m_dialog;
    PerspectiveRender m_render;
};

} // namespace sora
