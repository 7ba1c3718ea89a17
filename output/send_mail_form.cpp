/*
 * Builds the mail dialog once and runs it modally for each Execute call, which puts the proposed
 * name in the box and reads the widgets back afterwards. The buttons and the close box report
 * through m_result, not through exec()'s return value. OK closes the dialog only when refusal()
 * finds nothing against the name; otherwise the reason is shown and the dialog stays open.
 */
#include "output/send_mail_form.h"

#include "core/basics/message_presenter.h"
#include "output/lha/lha_writer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

SendMailForm::SendMailForm(MessagePresenter &messages, QWidget *parent) : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("SendMailForm"));
    setWindowTitle(QStringLiteral("メール送信"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    QLabel *nameLabel = NamedLabel("Label1", QStringLiteral("添付ファイル名(&N)："), this);
    m_fileName = new QLineEdit(QStringLiteral("名称未設定.v3i"), this);
    m_fileName->setObjectName(QStringLiteral("FileNameText"));
    // The buddy makes the label's Alt+N shortcut move the focus to the name box.
    nameLabel->setBuddy(m_fileName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_fileName, 1);
    layout->addLayout(nameRow);
    layout->addWidget(NamedLabel("Label4", QStringLiteral("編集中のデータを添付したメールを作成します。"), this));

    auto *frame = new QGroupBox(QStringLiteral("データ（添付ファイル）の圧縮"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QVBoxLayout(frame);
    m_pack = new QRadioButton(QStringLiteral("圧縮する（LZH形式）(&A)"), frame);
    m_pack->setObjectName(QStringLiteral("CompressOption1"));
    // Both radio buttons have the group box as parent, so checking one unchecks the other, and
    // reading m_pack alone tells the choice.
    m_plain = new QRadioButton(QStringLiteral("圧縮しない(&F)"), frame);
    m_plain->setObjectName(QStringLiteral("CompressOption0"));
    // Unpacked at first: the receiver needs no unpacking program for it.
    m_plain->setChecked(true);
    options->addWidget(m_pack);
    options->addWidget(NamedLabel("Label5", QStringLiteral("ただし、受信時に解凍用のソフトが別途必要になります。"), frame));
    options->addWidget(m_plain);
    layout->addWidget(frame);
    layout->addWidget(NamedLabel("Label3", QStringLiteral("※1MB以上のファイルは圧縮することをおすすめします。"), this));

    // Kept hidden and unused, as the dialog always had them.
    m_texture = new QCheckBox(QStringLiteral("テクスチャをファイルに含めない"), this);
    m_texture->setObjectName(QStringLiteral("TextureCheck"));
    m_texture->hide();
    QLabel *textureNote = NamedLabel(
        "Label2", QStringLiteral("ファイルサイズが小さくなります。ただし、製品付属以外のテクスチャは送信先では表示されません。"),
        this);
    textureNote->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

QString SendMailForm::refusal(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("添付ファイル名を入力してください。");
    // ".." is refused anywhere in the name, so "a..b" fails as well.
    if (name.contains(QLatin1String("..")) || !lha::IsValidMemberName(name)) {
        // The limit counts UTF-8 bytes, not characters: 100 kana take 300 bytes and are too long.
        // Length is looked at first, so a long name that also holds a "/" is reported as too long.
        if (name.toUtf8().size() > 255)
            return QStringLiteral("添付ファイル名が長すぎます。");
        return QStringLiteral("添付ファイル名に「/」「\\」「..」は使えません。");
    }
    return {};
}

bool SendMailForm::Execute(QString &sFileName, bool &bCompress, bool &bNotTexture)
{
    if (!sFileName.isEmpty())
        m_fileName->setText(sFileName);
    // The dialog is reused, so the last answer must be cleared. Escape closes it through QDialog
    // without CancelButton_Click, and then this false is what Execute returns.
    m_result = false;
    m_fileName->setFocus();
    m_fileName->selectAll();
    exec();
    // The name and the packing choice are handed back after a cancel too; the caller has to look
    // at the returned value before using them.
    sFileName = m_fileName->text();
    bCompress = m_pack->isChecked();
    bNotTexture = false;
    return m_result;
}

void SendMailForm::OKButton_Click()
{
    const QString why = refusal(m_fileName->text());
    if (!why.isEmpty()) {
        m_messages.show(QString(), why, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        // The refused text stays in the box to be corrected, and exec() goes on running.
        m_fileName->setFocus();
        return;
    }
    // Set before hide() and done(), which end the exec() that Execute is waiting in.
    m_result = true;
    hide();
    done(Accepted);
}

void SendMailForm::CancelButton_Click()
{
    m_result = false;
    done(Rejected);
}

void SendMailForm::closeEvent(QCloseEvent *event)
{
    // The close box counts as キャンセル: an earlier OK must not send again.
    event->accept();
    CancelButton_Click();
}

} // namespace sora
