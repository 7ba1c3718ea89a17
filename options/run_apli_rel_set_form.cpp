/*
 * Lets the user pair an extension with a program; the caller reads the pair through extension and
 * program, and nothing is stored here. The program may come from the list, the file dialog, typing
 * or a lookup for the extension. Whichever it is, the command ends up in the hidden label
 * m_chosen, which program reads, while m_name is what the user sees. OK and the browse button are
 * enabled only while the extension is usable.
 */
#include "options/run_apli_rel_set_form.h"

#include "core/dialogs/ok_cancel_buttons.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_requests.h"
#include "options/run_object_table.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

const QString &noProgram()
{
    static const QString text = QStringLiteral("(なし)");
    return text;
}

/// Extensions longer than this are no extensions anyone types.
constexpr int kLongestExtension = 64;

} // namespace

QString Run_ApliRelSetForm::storedExtension(const QString &typed)
{
    // The dot is added before the length is tested, so an empty field and a lone dot are refused
    // alike. "txt" gives ".txt", " .tar.gz " gives ".tar.gz", and "." gives an empty string.
    QString extension = typed.trimmed();
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    return extension.size() > 1 ? extension : QString();
}

QString Run_ApliRelSetForm::programRow(const ProgramChoice &choice)
{
    // An empty path marks the row for no program, which shows no command in brackets. A choice
    // "Viewer" with the path "viewer %f" reads "Viewer   (viewer %f)".
    if (choice.path.isEmpty())
        return noProgram() + QStringLiteral("   ");
    return choice.description + QStringLiteral("   (") + choice.path + u')';
}

