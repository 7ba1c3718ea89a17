/*
 * Lays out the sensor definition dialog from top to bottom: the list with its buttons, the name,
 * the position and size, the event beside the target part, and the command row. The dialog owns
 * the widgets through their parents, and the members are plain pointers for the code that fills
 * and connects them. The two sets of radio buttons get numeric ids from their groups, but none is
 * checked here, so a starting choice has to come from outside.
 */
#include "actions/sensor_define_controls.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// The text must be UTF-8 bytes, so the source has to be compiled with UTF-8 literals or the
// Japanese captions come out garbled.
QPushButton *button(const char *text, QWidget *parent)
{
    return new QPushButton(QString::fromUtf8(text), parent);
}

} // namespace

// The top layout installs itself on the dialog, which can hold just one, so the dialog must arrive
// without a layout.
SensorDefineControls::SensorDefineControls(QDialog &dialog)
{
    auto *top = new QVBoxLayout(&dialog);

    // The list and its commands.
    auto *listRow = new QHBoxLayout;
    SensorList = new QListWidget(&dialog);
    SensorList->setObjectName(QStringLiteral("SensorList"));
    listRow->addWidget(SensorList, 1);
    auto *listButtons = new QVBoxLayout;
    SwapCommand[0] = button("上へ", &dialog);
    SwapCommand[1] = button("下へ", &dialog);
    AddCommand = button("追加", &dialog);
    DelCommand = button("削除", &dialog);
    for (QPushButton *b : {SwapCommand[0], SwapCommand[1], AddCommand, DelCommand})
        listButtons->addWidget(b);
    listButtons->addStretch(1);
    listRow->addLayout(listButtons);
    top->addLayout(listRow);

    // The name.
    Frame1 = new QGroupBox(QStringLiteral("センサー定義"), &dialog);
    auto *nameRow = new QHBoxLayout(Frame1);
    SensorNameText = new QLineEdit(Frame1);
    nameRow->addWidget(SensorNameText);
    top->addWidget(Frame1);

    // Position and size.
    Frame4 = new QGroupBox(QStringLiteral("センサー位置"), &dialog);
    auto *boxes = new QGridLayout(Frame4);
    static const char *const captions[6] = {"X", "Y", "Z", "幅", "奥行", "高さ"};
    // One loop fills two rows of three: 0 to 2 go to PosText and 3 to 5 to SizeText. For i = 4 the
    // caption is 奥行, the box becomes SizeText[1], and the pair lands in row 1, columns 2 and 3.
    for (int i = 0; i < 6; ++i) {
        Label1[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), Frame4);
        auto *box = new QLineEdit(Frame4);
        if (i < 3)
            PosText[size_t(i)] = box;
        else
            SizeText[size_t(i - 3)] = box;
        boxes->addWidget(Label1[size_t(i)], i / 3, (i % 3) * 2);
        boxes->addWidget(box, i / 3, (i % 3) * 2 + 1);
    }
    top->addWidget(Frame4);

    // Event and target.
    auto *lower = new QHBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("動作"), &dialog);
    auto *events = new QVBoxLayout(Frame2);
    auto *eventGroup = new QButtonGroup(Frame2);
    static const char *const eventCaptions[4] = {"無効", "動作", "表示", "非表示"};
    for (int i = 0; i < 4; ++i) {
        EventOption[size_t(i)] = new QRadioButton(QString::fromUtf8(eventCaptions[i]), Frame2);
        // The id equals the array index, so the group's checkedId() gives 0 to 3 in caption order,
        // or -1 while nothing is checked. Reordering the captions changes what each id means.
        eventGroup->addButton(EventOption[size_t(i)], i);
        events->addWidget(EventOption[size_t(i)]);
    }
    lower->addWidget(Frame2);

    Frame3 = new QGroupBox(QStringLiteral("対象となるパーツ"), &dialog);
    auto *target = new QGridLayout(Frame3);
    // A group of its own keeps the target choice independent of the event choice.
    auto *targetGroup = new QButtonGroup(Frame3);
    PartsOption[0] = new QRadioButton(QStringLiteral("現在表示中パーツ"), Frame3);
    PartsOption[1] = new QRadioButton(QStringLiteral("指定パーツ"), Frame3);
    targetGroup->addButton(PartsOption[0], 0);
    targetGroup->addButton(PartsOption[1], 1);
    PartsIndexText = new QLineEdit(Frame3);
    PartsNameText = new QLineEdit(Frame3);
    // The name cannot be typed, only set by the program; the index box beside it stays editable.
    PartsNameText->setReadOnly(true);
    PartsCommand = button("...", Frame3);
    // Both options span the three columns used by the index, name and "..." button below, so their
    // long captions do not widen the index column alone.
    target->addWidget(PartsOption[0], 0, 0, 1, 3);
    target->addWidget(PartsOption[1], 1, 0, 1, 3);
    target->addWidget(PartsIndexText, 2, 0);
    target->addWidget(PartsNameText, 2, 1);
    target->addWidget(PartsCommand, 2, 2);
    lower->addWidget(Frame3, 1);
    top->addLayout(lower);

    auto *commands = new QHBoxLayout;
    PreviewCommand = button("ﾌﾟﾚﾋﾞｭｰ", &dialog);
    OKCommand = button("ＯＫ", &dialog);
    CancelCommand = button("ｷｬﾝｾﾙ", &dialog);
    commands->addWidget(PreviewCommand);
    // The stretch holds the preview button at the left and pushes the two closing buttons to the
    // right.
    commands->addStretch(1);
    commands->addWidget(OKCommand);
    commands->addWidget(CancelCommand);
    top->addLayout(commands);
    // Push buttons inside a QDialog are auto default from the start, so Enter in a text field
    // could press one of them. The list names all eight buttons made above; a new one has to be
    // added here to behave alike.
    for (QPushButton *b : {PreviewCommand, OKCommand, CancelCommand, AddCommand, DelCommand, SwapCommand[0],
                           SwapCommand[1], PartsCommand})
        b->setAutoDefault(false);
}

} // namespace sora
