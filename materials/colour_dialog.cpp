/*
 * Edits one colour record, either a colour of the scene or one kept in a colour file. m_current is
 * the working record: boxes and sliders write into it, Col_UpdateSample and Col_DrawSample show
 * it, and writeEntry hands it to the engine. m_saved is the state Restore and Cancel return to,
 * and m_previewApplied tells whether the engine has to be put back as well. Each way of opening
 * runs load, then setMode, then the protocol's open. List entry, combo item and m_list's current
 * entry share one numbering; the engine's colour index is a different one.
 */
#include "colour_dialog.h"

#include "core/start/program_requests.h"

#include "colour_files.h"
#include "colour_holders.h"
#include "colour_list.h"
#include "colour_new_form.h"
#include "colour_sample_view.h"

#include "core/basics/message_presenter.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "library/common_dialog.h"

#include "qvi.h"

#include "core/basics/path_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kSceneColourHeightTwips = 3850;
constexpr int kColourFileHeightTwips = 4650;
constexpr int kSampleSide = 64; // inner side of the sample picture, pixels

/// One value row: its label, text box and slider indexes and upper bound.
struct ValueRow {
    const char16_t *label;
    int text;
    int slider;
    int maximum;
};

// The rows appear in this order, but their indexes are not consecutive: no row uses index 7, and
// opacity has text box 10 but slider 9.
constexpr ValueRow kRows[] = {
    {u"赤", 0, 0, 255},
    {u"緑", 1, 1, 255},
    {u"青", 2, 2, 255},
    {u"環境光　　：", 3, 3, 100},
    {u"反射の強さ：", 4, 4, 100},
    {u"ハイライト：", 5, 5, 100},
    {u"発　光　　：", 6, 6, 100},
    {u"不透明度  ：", 10, 9, 100},
    {u"反射率   ：", 8, 8, 100},
};

// Opacity is the one row whose box and slider numbers differ; every other index maps to itself.
// boxOfSlider is the inverse, and both must agree with kRows.
int sliderOfBox(int box) { return box == 10 ? 9 : box; }
int boxOfSlider(int slider) { return slider == 9 ? 10 : slider; }
// Has to match the maximum in kRows: boxes 0 to 2 are colour parts, the others percentages.
int boxMaximum(int box) { return box <= 2 ? 255 : 100; }

// Rounds to the nearest number instead of cutting off: 0.29 * 100 comes out just below 29 as a
// double and would otherwise show as 28.
int whole(double value) { return int(std::lround(value)); }

} // namespace

