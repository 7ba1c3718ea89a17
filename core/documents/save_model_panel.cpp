#include "core/documents/save_model_panel.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sora {

SaveModelPanel::SaveModelPanel(const QImage &preview, const QString &comment, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SaveModelPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);

    layout->addWidget(new QLabel(QStringLiteral("プレビュー"), this));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("PreviewPicture"));
    m_preview->setFixedSize(PreviewBox + 4, PreviewBox + 4);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAlignment(Qt::AlignCenter);
    if (preview.isNull()) {
        m_preview->setText(QStringLiteral("プレビューなし"));
    } else {
        QImage shown = preview;
        if (shown.width() > PreviewBox || shown.height() > PreviewBox)
            shown = shown.scaled(PreviewBox, PreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_preview->setPixmap(QPixmap::fromImage(shown));
    }
    layout->addWidget(m_preview);

    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("コメント"), this));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("CommentText"));
    m_comment->setPlainText(comment);
    m_comment->setFixedWidth(PreviewBox + 4);
    layout->addWidget(m_comment, 1);
}

QString SaveModelPanel::comment() const { return m_comment->toPlainText(); }

} // namespace sora
