#pragma once
// The panel beside the file list of the document save dialog: the preview
// picture that leads the file and the comment stored with it.

#include <QWidget>

class QImage;
class QLabel;
class QPlainTextEdit;

namespace sora {

class SaveModelPanel : public QWidget {
    Q_OBJECT
public:
    /// Side of the square the preview is shown in, pixels.

    /// Shows `preview` (scaled down to fit, never up; a null image shows
    /// "プレビューなし") and starts the comment box with `comment`.
    SaveModelPanel(const QImage &preview, const QString &comment, QWidget *parent = nullptr);

    QString comment() const;
    /// The comment box (named "CommentText").
    QPlainTextEdit *commentEdit() const { return m_comment; }

private:
    QLabel *m_preview = nullptr;
    QPlainTextEdit *m_comment = nullptr;
};

} // namespace sora