Run_ApliRelSetForm::Run_ApliRelSetForm(Services services, QWidget *owner) : QDialog(owner), m_s(std::move(services))
{
    setObjectName(QStringLiteral("Run_ApliRelSetForm"));
    setWindowTitle(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの設定"));
    setModal(true);
    // The choice of no program goes in before the list is filled, so each list row has the same
    // index as its entry in m_s.programs. ApliList_Click and ExtText_Change rely on that.
    m_s.programs.insert(m_s.programs.begin(), ProgramChoice{noProgram(), QString()});

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    auto *extensionTitle = new QLabel(QStringLiteral("拡張子"), this);
    extensionTitle->setObjectName(QStringLiteral("TitleLabel1"));
    m_extension = new QLineEdit(this);
    m_extension->setObjectName(QStringLiteral("ExtText"));
    m_extension->setMaxLength(kLongestExtension);
    auto *nameTitle = new QLabel(QStringLiteral("実行されるｱﾌﾟﾘｹｰｼｮﾝ ﾌﾟﾛｸﾞﾗﾑ"), this);
    nameTitle->setObjectName(QStringLiteral("TitleLabel2"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("ApliNameText"));
    fields->addWidget(extensionTitle, 0, 0);
    fields->addWidget(m_extension, 0, 1);
    fields->addWidget(nameTitle, 1, 0, 1, 2);
    fields->addWidget(m_name, 2, 0, 1, 2);
    layout->addLayout(fields);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ApliList"));
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumSize(420, 200);
    for (const ProgramChoice &choice : m_s.programs)
        m_list->addItem(programRow(choice));
    layout->addWidget(m_list, 1);

    // Never shown: it holds the command itself, which differs from the visible name after a click
    // in the list.
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("TmpLabel"));
    m_chosen->hide();

    auto *buttons = new QHBoxLayout;
    m_browse = addNamedButton(this, buttons, "RefaCmd", QStringLiteral("参照"));
    buttons->addStretch();
    m_ok = addNamedButton(this, buttons, "OKCmd", QStringLiteral("OK"));
    m_cancel = addNamedButton(this, buttons, "CancelCmd", QStringLiteral("キャンセル"));
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    // The row is -1 when the list has no current item; the fields then keep what they hold.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ApliList_Click(row);
    });
    // Only what the user types is a path; a name put in by a click is not.
    connect(m_name, &QLineEdit::textEdited, m_chosen, &QLabel::setText);
    connect(m_extension, &QLineEdit::textChanged, this, [this] { ExtText_Change(); });
    connect(m_extension, &QLineEdit::editingFinished, this, [this] { ExtText_LostFocus(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { RefaCmd_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This must follow the connection above: the change from no row to row 0 runs ApliList_Click,
    // which fills in the name and clears the command.
    m_list->setCurrentRow(0);
    // The extension field starts empty and sends no change signal, so the buttons are disabled
    // here by hand.
    m_ok->setEnabled(false);
    m_browse->setEnabled(false);
}

QString Run_ApliRelSetForm::unusableCommandText(const QString &command)
{
    return QStringLiteral("このコマンドではファイルを開けません。\n%1\n"
                          "ファイル名（%f など）は引用符の中や他の文字に続けずに、単独で指定してください。")
        .arg(command);
}

void Run_ApliRelSetForm::OKCmd_Click()
{
    // The check comes before accept, so an accepted dialog always holds a command that passed it.
    // Otherwise the dialog stays open with the cursor in the name field.
    if (!runObjectProgramUsable(program())) {
        m_s.messages.show(windowTitle(), unusableCommandText(program()), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        m_name->setFocus();
        return;
    }
    accept();
}

QString Run_ApliRelSetForm::extension() const { return storedExtension(m_extension->text()); }

QString Run_ApliRelSetForm::program() const { return m_chosen->text().trimmed(); }

void Run_ApliRelSetForm::ApliList_Click(int row)
{
    if (row < 0 || row >= qsizetype(m_s.programs.size()))
        return;
    const ProgramChoice &choice = m_s.programs[size_t(row)];
    m_name->setText(choice.description);
    m_chosen->setText(choice.path);
}

void Run_ApliRelSetForm::ExtText_Change()
{
    const QString extension = storedExtension(m_extension->text());
    m_ok->setEnabled(!extension.isEmpty());
    m_browse->setEnabled(!extension.isEmpty());
    // The lookup runs only for a different extension. Changing ".txt" to ".TXT", or the dot added
    // on leaving the field, keeps a program the user has chosen meanwhile.
    if (extension.compare(m_shownExtension, Qt::CaseInsensitive) == 0)
        return;
    // Remembered before the early returns, so that clearing the field and typing the same
    // extension again looks it up anew.
    m_shownExtension = extension;
    if (extension.isEmpty() || !m_s.listedProgram)
        return;
    // No value means that nothing is listed for the extension, and the present choice stays. An
    // empty program is a value and matches row 0, the choice of no program.
    const std::optional<QString> program = m_s.listedProgram(extension);
    if (!program)
        return;
    for (size_t row = 0; row < m_s.programs.size(); ++row)
        if (m_s.programs[row].path == *program) {
            // setCurrentRow sends no signal when the row is already current, though the name may
            // have been typed over. The signal is therefore blocked and the handler called
            // directly, so the fields are filled exactly once.
            const QSignalBlocker quiet(m_list);
            m_list->setCurrentRow(int(row));
            ApliList_Click(int(row));
            return;
        }
    // A program the desktop does not list stays the extension's program
    // unless the user chooses another.
    const QSignalBlocker quiet(m_list);
    // With no current row, a later click on any row is a change and reaches ApliList_Click.
    m_list->setCurrentRow(-1);
    m_name->setText(*program);
    m_chosen->setText(*program);
}

void Run_ApliRelSetForm::ExtText_LostFocus()
{
    const QString text = m_extension->text().trimmed();
    // Setting the text runs ExtText_Change again, but "txt" and ".txt" are the same stored
    // extension, so no second lookup follows.
    if (!text.isEmpty() && !text.startsWith(u'.'))
        m_extension->setText(u'.' + text);
}

void Run_ApliRelSetForm::RefaCmd_Click()
{
    QString path;
    // A cancelled file dialog leaves the name and the command as they were.
    if (!m_s.program.selectProgramFile(path))
        return;
    m_name->setText(path);
    // setText does not send textEdited, so the command has to be set beside the visible name.
    m_chosen->setText(path);
}

} // namespace sora
