/*
 * Stacks a picture above an editable comment in one column; the text is held only by the edit box,
 * so the getter returns whatever the user has typed so far.
 */
#include "core/documents/save_model_panel.h"

#include "core/documents/file_dialog_panel.h"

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

    m_preview = AddPanelPreview(*layout, *this, preview);

    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("コメント"), this));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("CommentText"));
    m_comment->setPlainText(comment);
    // Only the width is fixed; the stretch factor below gives the box the remaining height.
    m_comment->setFixedWidth(PanelPreviewBox + 4);
    layout->addWidget(m_comment, 1);
}

QString SaveModelPanel::comment() const { return m_comment->toPlainText(); }

} // namespace sora
