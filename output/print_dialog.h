#pragma once
// The print dialog behind a small interface, so that printing can be run by
// tests with a scripted choice (a PDF file, say) without a dialog on show.

#include <QImage>
#include <QSize>

#include <optional>

class QPrinter;
class QWidget;

namespace sora {

struct PrintDialogRequest {
    QImage image;       ///< what will be printed at the pane's size (shown as a preview)
    QSize paneSize;     ///< the pane's size in pixels: where the size on the page starts
    int modeFlag = 1;   ///< 1 orthographic pane or a shaded perspective pane, 0 otherwise
    QWidget *owner = nullptr;
};

/// The image size on the page in pixels and the resolution it is printed at.
struct PrintDialogChoice {
    QSize size;
    int dotsPerInch = 72;
};

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    /// Lets the user set up `printer` (a printer, or a PDF file) and the size
    /// and resolution; nothing when cancelled.
    virtual std::optional<PrintDialogChoice> Qvi_ShowPrintDialog(const PrintDialogRequest &request,
                                                                  QPrinter &printer) = 0;
};

} // namespace sora
