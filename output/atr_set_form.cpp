/*
 * Shows and edits the attribute text and tally switch of one part's group through the Qvi_ engine
 * calls. load() has to run first: it finds the group and attribute and keeps the text and switch
 * as read, which the boxes are filled from and 元に戻す returns to. OK composes the boxes into one
 * text and stores it, making a missing group or attribute on the way. The document is marked
 * modified only after the engine has accepted a store or a deletion.
 */
#include "output/atr_set_form.h"

#include "core/basics/message_presenter.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "core/start/program_requests.h"
#include "parts/maker_data.h"
#include "qvi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

QString Atr_SetForm::createFailedText() { return QStringLiteral("属性を作成できませんでした。"); }
QString Atr_SetForm::storeFailedText() { return QStringLiteral("属性を設定できませんでした。"); }
QString Atr_SetForm::deleteFailedText() { return QStringLiteral("属性を削除できませんでした。"); }

Atr_SetForm::Atr_SetForm(Services services, QWidget *owner) : QDialog(owner), m_s(std::move(services))
{
    setObjectName(QStringLiteral("Atr_SetForm"));
    setWindowTitle(QStringLiteral("パーツ属性設定"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Both arrays follow the field order of AttributeText, as m_boxes does, so one index serves
    // name, label, width and text.
    const char *names[] = {"AtrNameText", "AtrNoText", "AtrMnyText", "AtrBikouText"};
    const char *labels[] = {"名称", "型番", "金額", "備考"};
    for (int i = 0; i < AttributeText::kFieldCount; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), this);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(names[i]));
        // The box takes no more characters than its field is wide, so the composed text keeps its
        // fixed layout.
        box->setMaxLength(AttributeText::kWidths[std::size_t(i)]);
        box->setMinimumWidth(i == AttributeText::Price ? 120 : 320);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1, Qt::AlignLeft);
        m_boxes[std::size_t(i)] = box;
    }
    layout->addLayout(grid);
    m_tally = new QCheckBox(QStringLiteral("集計対象"), this);
    m_tally->setObjectName(QStringLiteral("AtrSw"));
    layout->addWidget(m_tally);
    auto *buttons = new QHBoxLayout;
    m_ok = addNamedButton(this, buttons, "OKCmd", QStringLiteral("ＯＫ"));
    m_cancel = addNamedButton(this, buttons, "CancelCmd", QStringLiteral("ｷｬﾝｾﾙ"));
    m_restore = addNamedButton(this, buttons, "RestoreCmd", QStringLiteral("元に戻す"));
    m_delete = addNamedButton(this, buttons, "DeleteCmd", QStringLiteral("削除"));
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(m_restore, &QPushButton::clicked, this, [this] { RestoreCmd_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteCmd_Click(); });
}

void Atr_SetForm::Qvb_GetAttrInf(int part)
{
    // Without a group there is nothing to look an attribute up in, so both indexes become -1.
    m_group = Qvi_GetPartsModelIndex(part);
    m_attribute = m_group == -1 ? -1 : Qvi_GetAttributeIndex(m_group);
    m_tallySwitch = 0;
}

void Atr_SetForm::load(int part)
{
    m_part = part;
    m_text.clear();
    m_readResult = -1;
    Qvb_GetAttrInf(part);
    if (m_attribute == -2)
        return;
    if (m_attribute != -1) {
        // When an empty text resets m_readResult to -1, m_attribute keeps its index. OK then
        // stores on the existing record instead of creating another one.
        m_readResult = Qvi_GetAttribute(m_attribute, m_text, m_tallySwitch);
        // A record whose attribute was deleted (it keeps a maker text or
        // linked files) has no attribute to show or delete.
        if (m_readResult != -1 && m_text.isEmpty())
            m_readResult = -1;
    }
    m_tally->setChecked(m_tallySwitch != 0);
    if (m_readResult == -1)
        m_delete->setEnabled(false);
    else
        ShowAttrText();
}

void Atr_SetForm::ShowAttrText()
{
    const AttributeText::Fields fields = AttributeText::split(m_text);
    for (int i = 0; i < AttributeText::kFieldCount; ++i)
        m_boxes[std::size_t(i)]->setText(fields[std::size_t(i)]);
}

QString Atr_SetForm::MakeAttrText() const
{
    AttributeText::Fields fields;
    for (int i = 0; i < AttributeText::kFieldCount; ++i)
        fields[std::size_t(i)] = m_boxes[std::size_t(i)]->text();
    return AttributeText::compose(fields);
}

void Atr_SetForm::refuse(const QString &text)
{
    m_s.messages.show(m_s.applicationTitle, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void Atr_SetForm::OKCmd_Click()
{
    const QString text = MakeAttrText();
    const int tally = m_tally->isChecked() ? 1 : 0;
    if (m_group == -1) {
        const int group = Qvi_CreateModel();
        // The new group is attached to the part before m_group takes it. If a later step fails and
        // OK is pressed again, the group is already known and no second one is made.
        if (group < 0 || Qvi_AddModel(m_part, group) != 0) {
            if (group >= 0)
                Qvi_DeleteModel(group); // a group no part takes would be left over
            refuse(createFailedText());
            return;
        }
        m_group = group;
    }
    if (m_attribute == -1) {
        m_attribute = Qvi_CreateAttribute();
        if (m_attribute == -1) {
            refuse(createFailedText());
            return;
        }
    }
    // The attribute is linked to the group first and filled second; either refusal leaves the
    // dialog open with the user's text still in the boxes.
    if (Qvi_AddAttribute(m_group, m_attribute) != 0 || Qvi_SetAttribute(m_attribute, text, tally) != 0) {
        refuse(storeFailedText());
        return;
    }
    accept();
    m_s.program.markDocumentModified();
}

void Atr_SetForm::CancelCmd_Click() { reject(); }

// Works from the values kept by load() without asking the engine again. When no attribute was
// read, the boxes go blank and the switch returns to its kept value.
void Atr_SetForm::RestoreCmd_Click()
{
    if (m_readResult == -1) {
        for (QLineEdit *box : m_boxes)
            box->clear();
    } else {
        ShowAttrText();
    }
    m_tally->setChecked(m_tallySwitch != 0);
}

void Atr_SetForm::DeleteCmd_Click()
{
    // A refusal returns before accept(), so the dialog stays open and the document is not marked
    // modified.
    if (Qvi_DelAttributeInf(m_attribute) != 0) {
        refuse(deleteFailedText());
        return;
    }
    accept();
    m_s.program.markDocumentModified();
}

} // namespace sora