// The working record comes from the list's Col_CurrentColor; openFilePalette counts on a file's
// record being there already.
Col_MainForm::Col_MainForm(ColourDialogServices services, ProgramRequests &program, ColourList &list, CommonDialog &colours,
                           MessagePresenter &messages, QWidget *parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_program(program)
    , m_list(list)
    , m_colours(colours)
    , m_messages(messages)
    , m_current(list.Col_CurrentColor)
{
    setWindowTitle(QStringLiteral("色設定"));
    buildControls();
}

Col_MainForm::~Col_MainForm()
{
    // Drawing is switched off before the engine ends the sample, so Col_DrawSample cannot ask for
    // a sample that is gone.
    m_sampleReady = false;
    Qvi_TermColorSample(m_sample);
}

// Runs once, from the constructor. It makes the controls of all modes, and setMode later shows,
// hides or enables them.
void Col_MainForm::buildControls()
{
    auto *outer = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("色名："), this));
    m_colorName = new QComboBox(this);
    m_colorNameText = new QLineEdit(this);
    nameRow->addWidget(m_colorName, 1);
    nameRow->addWidget(m_colorNameText, 1);
    outer->addLayout(nameRow);
    m_colorName->setEditable(true);
    // Without this, Enter would add the typed text as a new item and put the combo out of step
    // with the list, which is addressed by the same number.
    m_colorName->setInsertPolicy(QComboBox::NoInsert);
    connect(m_colorName, &QComboBox::activated, this, [this](int entry) { ColorName_Click(entry); });
    // textEdited comes from typing and not from setText, so the flag marks a name the user really
    // changed, which ColorName_LostFocus relies on.
    connect(m_colorName->lineEdit(), &QLineEdit::textEdited, this, [this] { m_nameTyped = true; });
    connect(m_colorName->lineEdit(), &QLineEdit::editingFinished, this, [this] { ColorName_LostFocus(); });
    connect(m_colorNameText, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });

    auto *body = new QHBoxLayout;
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("色："), this), 0, 0, 1, 4);
    int line = 1;
    for (const ValueRow &row : kRows) {
        auto *label = new QLabel(QString::fromUtf16(row.label), this);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, row.maximum);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(row.maximum == 255 ? 32 : 10);
        auto *text = new QLineEdit(QString::number(row.maximum), this);
        text->setMaximumWidth(48);
        text->setAlignment(Qt::AlignRight);
        grid->addWidget(label, line, 0);
        grid->addWidget(slider, line, 1);
        grid->addWidget(text, line, 2);
        if (row.maximum == 100)
            grid->addWidget(new QLabel(QStringLiteral("%"), this), line, 3);
        // Stored under the row's own indexes and not the grid line, because the value methods
        // address boxes and sliders by those numbers.
        m_sliders[size_t(row.slider)] = slider;
        m_texts[size_t(row.text)] = text;
        if (row.text == 8)
            m_reflectivityLabel = label;
        // The init capture copies the index, so each control still reports its own row after the
        // loop has ended.
        connect(slider, &QSlider::valueChanged, this, [this, s = row.slider] { ValueSlider_Change(s); });
        connect(text, &QLineEdit::editingFinished, this, [this, b = row.text] { ValueText_LostFocus(b); });
        ++line;
    }
    body->addLayout(grid, 1);

    auto *side = new QVBoxLayout;
    m_sample = new ColourSampleView(this);
    m_sample->setFixedSize(kSampleSide + 4, kSampleSide + 4);
    side->addWidget(m_sample, 0, Qt::AlignHCenter);
    m_checker = new QCheckBox(QStringLiteral("ﾁｪｯｶｰ"), this);
    side->addWidget(m_checker);
    // clicked comes from the user only; the setChecked in load does not send the checker mode back
    // to the engine.
    connect(m_checker, &QCheckBox::clicked, this, [this](bool on) {
        Qvi_SetCheckerMode(on ? 1 : 0);
        Col_DrawSample();
    });
    m_refCmd = new QPushButton(QStringLiteral("ﾊﾟﾚｯﾄ(&C)..."), this);
    connect(m_refCmd, &QPushButton::clicked, this, [this] { RefCmd_Click(); });
    side->addWidget(m_refCmd);
    m_updateCmd = new QPushButton(QStringLiteral("更新(&M)"), this);
    connect(m_updateCmd, &QPushButton::clicked, this, [this] { UpdateCmd_Click(); });
    side->addWidget(m_updateCmd);
    m_newCmd = new QPushButton(QStringLiteral("新規(&A)"), this);
    connect(m_newCmd, &QPushButton::clicked, this, [this] { NewCmd_Click(); });
    side->addWidget(m_newCmd);
    m_deleteCmd = new QPushButton(QStringLiteral("削除(&D)"), this);
    connect(m_deleteCmd, &QPushButton::clicked, this, [this] { DeleteCmd_Click(); });
    side->addWidget(m_deleteCmd);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box could
    // then press one of these.
    for (QPushButton *b : {m_refCmd, m_updateCmd, m_newCmd, m_deleteCmd})
        b->setAutoDefault(false);
    side->addStretch();
    body->addLayout(side);
    outer->addLayout(body);

    // The colour-file rows, shown in the colour-file modes only.
    m_fileRows = new QWidget(this);
    auto *files = new QGridLayout(m_fileRows);
    files->setContentsMargins(0, 0, 0, 0);
    m_saveFileName = new QLineEdit(m_fileRows);
    m_saveFilePath = new QLineEdit(m_fileRows);
    m_pathRefCmd = new QPushButton(QStringLiteral("パス(&R)..."), m_fileRows);
    m_pathRefCmd->setAutoDefault(false);
    files->addWidget(new QLabel(QStringLiteral("色ﾌｧｲﾙ名："), m_fileRows), 0, 0);
    files->addWidget(m_saveFileName, 0, 1);
    files->addWidget(m_pathRefCmd, 0, 2);
    files->addWidget(new QLabel(QStringLiteral("保存パス："), m_fileRows), 1, 0);
    files->addWidget(m_saveFilePath, 1, 1, 1, 2);
    outer->addWidget(m_fileRows);
    for (QLineEdit *box : {m_saveFileName, m_saveFilePath})
        connect(box, &QLineEdit::textEdited, this, [this] { m_protocol.edited(); });
    connect(m_saveFileName, &QLineEdit::editingFinished, this, [this] { SaveFileName_LostFocus(); });
    connect(m_pathRefCmd, &QPushButton::clicked, this, [this] { PathRefCmd_Click(); });

    m_buttons = new EditDialogButtons(m_protocol, this);
    outer->addWidget(m_buttons);
}

QSlider *Col_MainForm::valueSlider(int index) const
{
    return index >= 0 && index < int(m_sliders.size()) ? m_sliders[size_t(index)] : nullptr;
}

