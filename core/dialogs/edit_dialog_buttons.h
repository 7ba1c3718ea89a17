#pragma once
// The button row of the edit dialogs: "OK", "プレビュー(&P)", "元に戻す(&U)"
// and "キャンセル", connected to an EditDialogProtocol. Restore is usable
// only after an edit, as the protocol says.

#include <QWidget>

class QPushButton;

namespace sora {

class EditDialogProtocol;

class EditDialogButtons : public QWidget {
    Q_OBJECT
public:
    /// The buttons run `protocol`'s steps; it must outlive the row. A
    /// vertical row stands as a column, OK on top.
    explicit EditDialogButtons(EditDialogProtocol &protocol, QWidget *parent = nullptr,
                               Qt::Orientation orientation = Qt::Horizontal);

    QPushButton *okButton() const { return m_ok; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *restoreButton() const { return m_restore; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_ok;
    QPushButton *m_preview;
    QPushButton *m_restore;
    QPushButton *m_cancel;
};

} // namespace sora
