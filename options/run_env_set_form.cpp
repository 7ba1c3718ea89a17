/*
 * Edits the programs kept by file extension in a working table and writes the result back to the
 * settings. The constructor merges the stored table with the desktop's associations into m_table,
 * choose() puts the program dialog's answer into it, and showRows() rebuilds the list from it.
 * List row i stands for m_table[i], so showRows() has to follow each change of the table. Added
 * and changed rows carry a flag that done() looks for; a deletion is written immediately.
 */
#include "options/run_env_set_form.h"

#include "core/dialogs/ok_cancel_buttons.h"
#include "options/desktop_applications.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

constexpr int kNarrowestExtension = 4;

} // namespace

QString Run_EnvSetForm::rowText(const Association &row, int width)
{
    // Pads without cutting: ".c" at width 5 becomes ".c" and three blanks, and with the ten blanks
    // the program starts after 15 characters.
    return row.extension.leftJustified(std::max(width, kNarrowestExtension)) + QString(10, u' ') + row.program;
}

Run_EnvSetForm::Run_EnvSetForm(Services services, QWidget *owner) : QDialog(owner), m_s(std::move(services))
{
    setObjectName(QStringLiteral("Run_EnvSetForm"));
    setWindowTitle(QStringLiteral("ファイルの関連付け"));
    setModal(true);
    auto *layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("EnvList"));
    // The columns are lined up with blanks, which works only in a fixed-width font.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumSize(460, 240);
    layout->addWidget(m_list, 1);
    auto *column = new QVBoxLayout;
    m_add = addNamedButton(this, column, "ADDCmd", QStringLiteral("追加(&A)"));
    m_change = addNamedButton(this, column, "REPCmd", QStringLiteral("変更(&M)"));
    m_delete = addNamedButton(this, column, "DELCmd", QStringLiteral("削除(&D)"));
    column->addStretch();
    m_ok = addNamedButton(this, column, "OKCmd", QStringLiteral("終了"));
    m_ok->setDefault(true);
    layout->addLayout(column);

    connect(m_add, &QPushButton::clicked, this, [this] { ADDCmd_Click(); });
    connect(m_change, &QPushButton::clicked, this, [this] { REPCmd_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DELCmd_Click(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { REPCmd_Click(); });

    // Loaded rows start unflagged, so done() passes over them.
    for (const Association &row : mergeAssociations(readRunObjectTable(), systemAssociations(m_s.applications)))
        m_table.push_back({row, false});
    for (const DesktopEntry &entry : m_s.applications.entries())
        // The whole command, as the table keeps it and the linked file runs it.
        // A program that needs a terminal would run unseen.
        if (!entry.noDisplay && !entry.terminal && !entry.name.isEmpty() && !entry.command.isEmpty())
            m_programs.push_back({entry.name, entry.command});
    showRows();
}

std::vector<bool> Run_EnvSetForm::changed() const
{
    std::vector<bool> out;
    for (const Row &row : m_table)
        out.push_back(row.changed);
    return out;
}

void Run_EnvSetForm::showRows()
{
    // Clearing the list loses the current row, so its index is kept first and set again at the
    // end. After a deletion that index is the row that followed; if the last row went, none is
    // set.
    const int current = m_list->currentRow();
    m_rows.clear();
    int width = kNarrowestExtension;
    for (const Row &row : m_table) {
        m_rows.push_back(row.association);
        width = std::max(width, int(row.association.extension.size()));
    }
    m_list->clear();
    for (const Association &row : m_rows)
        m_list->addItem(rowText(row, width));
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current);
}

// A row can be current without being selected; that counts as no selection and gives -1.
int Run_EnvSetForm::selectedRow() const
{
    const int row = m_list->currentRow();
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? row : -1;
}

void Run_EnvSetForm::ADDCmd_Click() { choose(QString()); }

void Run_EnvSetForm::REPCmd_Click()
{
    const int row = selectedRow();
    choose(row < 0 ? QString() : m_table[size_t(row)].association.extension);
}

void Run_EnvSetForm::DELCmd_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // An empty program is stored instead of removing the value, which keeps the extension hidden
    // from the merged list.
    writeRunObject(m_table[size_t(row)].association.extension, QString());
    m_table.erase(m_table.begin() + row);
    showRows();
}

void Run_EnvSetForm::choose(const QString &extension)
{
    Run_ApliRelSetForm::Services services{m_s.program, m_s.messages, m_programs, {}};
    services.listedProgram = [this](const QString &typed) -> std::optional<QString> {
        for (const Row &row : m_table)
            if (row.association.extension.compare(typed, Qt::CaseInsensitive) == 0)
                return row.association.program;
        return std::nullopt;
    };
    Run_ApliRelSetForm form(std::move(services), this);
    // Set once the lookup above is in place, because the dialog asks it for the program when the
    // extension changes.
    form.ExtText()->setText(extension);
    if (form.exec() != QDialog::Accepted || form.extension().isEmpty())
        return;
    const Association chosen{form.extension(), form.program()};
    // Matched on the extension that came back, not the one passed in: opening ".txt" and answering
    // ".log" leaves the ".txt" row alone.
    const auto same = std::find_if(m_table.begin(), m_table.end(), [&](const Row &row) {
        return row.association.extension.compare(chosen.extension, Qt::CaseInsensitive) == 0;
    });
    if (same != m_table.end())
        *same = {chosen, true};
    else
        m_table.push_back({chosen, true});
    showRows();
}

// QDialog's accept and reject both end here, so closing by any of them stores the flagged rows;
// m_stored keeps a second call from writing again.
void Run_EnvSetForm::done(int result)
{
    if (!m_stored) {
        m_stored = true;
        for (const Row &row : m_table)
            if (row.changed)
                writeRunObject(row.association.extension, row.association.program);
    }
    QDialog::done(result);
}

} // namespace sora