QLineEdit *Col_MainForm::valueText(int index) const
{
    return index >= 0 && index < int(m_texts.size()) ? m_texts[size_t(index)] : nullptr;
}

// Translates the list's current entry into the engine's colour index, or gives -1 when no valid
// entry is current. Calls that take a colour index need this value, not the entry number.
int Col_MainForm::currentIndex() const
{
    const int entry = m_list.currentEntry();
    return entry >= 0 && entry < m_list.count() ? m_list.entry(entry).index : -1;
}

// Outside the all-colours mode this is the name as typed in the box, which the list may not have
// yet.
QString Col_MainForm::currentName() const
{
    if (m_mode != Mode::AllColours)
        return m_colorNameText->text();
    const int entry = m_list.currentEntry();
    return entry >= 0 && entry < m_list.count() ? m_list.entry(entry).name : QString();
}

// The all-colours mode counts as a scene colour mode too, which is why finished tests for it
// separately.
bool Col_MainForm::sceneColourMode() const { return !fileMode(); }

bool Col_MainForm::fileMode() const { return m_mode == Mode::NewColourFile || m_mode == Mode::EditColourFile; }

// Takes an engine colour index. Where entryOf finds none and returns a negative number, as for the
// -1 the callers pass, the first entry is loaded. The controls are not fitted to a mode until
// setMode runs.
void Col_MainForm::load(int requested)
{
    m_colourEdited = false;
    // Comes before the entries are looked up, since both the combo and entryOf work from the
    // list's contents.
    m_list.fillWhenStale();
    Qvi_InitColorSample(m_sample, kSampleSide, kSampleSide);
    Qvi_SetColorSampleBack(m_services.sampleBackground ? m_services.sampleBackground() : 0);
    m_checker->setChecked(Qvi_GetCheckerMode() == 1);
    m_previewApplied = false;
    m_nameTyped = false;
    {
        const QSignalBlocker blocker(m_colorName);
        m_colorName->clear();
        // Item i has to be list entry i: ColorName_Click, loadEntry and DeleteCmd_Click use one
        // number for both.
        for (int i = 0; i < m_list.count(); ++i)
            m_colorName->addItem(m_list.entry(i).name);
    }
    const int entry = std::max(m_list.entryOf(requested), 0);
    loadEntry(entry);
    m_colorNameText->setText(entry < m_list.count() ? m_list.entry(entry).name : QString());
    // Col_DrawSample does nothing while this is false, so drawing starts only once a colour has
    // been loaded.
    m_sampleReady = true;
}

// Shows the controls that belong to a mode: the name is a combo when all colours can be browsed
// and a plain box otherwise. It runs after load because the delete button depends on the number of
// entries.
void Col_MainForm::setMode(Mode mode)
{
    m_mode = mode;
    const bool all = mode == Mode::AllColours;
    const bool files = fileMode();
    // In the colour-file modes writeEntry does nothing, so a preview would have nothing to show in
    // the scene.
    m_buttons->previewButton()->setVisible(mode != Mode::NewSceneColour && !files);
    m_updateCmd->setVisible(all);
    m_newCmd->setVisible(all);
    m_deleteCmd->setVisible(all);
    m_colorName->setVisible(all);
    m_colorName->setEnabled(all);
    m_colorNameText->setVisible(!all);
    m_fileRows->setVisible(files);
    // Only edited() turns this on again, and only in the all-colours mode.
    m_updateCmd->setEnabled(false);
    updateDeleteEnabled();
    switch (mode) {
    case Mode::NewSceneColour: setWindowTitle(QStringLiteral("色編集 - 新しい色を追加")); break;
    case Mode::EditSceneColour: setWindowTitle(QStringLiteral("色編集 - 使用中の色を編集")); break;
    case Mode::NewColourFile: setWindowTitle(QStringLiteral("色編集 - パレットに色を追加する")); break;
    case Mode::EditColourFile: setWindowTitle(QStringLiteral("色編集 - 色ファイルを編集")); break;
    default: setWindowTitle(QStringLiteral("色設定")); break;
    }
    const int heightTwips = files ? kColourFileHeightTwips : kSceneColourHeightTwips;
    // The constants are lower bounds, 3850 / 15 = 256 and 4650 / 15 = 310 pixels; a layout that
    // needs more gets it. The hint is taken after the visibility changes because hidden rows do
    // not count in it.
    setFixedHeight(std::max(sizeHint().height(), heightTwips / kTwipsPerPixel));
}

// A negative request opens the dialog for browsing all colours; 0 or more edits that one engine
// colour.
void Col_MainForm::openFromMenu(int requested)
{
    // Set before load, which reads the mode back from the engine into the check box.
    Qvi_SetCheckerMode(1);
    load(requested);
    setMode(requested < 0 ? Mode::AllColours : Mode::OneColour);
    m_saveFileName->clear();
    m_protocol.open();
}

