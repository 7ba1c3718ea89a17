/*
 * Edits the four sound file names of one model in a modal dialog. loadSounds reads them from the
 * engine into m_SoundFiles and shows them; typing and the file chooser change only the boxes, so
 * Restore can show the loaded names again. OK writes the boxes to the engine, while Cancel has
 * nothing to undo because nothing was written before. An event filter on the dialog and its
 * children handles the restore button's key.
 */
#include "actions/sound_form.h"

#include "qvi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// The position is also the sound index given to the engine and the row of the box and button, so
// the order must not change.
const char *const kCaptions[SoundForm::kSoundCount] = {"往動作開始時", "往動作終了時", "復動作開始時",
                                                       "復動作終了時"};

/// Alt+U, and only that: the restore button's access key.
bool isRestoreKey(const QKeyEvent &key)
{
    // Masking leaves out other flags such as the keypad one, which would otherwise make the
    // comparison fail.
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return key.key() == Qt::Key_U && held == Qt::AltModifier;
}

} // namespace

SoundForm::SoundForm(SelectSoundFile selectSoundFile, QWidget *parent)
    : QDialog(parent), m_selectSoundFile(std::move(selectSoundFile))
{
    setObjectName(QStringLiteral("SoundForm"));
    setWindowTitle(defaultCaption());
    setModal(true);
    buildControls();
}

SoundForm::~SoundForm() = default;

void SoundForm::buildControls()
{
    auto *layout = new QHBoxLayout(this);
    auto *rows = new QGridLayout;
    layout->addLayout(rows);
    for (int i = 0; i < kSoundCount; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        caption->setObjectName(QStringLiteral("CaptionLabel%1").arg(i));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("FileNameText%1").arg(i));
        box->setMinimumWidth(200);
        auto *browse = new QPushButton(QStringLiteral("参照..."), this);
        browse->setObjectName(QStringLiteral("RefButton%1").arg(i));
        // Enter in a box is OK's, never a chooser's.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this, i] { RefButton_Click(i); });
        rows->addWidget(caption, i, 0);
        rows->addWidget(box, i, 1);
        rows->addWidget(browse, i, 2);
        m_fileNameText[size_t(i)] = box;
        m_refButton[size_t(i)] = browse;
    }

    auto *buttons = new QVBoxLayout;
    layout->addLayout(buttons);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_restore = new QPushButton(QStringLiteral("元に戻す(&U)"), this);
    m_restore->setObjectName(QStringLiteral("RestoreCmd"));
    m_restore->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_cancel->setAutoDefault(false);
    for (QPushButton *b : {m_ok, m_restore, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { RestoreCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });

    // Form_KeyDown: the dialog sees the keys of every control first.
    installEventFilter(this);
    // Runs last, since findChildren returns just the widgets that exist by now.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void SoundForm::SoundSet(int model, int keyCount)
{
    loadSounds(model, keyCount);
    exec();
}

void SoundForm::loadSounds(int model, int keyCount)
{
    m_SoundModel = model;
    for (int i = 0; i < kSoundCount; ++i) {
        // Emptied first, so that nothing of the model loaded before remains if the engine call
        // fills in nothing.
        m_SoundFiles[size_t(i)].clear();
        m_SoundParams[size_t(i)] = 0;
        Qvi_GetSound(model, i, m_SoundParams[size_t(i)], m_SoundFiles[size_t(i)]);
        // An action of one key has no end and no way back: only its start sounds.
        const bool editable = i == 0 || keyCount != 1;
        m_fileNameText[size_t(i)]->setEnabled(editable);
        m_refButton[size_t(i)]->setEnabled(editable);
    }
    ShowSoundFiles();
}

void SoundForm::ShowSoundFiles()
{
    for (int i = 0; i < kSoundCount; ++i)
        m_fileNameText[size_t(i)]->setText(m_SoundFiles[size_t(i)]);
}

void SoundForm::RefButton_Click(int index)
{
    if (index < 0 || index >= kSoundCount || !m_selectSoundFile)
        return;
    // No value means no choice was made, and the box keeps its text.
    if (const std::optional<QString> chosen = m_selectSoundFile(this))
        m_fileNameText[size_t(index)]->setText(*chosen);
}

void SoundForm::RestoreCmd_Click() { ShowSoundFiles(); }

void SoundForm::OKCmd_Click()
{
    // Greyed rows too: they go back with the names they showed.
    for (int i = 0; i < kSoundCount; ++i)
        Qvi_SetSound(m_SoundModel, i, -1, m_fileNameText[size_t(i)]->text());
    accept();
}

// Qualified on purpose: a plain reject() would call the override below, which calls this method
// again without end.
void SoundForm::CancelCmd_Click() { QDialog::reject(); }

// QDialog calls reject() for Escape and the close box, so both end up as Cancel.
void SoundForm::reject() { CancelCmd_Click(); }

// Qt sends ShortcutOverride before it looks for a shortcut. Accepting it there turns Alt+U into an
// ordinary KeyPress, which comes through this filter next and only moves the focus to the restore
// button. Returning true keeps the key from the focused control.
bool SoundForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isRestoreKey(*key))
        return QDialog::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Taken here, so that the button's access key does not press it.
        key->accept();
        return true;
    }
    if (m_restore->isEnabled())
        m_restore->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace sora
