/*
 * Shows one palette file with its picture and gives it the name typed by the user. InitDialog must
 * run before the dialog is shown: it stores the folder and old name that OKButton_Click later
 * passes to m_transfer, and resets the controls, so one dialog can serve several files in turn. OK
 * tries the rename without replacing first and repeats it with replacing only after a Yes. The
 * dialog closes on success or an unchanged name, and any other outcome leaves it open.
 */
#include "library/parts_rename_form.h"

#include "library/palette_picture_fit.h"
#include "library/thumbnail_cache.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// At 96 dpi a pixel is 15 twips, and 1470 / 15 = 98.
constexpr int kPictureBox = 98; // 1470 twips

// A name of fewer than four characters comes back whole.
QString LastFour(const QString &name)
{
    return name.right(4);
}

} // namespace

PartsReNameForm::PartsReNameForm(MessagePresenter &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("PartsReNameForm"));
    setWindowTitle(QStringLiteral("パーツの名称変更"));

    m_pictureBox = new QWidget(this);
    m_pictureBox->setFixedSize(kPictureBox, kPictureBox);
    fileImage = new QLabel(m_pictureBox);
    fileImage->setObjectName(QStringLiteral("fileImage"));
    // The label stretches its pixmap to its own geometry, so the rectangle from FitPictureInBox is
    // what shrinks a large picture.
    fileImage->setScaledContents(true);
    fileImage->setGeometry(0, 0, 0, 0);

    const QString labels[2] = {QStringLiteral("元のファイル名:"), QStringLiteral("新しいファイル名(&F):")};
    auto *fields = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        NameLabel[i] = new QLabel(labels[i], this);
        NameLabel[i]->setObjectName(QStringLiteral("NameLabel%1").arg(i));
        FileName[i] = new QLineEdit(this);
        FileName[i]->setObjectName(QStringLiteral("FileName%1").arg(i));
        FileName[i]->setMinimumWidth(220);
        NameLabel[i]->setBuddy(FileName[i]);
        fields->addWidget(NameLabel[i]);
        fields->addWidget(FileName[i]);
    }
    FileName[0]->setReadOnly(true);
    FileName[0]->setFocusPolicy(Qt::NoFocus);
    ReadOnlyLabel = new QLabel(QStringLiteral("読み取り専用（名称変更不可）"), this);
    ReadOnlyLabel->setObjectName(QStringLiteral("ReadOnlyLabel"));
    ReadOnlyLabel->hide();
    fields->addWidget(ReadOnlyLabel);
    fields->addStretch(1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &PartsReNameForm::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(m_pictureBox, 0, Qt::AlignTop);
    top->addLayout(fields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

// Case is ignored only in the comparison. What gets appended keeps the old spelling: "stool" for
// "chair.QRM" becomes "stool.QRM".
QString PartsReNameForm::NameWithExtension(const QString &newName, const QString &oldName)
{
    if (LastFour(newName).toLower() != LastFour(oldName).toLower())
        return newName + LastFour(oldName);
    return newName;
}

void PartsReNameForm::showPicture(const QString &path)
{
    // Emptied first, so that each early return below leaves a blank box instead of the previous
    // file's picture.
    fileImage->clear();
    fileImage->setGeometry(0, 0, 0, 0);
    if (path.right(3).toLower() == QLatin1String("dxf"))
        return;
    // A part file starts with its preview picture; a texture is a picture.
    QImage picture = ReadHeadPicture(path);
    if (picture.isNull())
        picture = QImage(path);
    if (picture.isNull())
        return;
    fileImage->setPixmap(QPixmap::fromImage(picture));
    // The label belongs to no layout, so the geometry set here stays. A 196 × 98 picture gets 98 ×
    // 49 at (0, 24).
    fileImage->setGeometry(FitPictureInBox(picture.size(), kPictureBox, QPoint(0, 0)));
}

void PartsReNameForm::InitDialog(int renameType, const QString &FilePath, const QString &PartsFileName)
{
    m_filePath = WithTrailingSlash(NormalizeSeparators(FilePath));
    m_partsFileName = PartsFileName;
    FileName[0]->setText(PartsFileName);
    FileName[1]->setText(PartsFileName);
    // Undoes the read-only state that an earlier call may have left behind.
    ReadOnlyLabel->hide();
    FileName[1]->setReadOnly(false);
    FileName[1]->setBackgroundRole(QPalette::Base);
    OKButton->setEnabled(true);
    CancelButton->setDefault(false);
    OKButton->setDefault(true);
    fileImage->clear();
    fileImage->setGeometry(0, 0, 0, 0);

    const QString path = m_filePath + PartsFileName;
    // For a missing file the picture, the caption and the read-only test are skipped; the name
    // stays editable and OK enabled.
    if (!QFileInfo(path).isFile())
        return;
    showPicture(path);
    if (renameType == 2)
        setWindowTitle(QStringLiteral("テクスチャの名称変更"));
    else if (renameType == 3)
        setWindowTitle(QStringLiteral("パーツの名称変更"));

    // With OK disabled, Cancel takes over both the default role and the focus, so that Enter
    // closes the dialog.
    if (m_transfer.isReadOnly(path)) {
        FileName[1]->setReadOnly(true);
        FileName[1]->setBackgroundRole(QPalette::Button);
        OKButton->setEnabled(false);
        OKButton->setDefault(false);
        CancelButton->setDefault(true);
        CancelButton->setFocus();
        ReadOnlyLabel->show();
    } else {
        FileName[1]->selectAll();
        FileName[1]->setFocus();
    }
}

void PartsReNameForm::OKButton_Click()
{
    const QString typed = FileName[1]->text();
    // Compared before the extension is added, so an untouched name closes the dialog without any
    // file operation.
    if (typed == FileName[0]->text()) {
        accept();
        return;
    }
    const QString newName = NameWithExtension(typed, m_partsFileName);
    // Starts as Refused, so the empty-name branch needs to set only the reason to reach the
    // failure message below.
    RenameOutcome outcome;
    // An empty name would leave only the extension: a hidden file that the
    // palette no longer shows.
    if (typed.trimmed().isEmpty())
        outcome.reason = QStringLiteral("新しいファイル名を入力してください。");
    else
        outcome = m_transfer.rename(m_filePath, m_partsFileName, newName, false);
    // The first attempt did not allow replacing, so at this point both files are still as they
    // were.
    if (outcome.result == RenameOutcome::Result::Exists) {
        const auto answer = m_messages.show(QStringLiteral("確認"),
                                            QStringLiteral("「") + newName + QStringLiteral("」は、既に存在します。")
                                                + QLatin1Char('\n') + QStringLiteral("上書きしますか。"),
                                            MessagePresenter::Icon::Question,
                                            MessagePresenter::Buttons::YesNoDefaultNo);
        // Any answer but Yes returns to the dialog with the typed name still in the box.
        if (answer != MessagePresenter::Answer::Yes)
            return;
        // The new outcome replaces the first one and goes through the same check, so a replacement
        // that fails is reported like any other refusal.
        outcome = m_transfer.rename(m_filePath, m_partsFileName, newName, true);
    }
    if (outcome.result != RenameOutcome::Result::Done) {
        QString text = QStringLiteral("名前を変更できませんでした。");
        if (!outcome.reason.isEmpty())
            text += QLatin1Char('\n') + outcome.reason;
        m_messages.show(QStringLiteral("確認"), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    accept();
}

} // namespace sora