// Takes a list entry, unlike openFromMenu, which takes an engine index. An entry outside the list
// becomes -1 and so starts from the first colour. With openType 0 the chosen entry only supplies
// the starting values and the name is replaced below.
void Col_MainForm::openUsingPalette(int openType, int entry)
{
    Qvi_SetCheckerMode(1);
    const int index = entry >= 0 && entry < m_list.count() ? m_list.entry(entry).index : -1;
    load(index);
    setMode(openType == 0 ? Mode::NewSceneColour : Mode::EditSceneColour);
    if (openType == 0)
        m_colorNameText->setText(QStringLiteral("新規色"));
    m_saveFileName->clear();
    m_protocol.open();
}

void Col_MainForm::openFilePalette(int openType, const QString &folder, const QString &fileName,
                                   const QString &colourName)
{
    Qvi_SetCheckerMode(1);
    // The file's colour (or, for a new file, the first scene colour) is the
    // working record; the load must not replace it with a list entry.
    const qv::ColourRecord fileColour = m_current;
    load(-1);
    if (openType == 1)
        m_current = fileColour;
    setMode(openType == 0 ? Mode::NewColourFile : Mode::EditColourFile);
    const QString dir = WithTrailingSlash(folder);
    m_colorNameText->setText(openType == 0 ? QStringLiteral("新規色") : colourName);
    m_saveFileName->setText(openType == 0 ? QStringLiteral("新規色.qrc") : fileName);
    m_saveFilePath->setText(dir);
    // saveColourFile compares its target with this, so it has to be put together the same way,
    // folder with slash plus file name. For a new file it stays empty.
    m_editedFilePath = openType == 0 ? QString() : dir + fileName;
    m_colorName->setEnabled(false);
    m_protocol.open();
}

// Makes an entry current and reads its record afresh from the engine, so edits still in m_current
// are lost. Callers that could lose edits have to commit or restore them first.
void Col_MainForm::loadEntry(int entry)
{
    // Has to come first, because currentIndex below goes by the list's current entry.
    m_list.setCurrentEntry(entry);
    {
        const QSignalBlocker blocker(m_colorName);
        m_colorName->setCurrentIndex(entry);
    }
    QString name;
    if (const int index = currentIndex(); index >= 0)
        Qvi_GetColor(index, m_current, name);
    // From here on Restore and Cancel go back to this record. Without a valid index nothing was
    // read and m_current is saved as it stands.
    m_saved = m_current;
    Col_ShowColor();
    Col_DrawSample();
}

// Sends a record to the engine under the name the list holds, so a name typed but not yet
// confirmed is not written. It does nothing in the colour-file modes; load has made a scene colour
// current there too, and the file's values would overwrite it.
void Col_MainForm::writeEntry(const qv::ColourRecord &record)
{
    const int index = currentIndex();
    if (index < 0 || fileMode())
        return;
    qv::ColourRecord copy = record;
    QString name = m_list.entry(m_list.currentEntry()).name;
    Qvi_SetColor(index, copy, name);
}

// ---------------------------------------------------------------- the protocol's steps

void Col_MainForm::saveValues()
{
    // The record and the three text fields are kept together; recallSaved puts back the same four.
    m_saved = m_current;
    m_savedName = m_colorNameText->text();
    m_savedFileName = m_saveFileName->text();
    m_savedFolder = m_saveFilePath->text();
}

void Col_MainForm::showValues()
{
    Col_ShowColor();
    Col_DrawSample();
}

void Col_MainForm::readControls()
{
    // Boxes 7 and 9 are left out because no row creates them. A number typed in a box whose
    // editing has not finished yet is taken over here, so it is not missing from what gets
    // applied.
    for (int box : {0, 1, 2, 3, 4, 5, 6, 8, 10})
        if (m_texts[size_t(box)]->isModified())
            ValueText_LostFocus(box);
}

