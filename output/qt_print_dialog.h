#pragma once
// The program's print dialog: Qt's QPrintDialog (a printer, or a PDF file)
// with a page of our own for the picture's size on the page in pixels and
// the resolution it is printed at.

#include "output/print_dialog.h"

#include <QWidget>

#include <memory>

class QComboBox;

namespace sora {

class MessagePresenter;
class PixelSizeBoxes;

/// The size-and-resolution page ("PrintSizePanel"): width and height boxes
/// ("PrintWidth", "PrintHeight", 16..10000, range-checked) and the
/// resolution list ("PrintResolution": 72, 150, 300, 600 dpi).
class PrintSizePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumSide = 16;
    static constexpr int MaximumSide = 10000;

    PrintSizePanel(QSize start, MessagePresenter &messages, QWidget *parent = nullptr);
    ~PrintSizePanel() override;
    /// The boxes checked once more, as on OK, and the choice.
    PrintDialogChoice choice() const;

private:
    std::unique_ptr<PixelSizeBoxes> m_boxes;
    QComboBox *m_resolution = nullptr;
};

class QtPrintDialog : public PrintDialog {
public:
    explicit QtPrintDialog(MessagePresenter &messages) : m_messages(messages) {}
    std::optional<PrintDialogChoice> Qvi_ShowPrintDialog(const PrintDialogRequest &request,
                                                          QPrinter &printer) override;

private:
    MessagePresenter &m_messages;
};

} // namespace sora
