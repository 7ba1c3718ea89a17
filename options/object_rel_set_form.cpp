/*
 * Edits the list of files linked to one part. load finds the part's group and attribute record and
 * must run first, because store works with the indexes and the entry count it leaves behind. The
 * add and delete buttons change only the list widget; OK writes the whole list back and marks the
 * document modified when the lines differ from those loaded. In m_attribute, -1 stands for a group
 * without a record yet and -2 for a group that cannot be used.
 */
#include "options/object_rel_set_form.h"

#include "core/basics/message_presenter.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "core/start/program_requests.h"
#include "options/linked_file_runner.h"
#include "qvi.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

/// The attribute index of a group that does not exist, as callers name it.
constexpr int kInvalidModel = -2;

} // namespace

QString Run_ObjectRelSetForm::invalidModelText() { return QStringLiteral("モデルインデックスが不正です。"); }

Run_ObjectRelSetForm::Run_ObjectRelSetForm(Services services, QWidget *owner)
    : QDialog(owner), m_s(std::move(services))
{
    setObjectName(QStringLiteral("Run_ObjectRelSetForm"));
    setWindowTitle(QStringLiteral("リンクファイルの設定"));
    setModal(true);
    auto *layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FileList"));
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumWidth(360);
    layout->addWidget(m_list, 1);
    auto *column = new QVBoxLayout;
    m_add = addNamedButton(this, column, "ADDCmd", QStringLiteral("追加(&A)"));
    m_delete = addNamedButton(this, column, "DELCmd", QStringLiteral("削除(&D)"));
    m_run = addNamedButton(this, column, "RunCmd", QStringLiteral("確認"));
    column->addStretch();
    m_ok = addNamedButton(this, column, "OKCmd", QStringLiteral("OK"));
    m_cancel = addNamedButton(this, column, "CancelCmd", QStringLiteral("キャンセル"));
    m_ok->setDefault(true);
    layout->addLayout(column);

    connect(m_add, &QPushButton::clicked, this, [this] { ADDCmd_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DELCmd_Click(); });
    connect(m_run, &QPushButton::clicked, this, [this] { RunCmd_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { RunCmd_Click(); });
}

void Run_ObjectRelSetForm::load(int part)
{
    // The state of an earlier load is dropped first, so that the dialog can be loaded again for
    // another part.
    m_list->clear();
    m_count = 0;
    m_invalid = false;
    m_model = Qvi_GetPartsModelIndex(part);
    if (m_model < 0) {
        // A negative index means the part has no group. If making or attaching one fails, m_model
        // stays negative and the load ends in the message below.
        m_model = Qvi_CreateModel();
        // A group no part takes would be left over in the scene.
        if (m_model >= 0 && Qvi_AddModel(part, m_model) != 0) {
            Qvi_DeleteModel(m_model);
            m_model = -1;
        }
    }
    // A missing group is given the same value as one the engine rejects, so both take one path. A
    // result of -1 passes: the list is then empty and store makes the record when it is needed.
    m_attribute = m_model >= 0 ? Qvi_GetAttributeIndex(m_model) : kInvalidModel;
    if (m_attribute == kInvalidModel) {
        // From here on OK only closes the dialog: neither store nor the comparison with m_loaded
        // is reached.
        m_invalid = true;
        m_s.messages.show(m_s.applicationTitle, invalidModelText(), MessagePresenter::Icon::None,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    // A negative count is taken as no entries, which keeps m_count at zero or above for the tests
    // in store.
    if (m_attribute != -1)
        m_count = std::max(Qvi_GetObjectNum(m_attribute), 0);
    if (m_count != 0)
        Mdl_ObjectFrmSet();
    // Taken from the list after trimming, so that blanks trimmed from an entry do not count as a
    // change by the user.
    m_loaded = lines();
}

void Run_ObjectRelSetForm::Mdl_ObjectFrmSet()
{
    for (int i = 0; i < m_count; ++i) {
        QString text;
        Qvi_GetObject(m_attribute, i, text);
        m_list->addItem(text.trimmed());
    }
}

QStringList Run_ObjectRelSetForm::lines() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void Run_ObjectRelSetForm::ADDCmd_Click()
{
    QString path;
    if (!m_s.selectAnyFile || !m_s.selectAnyFile(path))
        return;
    // Duplicates are compared trimmed but with regard to case: "/a/B.txt" and "/a/b.txt" are two
    // entries. The line added keeps the path as it was chosen.
    const QString chosen = path.trimmed();
    for (const QString &line : lines())
        if (line.trimmed() == chosen)
            return;
    m_list->addItem(path);
}

void Run_ObjectRelSetForm::DELCmd_Click()
{
    const int row = m_list->currentRow();
    // A row can be current without being selected, so both are checked. takeItem gives up the
    // item, which must then be deleted here.
    if (row >= 0 && m_list->currentItem() && m_list->currentItem()->isSelected())
        delete m_list->takeItem(row);
}

void Run_ObjectRelSetForm::RunCmd_Click()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (item && item->isSelected())
        m_s.runner.RunLinkedFile(item->text().trimmed(), this);
}

bool Run_ObjectRelSetForm::store()
{
    const QStringList now = lines();
    // An emptied list needs no record, so none is made for it. A count above zero comes only from
    // an existing record, so m_attribute is valid for the removal.
    if (now.isEmpty()) {
        if (m_count > 0)
            Qvi_DelObejectInf(m_attribute);
        return true;
    }
    // The record is made and attached before the part's entries go, so that a
    // record the engine cannot make leaves them as they were.
    if (m_attribute == -1) {
        m_attribute = Qvi_CreateAttribute();
        if (m_attribute == -1)
            return false;
    }
    // A record that was made but could not be attached stays in m_attribute, so the next OK tries
    // to attach that one instead of making another.
    if (Qvi_AddAttribute(m_model, m_attribute) != 0)
        return false;
    // The old entries go before the new ones are written from index 0; otherwise, going from three
    // files to two, the third would be left over.
    if (m_count > 0)
        Qvi_DelObejectInf(m_attribute);
    for (int i = 0; i < now.size(); ++i)
        Qvi_SetObject(m_attribute, i, now[i]);
    return true;
}

void Run_ObjectRelSetForm::OKCmd_Click()
{
    if (!m_invalid) {
        // Storing comes before the modified mark, so a failure leaves the document unmarked and
        // the list open for another try. The comparison that follows takes order into account as
        // well as content.
        if (!store())
            return;
        // The entries are kept with the document.
        if (lines() != m_loaded)
            m_s.program.markDocumentModified();
    }
    accept();
}

void Run_ObjectRelSetForm::CancelCmd_Click() { reject(); }

} // namespace sora
