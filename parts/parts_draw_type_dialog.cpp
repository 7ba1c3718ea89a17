/*
 * Lets the user choose how one part is drawn and writes the choice to the engine only after OK.
 * Execute runs fill, the modal loop and apply in that order, and m_confirmed, set by accept,
 * decides whether apply runs. One signed code holds the whole choice: a positive value is a colour
 * index, zero and the negatives are fixed ways of drawing. Both accept and apply get that code
 * from chosenCode, so what OK checks is what is written.
 */
#include "parts/parts_draw_type_dialog.h"

#include "core/basics/message_presenter.h"
#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace sora {

namespace {

// The position of a row in the table is also its combo box index, so the temporary colour row must
// stay at kTemporaryColourEntry. The code 1 in that row is a placeholder: the search skips it and
// chosenCode reads the number field instead.
struct DrawTypeEntry {
    const char *caption;
    int code; ///< the item data
};

/// The entries of DrawTypeCombo in list order.
constexpr std::array<DrawTypeEntry, 9> kEntries{{
    {"親の階層に従う", 0},
    {"一時的に色を指定", 1},
    {"通常色を使う", -1},
    {"半透明", -2},
    {"グレー", -3},
    {"発光", -4},
    {"反転", -5},
    {"ワイヤフレーム表示", -6},
    {"一時的に非表示にする", -7},
}};

const QString kCaption = QStringLiteral("パーツ描画方法設定");

} // namespace

int drawTypeListIndex(int code)
{
    // Colour indexes are caught before the table search: 7 gives entry 1, while -3 goes on to the
    // loop and gives entry 4.
    if (code > 0)
        return kTemporaryColourEntry;
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (int(i) != kTemporaryColourEntry && kEntries[i].code == code)
            return int(i);
    return -1;
}

PartsDrawTypeDialog::PartsDrawTypeDialog(MessagePresenter &messages) : QDialog(nullptr), m_messages(messages)
{
    setWindowTitle(kCaption);
    setModal(true);
    buildControls();
}

void PartsDrawTypeDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("全体設定："), this));
    m_enable = new QCheckBox(QStringLiteral("パーツごとの描画色設定を有効にする"), this);
    m_enable->setObjectName(QStringLiteral("EnableCheck"));
    layout->addWidget(m_enable);

    layout->addWidget(new QLabel(QStringLiteral("選択中のパーツに関する設定："), this));
    auto *grid = new QGridLayout;
    m_drawType = new QComboBox(this);
    m_drawType->setObjectName(QStringLiteral("DrawTypeCombo"));
    for (const DrawTypeEntry &e : kEntries)
        m_drawType->addItem(QString::fromUtf8(e.caption), e.code);
    auto *typeLabel = new QLabel(QStringLiteral("色の描画方法："), this);
    typeLabel->setBuddy(m_drawType);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(m_drawType, 0, 1);
    // The starting text is below 1, so choosing the temporary colour without typing a number is
    // refused by chosenCode.
    m_colourIndex = new QLineEdit(QStringLiteral("-1"), this);
    m_colourIndex->setObjectName(QStringLiteral("ColorIndexText"));
    auto *colourLabel = new QLabel(QStringLiteral("一時的に色を設定する時の色インデックス："), this);
    colourLabel->setBuddy(m_colourIndex);
    grid->addWidget(colourLabel, 1, 0);
    grid->addWidget(m_colourIndex, 1, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &PartsDrawTypeDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PartsDrawTypeDialog::reject);
    connect(m_drawType, &QComboBox::currentIndexChanged, this, &PartsDrawTypeDialog::entryChosen);
    // The entries were added before the signal was connected, so the first enabled state of the
    // colour field has to be set by hand.
    entryChosen();
}

void PartsDrawTypeDialog::entryChosen()
{
    // The colour index matters only to the temporary colour.
    m_colourIndex->setEnabled(m_drawType->currentIndex() == kTemporaryColourEntry);
}

short PartsDrawTypeDialog::Execute(int &part)
{
    // Cleared on each use, because a value left from an earlier OK would make a later Cancel apply
    // its settings.
    m_confirmed = false;
    fill(part);
    exec();
    if (m_confirmed)
        apply();
    return m_confirmed ? -1 : 0;
}

void PartsDrawTypeDialog::fill(int part)
{
    // Kept because apply takes no argument and writes to this part.
    m_part = part;
    m_enable->setChecked(Qvi_GetPartsDrawTypeEnabled() != 0);
    int code = 0;
    // Failure is read from the return value, not from the code, since negative codes are valid
    // settings.
    if (Qvi_GetPartsDrawType(part, code) < 0) {
        m_drawType->setCurrentIndex(0);
        return;
    }
    const int entry = drawTypeListIndex(code);
    if (entry < 0)
        return; // a code the list does not know leaves the entry as it was
    m_drawType->setCurrentIndex(entry);
    if (entry == kTemporaryColourEntry)
        m_colourIndex->setText(QString::number(code));
}

std::optional<int> PartsDrawTypeDialog::chosenCode() const
{
    // The number field is ignored for the other entries, so leftover text in it cannot block OK.
    if (m_drawType->currentIndex() != kTemporaryColourEntry)
        return m_drawType->currentData().toInt();
    bool number = false;
    // Blanks around the number are accepted; letters, an empty field or a value too large for int
    // leave `number` false.
    const int colour = m_colourIndex->text().trimmed().toInt(&number);
    qv::ColourRecord record;
    QString name;
    // 0 and the negative codes mean other ways of drawing, never a colour.
    if (!number || colour < 1 || Qvi_GetColor(colour, record, name) != 0)
        return std::nullopt;
    return colour;
}

void PartsDrawTypeDialog::apply() const
{
    Qvi_SetPartsDrawTypeEnabled(m_enable->isChecked() ? 1 : 0);
    // The switch above is written in any case; without a usable code the part's own setting stays
    // untouched.
    if (const std::optional<int> code = chosenCode())
        Qvi_SetPartsDrawType(m_part, *code, 0);
}

void PartsDrawTypeDialog::accept()
{
    // Returning before QDialog::accept keeps the modal loop running, so the user can correct the
    // number.
    if (!chosenCode()) {
        m_messages.show(kCaption, QStringLiteral("色インデックスには 1 以上の、存在する色の番号を入力してください。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        m_colourIndex->setFocus();
        m_colourIndex->selectAll();
        return;
    }
    // Set before the base call ends the modal loop, since Execute tests it as soon as exec
    // returns.
    m_confirmed = true;
    QDialog::accept();
}

} // namespace sora