// In the colour-file modes the file is written as part of this check, so a save that fails or is
// declined makes the values unacceptable.
bool Col_MainForm::valuesAcceptable()
{
    if (fileMode())
        return saveColourFile();
    // In the all-colours mode the name stands in the combo instead, where ColorName_LostFocus
    // refuses an empty one.
    if (m_mode != Mode::AllColours && m_colorNameText->text().isEmpty()) {
        m_messages.show(QStringLiteral("色名の変更"), QStringLiteral("色の名称は省略できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return false;
    }
    return true;
}

bool Col_MainForm::saveColourFile()
{
    // The file name box may still have the focus, so its text is normalised here before the
    // request copies it.
    SaveFileName_LostFocus();
    ColourFileSaveRequest request;
    request.folder = m_saveFilePath->text();
    request.fileName = m_saveFileName->text();
    // The picture first in the file is the sample as the dialog shows it.
    Col_UpdateSample();
    Col_DrawSample();
    request.sample = m_sample->sample();
    request.record = m_current;
    request.colourName = m_colorNameText->text();
    // The comparison below covers the folder as well, so the same file name in another folder also
    // asks before replacing.
    const QString target = WithTrailingSlash(request.folder) + NormaliseColourFileName(request.fileName);
    // A new file, or an edited one saved under another name, asks before it
    // replaces a file that is already there.
    request.askBeforeReplacing = m_mode == Mode::NewColourFile || target != m_editedFilePath;
    request.messageTitle = m_services.messageTitle;
    QString path;
    if (SaveColorFile(request, m_messages, &path) != ColourFileSave::Saved)
        return false;
    m_savedFilePath = path;
    return true;
}

void Col_MainForm::applyValues()
{
    writeEntry(m_current);
}

void Col_MainForm::previewed()
{
    // Records that the engine now shows edits not yet confirmed; recallSaved needs this to know
    // whether it must write the old record back.
    m_previewApplied = true;
    m_program.RefreshPanes();
}

void Col_MainForm::recallSaved()
{
    // Restore and Cancel put the loaded colour back into the engine only
    // when a preview left the edited one there.
    m_current = m_saved;
    if (m_previewApplied)
        writeEntry(m_saved);
    m_previewApplied = false;
    m_colorNameText->setText(m_savedName);
    m_saveFileName->setText(m_savedFileName);
    m_saveFilePath->setText(m_savedFolder);
    // The record is the saved one again, so 更新 has nothing to apply.
    m_updateCmd->setEnabled(false);
    m_program.RefreshPanes();
}

// Ends the editing for OK and Cancel alike. writeEntry would send the name the list holds, so a
// new name goes into the list first and is then sent to the engine together with the record.
void Col_MainForm::finished(bool accepted)
{
    m_confirmed = accepted;
    m_previewApplied = false;
    // A colour named in the name box takes that name, in the list and in the engine.
    if (accepted && sceneColourMode() && m_mode != Mode::AllColours && currentIndex() >= 0) {
        const QString name = m_colorNameText->text();
        m_list.setEntryName(m_list.currentEntry(), name);
        qv::ColourRecord record = m_current;
        QString n = name;
        Qvi_SetColor(currentIndex(), record, n);
    }
    m_program.RefreshAllPanes();
    // Closes through the base class's done, because this class's reject leads back to
    // CancelCmd_Click and the protocol.
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

// ---------------------------------------------------------------- buttons

void Col_MainForm::PreviewCmd_Click() { m_protocol.preview(); }
void Col_MainForm::ResetCmd_Click() { m_protocol.restore(); }
void Col_MainForm::OKCmd_Click() { m_protocol.ok(); }

// While the protocol is open it has to take the edits back; otherwise there is nothing to undo and
// the dialog just closes.
void Col_MainForm::CancelCmd_Click()
{
    if (m_protocol.isOpen())
        m_protocol.cancel();
    else
        QDialog::reject();
}

// QDialog sends Escape and the window's close button here, so both undo a preview just as the
// Cancel button does.
void Col_MainForm::reject() { CancelCmd_Click(); }

// Commits the shown colour to the engine while the dialog stays open. The levels are rebuilt first
// so that ambient, reflection and emission match the colour and the percentages on screen.
void Col_MainForm::Col_UpdateColor()
{
    rebuildLevels();
    writeEntry(m_current);
    m_colourEdited = false;
    // The engine now holds the wanted record, so a later Cancel has no preview to take back.
    m_previewApplied = false;
    // What 更新 applied is what Restore and Cancel now go back to.
    m_saved = m_current;
    Qvi_SetCurrentColor(currentIndex());
    m_updateCmd->setEnabled(false);
    m_program.markDocumentModified();
}

void Col_MainForm::UpdateCmd_Click()
{
    Col_UpdateColor();
    m_program.RefreshPanes();
    // m_saved equals the shown colour after the update, which leaves Restore nothing to go back
    // to.
    m_buttons->restoreButton()->setEnabled(false);
}

void Col_MainForm::DeleteCmd_Click()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    if (m_messages.show(QStringLiteral("色の削除"), QStringLiteral("この色を削除します。よろしいですか。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return;
    // Uses are counted in every holder, the paste buffer and the pending
    // undo record included: deleting a colour one of them still holds would
    // leave that object with a colour that is gone.
    const int mask = m_services.holderMask ? m_services.holderMask() : int(ColourHeldByScene);
    // A single use is enough to refuse. Without a holderMask service the mask covers the scene
    // only.
    if (ColourUsesHeld(index, mask) >= 1) {
        m_messages.show(QStringLiteral("確認"), QStringLiteral("この色は使用中なので削除できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    Qvi_DelColor(index);
    const int entry = m_list.currentEntry();
    // List and combo must lose the same position, or their numbers would no longer match.
    m_list.removeEntry(entry);
    {
        const QSignalBlocker blocker(m_colorName);
        m_colorName->removeItem(entry);
    }
    // The previewed colour is gone; a flag left set would make recallSaved write to whichever
    // entry is current next.
    m_previewApplied = false;
    // The entry that moved up takes the place of the deleted one, and after the last one the new
    // last is shown: of five entries, deleting 2 loads the new 2, deleting 4 loads 3.
    loadEntry(std::min(entry, m_list.count() - 1));
    m_colorNameText->setText(currentName());
    m_program.markDocumentModified();
    updateDeleteEnabled();
}

void Col_MainForm::NewCmd_Click()
{
    // An enabled 更新 button means there are edits not yet applied. Yes writes them to the colour
    // shown; after No they remain in the working record, from which the new colour is made.
    if (m_updateCmd->isEnabled()) {
        if (m_messages.show(QStringLiteral("色の設定"), QStringLiteral("表示中の色は編集されています。更新しますか？"),
                            MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            Col_UpdateColor();
        m_updateCmd->setEnabled(false);
        m_colourEdited = false;
    }
    Col_NewForm form(m_messages, this);
    if (form.exec() == QDialog::Accepted) {
        Col_NewNamedColor(form.name());
        m_program.markDocumentModified();
    }
    m_updateCmd->setEnabled(false);
    m_buttons->restoreButton()->setEnabled(false);
    updateDeleteEnabled();
}

// Adds a colour made from the working record and switches to it. A negative result from
// Col_CreateColor changes nothing here, and the edits stay with the colour shown.
void Col_MainForm::Col_NewNamedColor(const QString &name)
{
    const int previous = m_list.currentEntry();
    if (m_list.Col_CreateColor(name) < 0)
        return;
    // The colour left keeps what it had; the edits went to the new one.
    const int created = m_list.currentEntry();
    // Creating has made the new entry current. The old one must be current again before the
    // restore, because recallSaved writes through the current entry and would otherwise put the
    // old colour into the new one.
    m_list.setCurrentEntry(previous);
    m_protocol.restore();
    {
        const QSignalBlocker blocker(m_colorName);
        // Appended last, so the combo matches the list only if the new entry is also the list's
        // last.
        m_colorName->addItem(name);
    }
    loadEntry(created);
    m_colourEdited = false;
}

// Renames the current colour at once, without waiting for OK. The working record is sent along
// with the name, so value edits still pending reach the engine too.
void Col_MainForm::ColorName_LostFocus()
{
    if (!m_nameTyped)
        return;
    // Cleared before the message box opens, since that takes the focus and can make
    // editingFinished fire again for the same text.
    m_nameTyped = false;
    const int entry = m_list.currentEntry();
    if (entry < 0 || entry >= m_list.count())
        return;
    const QString typed = m_colorName->lineEdit()->text();
    if (typed.isEmpty()) {
        m_messages.show(QStringLiteral("色名の変更"), QStringLiteral("色の名称は省略できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        m_colorName->lineEdit()->setText(m_list.entry(entry).name);
        return;
    }
    m_list.setEntryName(entry, typed);
    qv::ColourRecord record = m_current;
    QString n = typed;
    Qvi_SetColor(m_list.entry(entry).index, record, n);
    {
        const QSignalBlocker blocker(m_colorName);
        m_colorName->setItemText(entry, typed);
    }
    // The colour is shown again as the engine now holds it.
    m_previewApplied = false;
    m_colourEdited = false;
    loadEntry(entry);
    m_updateCmd->setEnabled(false);
    m_buttons->restoreButton()->setEnabled(false);
    m_program.markDocumentModified();
}

// A name that normalises to nothing is left as typed. setText does not raise textEdited, so
// normalising alone does not count as an edit.
void Col_MainForm::SaveFileName_LostFocus()
{
    const QString normalised = NormaliseColourFileName(m_saveFileName->text());
    if (!normalised.isEmpty() && normalised != m_saveFileName->text())
        m_saveFileName->setText(normalised);
}

void Col_MainForm::PathRefCmd_Click()
{
    if (!m_services.chooseSaveFolder)
        return;
    const QString chosen = m_services.chooseSaveFolder(m_saveFilePath->text());
    if (chosen.isEmpty())
        return;
    m_saveFilePath->setText(WithTrailingSlash(chosen));
    // setText above raises no textEdited, so the change has to be reported by hand.
    m_protocol.edited();
}

void Col_MainForm::RefCmd_Click()
{
    const int r = whole(boxNumber(0)), g = whole(boxNumber(1)), b = whole(boxNumber(2));
    m_colours.setOwner(this);
    m_colours.setFlags(CommonDialog::ColorInit | CommonDialog::FullOpen);
    // Red goes into the low byte and blue into the third: 255, 128, 0 becomes 0x0080FF. The answer
    // is taken apart in the same order below.
    m_colours.setColor(quint32(r | (g << 8) | (b << 16)));
    m_colours.setCancelError(true);
    if (!m_colours.ShowColor())
        return;
    const quint32 chosen = m_colours.color();
    const int parts[3] = {int(chosen & 0xFF), int((chosen & 0xFF00) >> 8), int((chosen & 0xFF0000) >> 16)};
    // Keeps the slider moves from coming back through ValueSlider_Change, which would report three
    // edits and rebuild the levels from a colour only partly changed.
    m_controlEvents = false;
    for (int box = 0; box < 3; ++box) {
        m_texts[size_t(box)]->setText(QString::number(parts[box]));
        m_texts[size_t(box)]->setModified(false);
        m_sliders[size_t(box)]->setValue(parts[box]);
    }
    m_controlEvents = true;
    m_current.colour = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f};
    // Ambient, reflection and emission are derived from the colour, so they follow once all three
    // parts are in.
    rebuildLevels();
    edited();
    Col_UpdateSample();
    Col_DrawSample();
}

// ---------------------------------------------------------------- values

void Col_MainForm::Col_ShowColor()
{
    // Slider moves made here must not count as edits: they would replace the exact record with the
    // rounded numbers, 0.503 turning into 50 / 100.
    m_controlEvents = false;
    auto show = [this](int box, double value) {
        const int v = whole(value);
        m_texts[size_t(box)]->setText(QString::number(v));
        m_texts[size_t(box)]->setModified(false);
        m_sliders[size_t(sliderOfBox(box))]->setValue(v);
    };
    show(0, m_current.colour.r * 255.0);
    show(1, m_current.colour.g * 255.0);
    show(2, m_current.colour.b * 255.0);
    // Ambient, reflection and emission are colours in the record but one percentage each on
    // screen, which Col_LargestComponent takes from the three parts. rebuildLevels goes the other
    // way with Col_NormalizeColor.
    show(3, Col_LargestComponent(m_current.ambient) * 100.0);
    show(4, Col_LargestComponent(m_current.reflection) * 100.0);
    show(6, Col_LargestComponent(m_current.emission) * 100.0);
    show(5, m_current.highlight * 100.0);
    show(10, m_current.opacity * 100.0);
    show(8, m_current.reflectivity * 100.0);
    // This also stores the type, so a record with any type other than 0 holds 1 from here on.
    TypeOption_Click(m_current.type != 0 ? 1 : 0);
    Col_UpdateSample();
    m_controlEvents = true;
}

// Reflectivity can be set only for a type other than 0; switching the row off leaves its stored
// value alone.
void Col_MainForm::TypeOption_Click(int type)
{
    m_current.type = std::int16_t(type);
    const bool mirror = type != 0;
    m_reflectivityLabel->setEnabled(mirror);
    m_sliders[8]->setEnabled(mirror);
    m_texts[8]->setEnabled(mirror);
}

// Hands the record to the engine's sample, the first argument selecting the part; highlight and
// opacity are single numbers and fill the rest with 0. The picture changes only with
// Col_DrawSample, so callers run that afterwards.
void Col_MainForm::Col_UpdateSample()
{
    const qv::ColourRecord &c = m_current;
    Qvi_SetColorSample(1, c.colour.r, c.colour.g, c.colour.b);
    Qvi_SetColorSample(0, c.ambient.r, c.ambient.g, c.ambient.b);
    Qvi_SetColorSample(2, c.reflection.r, c.reflection.g, c.reflection.b);
    Qvi_SetColorSample(3, c.emission.r, c.emission.g, c.emission.b);
    Qvi_SetColorSample(7, c.highlight, 0, 0);
    Qvi_SetColorSample(4, c.opacity, 0, 0);
}

void Col_MainForm::Col_DrawSample()
{
    if (m_sampleReady)
        Qvi_DrawColorSample();
}

// Reads the text as it stands, typed but unconfirmed numbers included; text that is no number
// counts as 0.
float Col_MainForm::boxNumber(int box) const
{
    bool ok = false;
    const float v = m_texts[size_t(box)]->text().trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

// Works from the percentages on screen and not from the record, so a level that was 0.334 and
// shows as 33 becomes 0.33 when the colour changes.
void Col_MainForm::rebuildLevels()
{
    m_current.ambient = Col_NormalizeColor(m_current.colour, boxNumber(3) / 100.0f);
    m_current.reflection = Col_NormalizeColor(m_current.colour, boxNumber(4) / 100.0f);
    m_current.emission = Col_NormalizeColor(m_current.colour, boxNumber(6) / 100.0f);
}

// Scales a box's number to the record's 0..1: 51 in box 0 gives 0.2, 40 in box 5 gives 0.4. A
// colour part also rebuilds the three levels derived from the colour, while boxes 3, 4 and 6 each
// change just their own level.
void Col_MainForm::setRowValue(int box, float v)
{
    switch (box) {
    case 0: m_current.colour.r = v / 255.0f; rebuildLevels(); break;
    case 1: m_current.colour.g = v / 255.0f; rebuildLevels(); break;
    case 2: m_current.colour.b = v / 255.0f; rebuildLevels(); break;
    case 3: m_current.ambient = Col_NormalizeColor(m_current.colour, v / 100.0f); break;
    case 4: m_current.reflection = Col_NormalizeColor(m_current.colour, v / 100.0f); break;
    case 6: m_current.emission = Col_NormalizeColor(m_current.colour, v / 100.0f); break;
    case 5: m_current.highlight = v / 100.0f; break;
    case 8: m_current.reflectivity = v / 100.0f; break;
    case 10: m_current.opacity = v / 100.0f; break;
    default: break;
    }
}

void Col_MainForm::edited()
{
    // Makes ColorName_Click ask before the user leaves this colour for another.
    m_colourEdited = true;
    if (m_mode == Mode::AllColours)
        m_updateCmd->setEnabled(true);
    m_protocol.edited();
}

void Col_MainForm::ValueSlider_Change(int slider)
{
    // False while the program itself moves the sliders; without this test showing a colour would
    // count as editing it.
    if (!m_controlEvents)
        return;
    const int v = std::max(0, m_sliders[size_t(slider)]->value());
    const int box = boxOfSlider(slider);
    m_texts[size_t(box)]->setText(QString::number(v));
    m_texts[size_t(box)]->setModified(false);
    edited();
    setRowValue(box, float(v));
    Col_UpdateSample();
    Col_DrawSample();
}

// Takes over a typed number, either when editing of the box finishes or from readControls.
void Col_MainForm::ValueText_LostFocus(int box)
{
    QLineEdit *text = m_texts[size_t(box)];
    // Leaving a box the user did not type in changes nothing: its text is
    // the rounded value, and reading it back would round the colour.
    if (!text->isModified())
        return;
    bool ok = false;
    float v = text->text().trimmed().toFloat(&ok);
    // Empty or unreadable text, infinity and NaN become 0 rather than being refused. The clamp
    // then limits 300 to 255 in a colour box and to 100 in a percentage box.
    if (!ok || !std::isfinite(v))
        v = 0;
    v = std::clamp(v, 0.0f, float(boxMaximum(box)));
    // Otherwise the slider would answer with the rounded number and report a second edit.
    m_controlEvents = false;
    text->setText(QString::number(whole(v)));
    text->setModified(false);
    m_sliders[size_t(sliderOfBox(box))]->setValue(whole(v));
    m_controlEvents = true;
    edited();
    // Gets the clamped but unrounded number: typing 33.4 shows 33 and stores 0.334.
    setRowValue(box, v);
    Col_UpdateSample();
    Col_DrawSample();
}

// Switches to another colour in the all-colours combo. Choosing the entry already shown does
// nothing, so its edits are not lost.
void Col_MainForm::ColorName_Click(int entry)
{
    if (entry < 0 || entry >= m_list.count() || entry == m_list.currentEntry())
        return;
    if (m_colourEdited && !m_confirmed) {
        if (m_messages.show(QStringLiteral("色の設定"), QStringLiteral("表示中の色は編集されています。更新しますか？"),
                            MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            Col_UpdateColor();
        m_colourEdited = false;
    }
    // Runs while the old entry is still current, since recallSaved writes to the current entry.
    // After Yes it goes back to the colour just applied, after No it drops the edits.
    m_protocol.restore();
    loadEntry(entry);
    m_colorNameText->setText(m_list.entry(entry).name);
    // The protocol stays open across the switch, so the name that Restore brings back has to
    // change with the entry.
    m_savedName = m_colorNameText->text();
}

void Col_MainForm::updateDeleteEnabled()
{
    // The last remaining colour cannot be deleted, so the list does not become empty this way.
    m_deleteCmd->setEnabled(m_list.count() > 1);
}

} // namespace sora
