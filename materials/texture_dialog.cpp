/*
 * Edits the texture of a shape, of one of its faces or of a part. open stores the target and
 * starts m_protocol; saveValues then backs the target up in the engine and, for a shape, loads its
 * texture into the controls. ApplyTexture builds a new engine texture from the controls, attaches
 * it and deletes those made earlier that the target no longer uses. m_programChange keeps changes
 * made by code from counting as edits, and m_recalled makes showValues and applyValues bring back
 * the saved state.
 */
#include "texture_dialog.h"
#include "core/start/program_numbers.h"

#include "core/start/program_requests.h"

#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "core/services/product_page.h"
#include "library/thumbnail_cache.h"
#include "core/start/part_requests.h"
#include "platform/mtbhdl.h"

#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int kShapeTextureUndo = 9;
constexpr int kPartTextureUndo = 8;
constexpr int kWallShapeType = 9;

/// BankAttributeKeys in the order of the attribute boxes; the price is a number.
const char16_t *const kAttributeKeys[5] = {u"メーカー名", u"名称", u"型番", u"金額", u"備考"};
// An index into kAttributeKeys: ShowTextureAttributes reads this entry as a number and the others
// as text, so it has to move along if the keys are reordered.
constexpr int kPriceAttribute = 3;

// Clears the faces' own textures and leaves the texture of the shape itself alone. A count of zero
// or less does nothing.
void removeFaceTextures(int group, int shape)
{
    for (int face = 0, faces = Qvi_GetPrimitiveListNum(group, shape); face < faces; ++face)
        Qvi_RemovePrimitiveTexture(group, shape, face);
}

// Walks down the tree of parts: first the shapes of the part's own model, then each child in the
// same way. A part without a model (-1) can still have children, so the walk does not stop there.
void removeFaceTexturesOfPart(int part)
{
    const int group = Qvi_GetPartsModelIndex(part);
    if (group != -1)
        for (int shape = 0, shapes = Qvi_GetShapeNum(group); shape < shapes; ++shape)
            removeFaceTextures(group, shape);
    for (int i = 0, children = Qvi_GetChildPartsNum(part); i < children; ++i) {
        const int child = Qvi_GetChildPartsIndex(part, i);
        if (child != -1)
            removeFaceTexturesOfPart(child);
    }
}

/// The file of a texture's image as drawing finds it: a document keeps names
/// relative to its folder or the search folders. Empty when there is none.
QString textureImageFile(const QString &name)
{
    QString path;
    return Qvi_FindFile(name, path) == 0 ? path : QString();
}

// Tries Qt's readers first and falls back on ReadHeadPicture for what they can't read. The result
// can still be null, which loadPreviewPicture checks.
QImage readTexturePicture(const QString &path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    return picture.isNull() ? ReadHeadPicture(path) : picture;
}

} // namespace

// Turns an angle into the index of the rotation list, the reverse of the 90 times index in
// controlValues. 270 gives 3; 450 is 5 quarters and gives 1; -90 is -1 quarter, and adding 4
// before the remainder gives 3.
int RotationEntry(float degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const double quarters = std::nearbyint(double(degrees) / 90.0);
    // The reduction to less than four quarters comes before the conversion, so that even a huge
    // angle fits into a long.
    const long turns = long(std::fmod(quarters, 4.0));
    return int((turns + 4) % 4);
}

Tex_MainForm::Tex_MainForm(TextureDialogServices services, ProgramRequests &program, MessagePresenter &messages,
                           QWidget *parent)
    : QDialog(parent), m_s(std::move(services)), m_program(program), m_messages(messages)
{
    setObjectName(QStringLiteral("Tex_MainForm"));
    setWindowTitle(QStringLiteral("テクスチャ設定"));
    buildControls();
}

Tex_MainForm::~Tex_MainForm() = default;

// The handlers hang on textEdited, activated and clicked, which Qt sends for the user's actions
// and not for setText, setCurrentIndex or setChecked. Code that sets a control must therefore call
// the dependent handler itself, as LoadCurrentTexture does with TransparencyCheck_Click.
void Tex_MainForm::buildControls()
{
    auto *outer = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    auto *fileLabel = new QLabel(QStringLiteral("ファイル名(&F):"), this);
    m_fileName = new QLineEdit(this);
    fileLabel->setBuddy(m_fileName);
    m_reference = new QPushButton(QStringLiteral("参照(&E)..."), this);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_reference);
    outer->addLayout(fileRow);
    // Emptying the box is not counted as an edit; ApplyTexture does nothing without a name either.
    connect(m_fileName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty())
            edited();
    });
    connect(m_reference, &QPushButton::clicked, this, [this] { ReferenceCmd_Click(); });

    auto *body = new QHBoxLayout;
    // The square preview box with its "W" and "L" marks.
    auto *pictureColumn = new QGridLayout;
    auto *pictureBox = new QFrame(this);
    pictureBox->setFrameShape(QFrame::Box);
    // The two extra pixels leave one on each side for the frame, which is why m_previewBox starts
    // at (1, 1).
    pictureBox->setFixedSize(kPreviewSide + 2, kPreviewSide + 2);
    m_image = new QLabel(pictureBox);
    m_image->setObjectName(QStringLiteral("TextureImage"));
    // The label stretches its picture to its own geometry, so the proportions depend on the
    // rectangle fitPreview gives it.
    m_image->setScaledContents(true);
    m_previewBox = QRect(1, 1, kPreviewSide, kPreviewSide);
    pictureColumn->addWidget(new QLabel(QStringLiteral("L"), this), 0, 0, Qt::AlignVCenter);
    pictureColumn->addWidget(pictureBox, 0, 1);
    pictureColumn->addWidget(new QLabel(QStringLiteral("W"), this), 1, 1, Qt::AlignHCenter);
    body->addLayout(pictureColumn);

    auto *lists = new QGridLayout;
    const auto addList = [this, lists](int row, const QString &label, const QStringList &entries) {
        auto *caption = new QLabel(label, this);
        auto *combo = new QComboBox(this);
        combo->addItems(entries);
        caption->setBuddy(combo);
        lists->addWidget(caption, row, 0);
        lists->addWidget(combo, row, 1);
        return combo;
    };
    // In these four lists the position of an entry is its value: controlValues passes the index
    // on, for the rotation times 90. Reordering the entries would change what existing textures
    // mean.
    m_method = addList(0, QStringLiteral("方法(&M):"),
                       {QStringLiteral("平行投影"), QStringLiteral("円筒"), QStringLiteral("球"), QStringLiteral("直方体")});
    m_direction = addList(1, QStringLiteral("方向(&D):"),
                          {QStringLiteral("Ｚ軸方向"), QStringLiteral("Ｙ軸方向"), QStringLiteral("Ｘ軸方向")});
    m_rotate = addList(2, QStringLiteral("回転(&T):"),
                       {QStringLiteral("なし"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    m_reverse = addList(3, QStringLiteral("反転(&R):"),
                        {QStringLiteral("なし"), QStringLiteral("水平"), QStringLiteral("垂直"), QStringLiteral("水平垂直")});
    connect(m_method, &QComboBox::activated, this, [this](int method) { MethodCombo_Click(method); });
    for (QComboBox *combo : {m_direction, m_rotate, m_reverse})
        connect(combo, &QComboBox::activated, this, [this] { edited(); });
    body->addLayout(lists, 1);
    outer->addLayout(body);

    // The two size frames: repeat counts and one tile's size.
    auto *sizes = new QHBoxLayout;
    const char16_t *const optionTexts[2] = {u"反復回数指定(&I)", u"サイズ指定(&S)"};
    const char16_t *const divTexts[2] = {u"横(&X):", u"縦(&Y):"};
    const char16_t *const sizeTexts[2] = {u"幅(&W):", u"高さ(&L):"};
    // The frame number is also the size mode: 0 for repeat counts, 1 for tile sizes.
    for (int frame = 0; frame < 2; ++frame) {
        auto *group = new QGroupBox(this);
        auto *grid = new QGridLayout(group);
        m_sizeMode[size_t(frame)] = new QRadioButton(QString::fromUtf16(optionTexts[frame]), group);
        grid->addWidget(m_sizeMode[size_t(frame)], 0, 0, 1, 3);
        connect(m_sizeMode[size_t(frame)], &QRadioButton::clicked, this, [this, frame] {
            SizeModeOption_Click(frame);
        });
        for (int i = 0; i < 2; ++i) {
            auto *box = new QLineEdit(group);
            box->setAlignment(Qt::AlignRight);
            auto *label = new QLabel(QString::fromUtf16(frame == 0 ? divTexts[i] : sizeTexts[i]), group);
            label->setBuddy(box);
            grid->addWidget(label, i + 1, 0);
            grid->addWidget(box, i + 1, 1);
            if (frame == 0) {
                m_div[size_t(i)] = box;
                m_divLabel[size_t(i)] = label;
                // A count left as it was shown keeps the exact value.
                m_divCheck[size_t(i)] = RangeLimitedInput::integer(
                    *box, 1, 1, 30, m_messages, [this, i](double value) { m_divValues[size_t(i)] = float(value); });
                m_divCheck[size_t(i)]->setChecks(RangeLimitedInput::Checks::ChangedText);
            } else {
                m_size[size_t(i)] = box;
                m_sizeLabel[size_t(i)] = label;
                m_sizeBox[size_t(i)].emplace(*box, m_s.lengthFormat);
                // The text stands only until updateUnitLabels puts in the engine's unit.
                m_unit[size_t(i)] = new QLabel(QStringLiteral("inch"), group);
                grid->addWidget(m_unit[size_t(i)], i + 1, 2);
                connect(box, &QLineEdit::editingFinished, this, [this, i] { readSize(i); });
            }
            connect(box, &QLineEdit::textEdited, this, [this] { edited(); });
        }
        sizes->addWidget(group);
    }
    // Exclusive across the two frames.
    for (QRadioButton *option : m_sizeMode)
        option->setAutoExclusive(false);
    outer->addLayout(sizes);

    m_modulation = new QCheckBox(QStringLiteral("テクスチャに陰影を付ける(&H)"), this);
    m_transparency = new QCheckBox(QStringLiteral("黒色を透明にする(&B)"), this);
    m_seal = new QCheckBox(QStringLiteral("シール貼付け(&K)"), this);
    for (QCheckBox *check : {m_modulation, m_transparency, m_seal})
        outer->addWidget(check);
    connect(m_modulation, &QCheckBox::clicked, this, [this] { edited(); });
    connect(m_seal, &QCheckBox::clicked, this, [this] { edited(); });
    connect(m_transparency, &QCheckBox::clicked, this, [this] { TransparencyCheck_Click(); });

    auto *faceRow = new QHBoxLayout;
    m_primitiveCheck = new QCheckBox(QStringLiteral("面に貼る(&A):"), this);
    m_primitiveCombo = new QComboBox(this);
    faceRow->addWidget(m_primitiveCheck);
    faceRow->addWidget(m_primitiveCombo, 1);
    outer->addLayout(faceRow);
    connect(m_primitiveCheck, &QCheckBox::clicked, this, [this] { PrimitiveCheck_Click(); });
    connect(m_primitiveCombo, &QComboBox::activated, this, [this](int face) { PrimitiveCombo_Click(face); });

    auto *attributes = new QGridLayout;
    const char16_t *const attrTexts[5] = {u"メーカー名:", u"名称:", u"型番:", u"金額:", u"備考:"};
    for (int i = 0; i < 5; ++i) {
        m_attr[size_t(i)] = new QLineEdit(this);
        m_attr[size_t(i)]->setReadOnly(true);
        attributes->addWidget(new QLabel(QString::fromUtf16(attrTexts[i]), this), i, 0);
        attributes->addWidget(m_attr[size_t(i)], i, 1);
    }
    m_goCgi = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), this);
    attributes->addWidget(m_goCgi, 5, 1, Qt::AlignRight);
    connect(m_goCgi, &QPushButton::clicked, this, [this] { GoCGICmd_Click(); });
    outer->addLayout(attributes);

    auto *commands = new QHBoxLayout;
    m_buttons = new EditDialogButtons(m_protocol, this);
    m_remove = new QPushButton(QStringLiteral("解除(&C)"), this);
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveCmd_Click(); });
    commands->addWidget(m_buttons, 1);
    commands->addWidget(m_remove);
    outer->addLayout(commands);
    // Inside a dialog Qt makes push buttons auto-default, so Enter in a text box could press one
    // of these three.
    for (QPushButton *b : {m_reference, m_goCgi, m_remove}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Whether this list is enabled is the record of face mode: PrimitiveCheck_Click and showValues
    // go by it.
    m_primitiveCombo->setEnabled(false);
    m_sizeMode[0]->setChecked(true);
}

// ---------------------------------------------------------------- opening

void Tex_MainForm::open(const TextureTarget &target)
{
    m_target = target;
    m_clickOK = 0;
    // The target has to be in place before this call, as the steps of the protocol read m_target.
    m_protocol.open();
}

// Brings the controls to their blank state. The guard is cleared at the end whatever it was
// before, so this must not be called from code that still needs it set.
void Tex_MainForm::reset()
{
    m_programChange = true;
    // Even hidden, the box keeps its tick: LoadCurrentTexture sets it from the texture's flags and
    // controlValues reads it.
    m_seal->setVisible(false);
    m_seal->setEnabled(false);
    m_rotate->setCurrentIndex(0);
    m_reverse->setCurrentIndex(0);
    m_direction->setCurrentIndex(0);
    setSizeMode(0);
    setMethod(0, false);
    for (int i = 0; i < 2; ++i) {
        showDivision(i, 1);
        showSize(i, 1);
    }
    m_fileName->clear();
    emptyPreview();
    updateUnitLabels();
    setOkPreviewEnabled(false);
    m_remove->setEnabled(false);
    m_goCgi->setEnabled(false);
    m_programChange = false;
}

void Tex_MainForm::saveValues()
{
    reset();
    m_shapeSaved = {};
    m_primitiveSaved.clear();
    m_primitiveCheck->setChecked(false);
    m_primitiveCombo->setEnabled(false);
    m_primitiveCheck->setEnabled(m_target.shapeSelected());
    if (m_target.shapeSelected()) {
        // This copy in the engine is what restoreTarget brings back on Cancel, so it has to be
        // taken before a texture is applied.
        Qvi_BackupShape(m_target.group, m_target.shape);
        int texture = -1;
        Qvi_GetShapeTexture(m_target.group, m_target.shape, texture);
        FillPrimitiveList();
        // Without a texture, OK and Preview stay disabled until the first edit, and m_shapeSaved
        // stays unsaved, so RestoreTextureControls has nothing to put back.
        if (texture != -1) {
            setOkPreviewEnabled(true);
            m_remove->setEnabled(true);
            m_goCgi->setEnabled(true);
            LoadCurrentTexture(texture);
            SaveTextureControls(m_shapeSaved);
        }
    } else if (m_target.partSelected()) {
        // For a part just the backup is taken; the controls stay as reset left them.
        Qvi_BackupParts(m_target.part);
    }
}

void Tex_MainForm::FillPrimitiveList()
{
    m_primitiveCombo->clear();
    // A negative count becomes 0, since it would turn into an enormous size in the assign below.
    const int faces = std::max(0, Qvi_GetPrimitiveListNum(m_target.group, m_target.shape));
    for (int face = 0; face < faces; ++face) {
        QString name;
        Qvi_GetPrimitiveName(m_target.group, m_target.shape, face, name);
        m_primitiveCombo->addItem(name);
    }
    // Qt selects the first entry added to an empty list; -1 undoes that, so that no face counts as
    // chosen before face mode is entered.
    m_primitiveCombo->setCurrentIndex(-1);
    m_primitiveSaved.assign(size_t(faces), SavedControls{});
}

// Shows an engine texture in the controls. The former state of the guard is put back at the end,
// so the method can run inside another guarded stretch as well as outside one.
void Tex_MainForm::LoadCurrentTexture(int texture)
{
    const bool wasProgramChange = m_programChange;
    m_programChange = true;
    QString name;
    Qvi_GetTextureFilename(texture, name);
    m_fileName->setText(name);
    const QString file = textureImageFile(name);
    int width = 0, height = 0, bits = 0, bytes = 0;
    if (!file.isEmpty() && Qvi_GetBmpSize(file, width, height, bits, bytes) == 0) {
        // The rectangle comes from the size in the file and the picture is loaded afterwards; if
        // loading fails, loadPreviewPicture empties the preview again.
        fitPreview(width, height);
        loadPreviewPicture(file);
    } else {
        emptyPreview();
    }

    TextureInfoValues v;
    Qvi_GetTextureInfo(texture, v.mode, v.direction, v.width, v.height, v.flags, v.reverse, v.rotation);
    // The mode holds two things: 0 to 3 are the methods with repeat counts, 4 to 7 the same
    // methods with tile sizes. Mode 5 is thus method 1 with sizes, and width and height are then
    // lengths instead of counts.
    if (v.mode < 4) {
        showDivision(0, v.width);
        showDivision(1, v.height);
        setSizeMode(0);
    } else {
        showSize(0, v.width);
        showSize(1, v.height);
        // The size mode has to be set before setMethod below, which leaves tile sizes in force
        // only if m_sizeModeValue is already 1.
        setSizeMode(1);
    }
    m_reverse->setCurrentIndex(std::clamp(v.reverse, 0, 3));
    m_rotate->setCurrentIndex(RotationEntry(v.rotation));
    // A texture read with tile sizes keeps them, whatever its method.
    setMethod(std::clamp(v.mode > 3 ? v.mode - 4 : v.mode, 0, 3), true);
    m_direction->setCurrentIndex(std::clamp(v.direction, 0, 2));
    // Each box from its bit, so that a texture read after another keeps none of the other's ticks.
    m_modulation->setChecked(v.flags & 1);
    m_transparency->setChecked(v.flags & 2);
    // Called by hand, as setChecked sends no clicked signal. It may clear the seal box, so the
    // seal's own bit is set after it.
    TransparencyCheck_Click();
    m_seal->setChecked(v.flags & 4);
    ShowTextureAttributes(name);
    m_programChange = wasProgramChange;
}

// ---------------------------------------------------------------- the rules

void Tex_MainForm::setMethod(int method, bool keepSizeMode)
{
    m_method->setCurrentIndex(method);
    // Methods 1 and 2, cylinder and sphere, offer repeat counts only. If one is picked while sizes
    // are in force, the dialog falls back to counts; with keepSizeMode, a texture that already has
    // sizes keeps them and the option stays enabled.
    const bool repeatOnly = method == 1 || method == 2;
    if (repeatOnly && !(keepSizeMode && m_sizeModeValue == 1)) {
        m_sizeMode[1]->setEnabled(false);
        if (m_sizeModeValue == 1)
            setSizeMode(0);
    } else {
        m_sizeMode[1]->setEnabled(true);
    }
    // The box method, 3, takes no direction.
    m_direction->setEnabled(method != 3);
}

void Tex_MainForm::setSizeMode(int mode)
{
    // The two options sit in different frames with auto-exclusion off, so both ticks are set here,
    // along with the boxes, labels and units that belong to each mode.
    m_sizeModeValue = mode;
    m_sizeMode[0]->setChecked(mode == 0);
    m_sizeMode[1]->setChecked(mode == 1);
    for (int i = 0; i < 2; ++i) {
        m_divLabel[size_t(i)]->setEnabled(mode == 0);
        m_div[size_t(i)]->setEnabled(mode == 0);
        m_sizeLabel[size_t(i)]->setEnabled(mode == 1);
        m_size[size_t(i)]->setEnabled(mode == 1);
        m_unit[size_t(i)]->setEnabled(mode == 1);
    }
    // Outside guarded code a change of mode enables OK and Preview; under the guard, as in reset,
    // it must not.
    if (!m_programChange)
        setOkPreviewEnabled(true);
}

void Tex_MainForm::MethodCombo_Click(int method)
{
    setMethod(method, false);
    edited();
}

void Tex_MainForm::SizeModeOption_Click(int mode)
{
    // With auto-exclusion off, a click on the option already ticked would untick it; this call
    // sets the tick again.
    setSizeMode(mode);
    edited();
}

void Tex_MainForm::TransparencyCheck_Click()
{
    // The seal depends on the transparency: without it the box loses its tick and is disabled.
    if (!m_transparency->isChecked())
        m_seal->setChecked(false);
    m_seal->setEnabled(m_transparency->isChecked());
    if (!m_programChange)
        edited();
}

void Tex_MainForm::edited()
{
    // The one place where the guard stops an edit from reaching the protocol; callers need not
    // test it first.
    if (m_programChange)
        return;
    setOkPreviewEnabled(true);
    m_protocol.edited();
}

void Tex_MainForm::setOkPreviewEnabled(bool enabled)
{
    m_buttons->okButton()->setEnabled(enabled);
    m_buttons->previewButton()->setEnabled(enabled);
}

void Tex_MainForm::updateUnitLabels()
{
    int unit = -1;
    Qvi_GetUnit(unit);
    // A unit outside the known range leaves the labels as they were.
    if (unit < DisplayUnitMillimetre || unit > DisplayUnitInch)
        return;
    for (QLabel *label : m_unit)
        label->setText(DisplayUnitName(unit));
}

// ---------------------------------------------------------------- value boxes

void Tex_MainForm::showDivision(int i, float value)
{
    // The exact number is stored beside the text, which has six significant digits at most:
    // 1.2345678 is shown as 1.23457, but controlValues uses the stored one.
    m_divValues[size_t(i)] = value;
    m_divCheck[size_t(i)]->show(QString::number(double(value)));
}

void Tex_MainForm::showSize(int i, float value)
{
    m_sizeValues[size_t(i)] = value;
    m_sizeBox[size_t(i)]->show(value);
}

// Ends the editing of the box through its checker, whose callback, set in buildControls, writes
// the number into m_divValues.
void Tex_MainForm::readDivision(int i) { m_divCheck[size_t(i)]->finishEditing(); }

void Tex_MainForm::readSize(int i)
{
    // If nothing comes back, the last stored size stays in force.
    if (const std::optional<float> value =
            m_sizeBox[size_t(i)]->readEdited(1, m_s.minLength, 1e10f, m_messages))
        m_sizeValues[size_t(i)] = *value;
}

// controlValues takes the stored numbers and not the texts, so this has to run before it for typed
// values to count.
void Tex_MainForm::readControls()
{
    for (int i = 0; i < 2; ++i) {
        readDivision(i);
        readSize(i);
    }
}

TextureInfoValues Tex_MainForm::controlValues() const
{
    TextureInfoValues v;
    // Method and size mode are packed into one number, which LoadCurrentTexture takes apart again:
    // sphere, 2, with tile sizes gives 2 + 4 = 6.
    v.mode = m_method->currentIndex() + 4 * m_sizeModeValue;
    v.direction = m_direction->currentIndex();
    const std::array<float, 2> &sides = m_sizeModeValue == 1 ? m_sizeValues : m_divValues;
    v.width = sides[0];
    v.height = sides[1];
    // One bit for each box: shading and transparency ticked without the seal give 1 + 2 = 3.
    v.flags = (m_modulation->isChecked() ? 1 : 0) + (m_transparency->isChecked() ? 2 : 0)
              + (m_seal->isChecked() ? 4 : 0);
    v.reverse = m_reverse->currentIndex();
    v.rotation = 90.0f * float(m_rotate->currentIndex());
    return v;
}

// ---------------------------------------------------------------- preview picture

QRect Tex_MainForm::previewRect() const
{
    return m_image->pixmap().isNull() ? QRect() : m_image->geometry();
}

void Tex_MainForm::emptyPreview()
{
    m_image->clear();
    m_image->setGeometry(QRect(m_previewBox.topLeft(), QSize(0, 0)));
}

void Tex_MainForm::fitPreview(int width, int height)
{
    // A picture whose size is not known shows nothing rather than a division by zero.
    if (width <= 0 || height <= 0) {
        emptyPreview();
        return;
    }
    const QRect &box = m_previewBox;
    QRect fitted;
    // The longer side fills the box and the shorter one is scaled and centred. In a box of 100 by
    // 100, a picture of 400 by 200 is shown 100 by 50 and starts 25 below the top; a square one
    // fills the box.
    if (height < width) {
        const int shown = int(std::nearbyint(double(box.width()) * height / width));
        fitted = QRect(box.left(), box.top() + (box.height() - shown) / 2, box.width(), shown);
    } else {
        const int shown = int(std::nearbyint(double(box.height()) * width / height));
        fitted = QRect(box.left() + (box.width() - shown) / 2, box.top(), shown, box.height());
    }
    m_image->setGeometry(fitted);
}

void Tex_MainForm::loadPreviewPicture(const QString &fileName)
{
    // An empty name counts as an unreadable picture, so the result of textureImageFile can be
    // passed on untested.
    const QImage picture = fileName.isEmpty() ? QImage() : readTexturePicture(fileName);
    if (picture.isNull()) {
        emptyPreview();
        return;
    }
    m_image->setPixmap(QPixmap::fromImage(picture));
}

// ---------------------------------------------------------------- attributes and product page

void Tex_MainForm::ShowTextureAttributes(const QString &fileName)
{
    for (QLineEdit *box : m_attr)
        box->clear();
    if (!fileName.isEmpty()) {
        const QString file = textureImageFile(fileName);
        // Handles above 0 are open files and have to be closed again by CloseMTB; 0 stands here
        // for an image that was not found.
        const int handle = file.isEmpty() ? 0 : OpenMTB(file);
        if (handle > 0) {
            for (int i = 0; i < 5; ++i) {
                const QString key = QString::fromUtf16(kAttributeKeys[i]);
                if (i == kPriceAttribute) {
                    int price = 0;
                    Qvi_MTBGetAttributeLong(handle, key, price);
                    m_attr[size_t(i)]->setText(QString::number(price));
                } else {
                    QString value;
                    Qvi_MTBGetAttributeData(handle, key, value);
                    m_attr[size_t(i)]->setText(value);
                }
            }
            CloseMTB(handle);
        }
        // The name alone decides: removal is offered even if the image file can't be found.
        m_remove->setEnabled(true);
    } else {
        m_remove->setEnabled(false);
    }
    // The product page needs a maker or a product name; GoCGICmd_Click tests the same two boxes.
    m_goCgi->setEnabled(!m_attr[0]->text().isEmpty() || !m_attr[1]->text().isEmpty());
}

void Tex_MainForm::GoCGICmd_Click()
{
    if (m_attr[0]->text().isEmpty() && m_attr[1]->text().isEmpty())
        return;
    // The product number comes from an optional service; without it an empty string is passed.
    OpenProductPage(m_s.productId ? m_s.productId() : QString(), m_attr[0]->text(), m_attr[1]->text(),
                    m_attr[2]->text(), m_messages,
                    [this](const QUrl &page) { m_program.openWebPage(page); });
}

// ---------------------------------------------------------------- faces

int Tex_MainForm::currentFace() const { return m_primitiveCombo->currentIndex(); }

void Tex_MainForm::PrimitiveCheck_Click()
{
    for (QLineEdit *box : m_attr)
        box->clear();
    if (!m_target.shapeSelected())
        return;
    // The state of the list tells which mode was on before the click. The check box can't, since
    // Qt has already toggled it; its tick is set again in both branches to match the list.
    if (m_primitiveCombo->isEnabled()) {
        m_primitiveCombo->setEnabled(false);
        m_primitiveCheck->setChecked(false);
        int texture = -1;
        Qvi_GetShapeTexture(m_target.group, m_target.shape, texture);
        // Back from a face to a shape without a texture of its own, the controls go blank instead
        // of keeping the face's values.
        if (texture == -1) {
            reset();
        } else {
            setOkPreviewEnabled(true);
            LoadCurrentTexture(texture);
        }
        return;
    }
    m_primitiveCombo->setEnabled(true);
    m_primitiveCheck->setChecked(true);
    if (m_primitiveCombo->count() > 0 && m_primitiveCombo->currentIndex() < 0)
        m_primitiveCombo->setCurrentIndex(0);
    const int face = currentFace();
    int texture = -1;
    if (face >= 0)
        Qvi_GetPrimitiveTexture(m_target.group, m_target.shape, face, texture);
    // A face without a texture loses the name and the picture, but method, sizes and ticks stay as
    // they were shown.
    if (texture == -1) {
        m_fileName->clear();
        emptyPreview();
    } else {
        setOkPreviewEnabled(true);
        LoadCurrentTexture(texture);
    }
    // Taken on the first visit to the face, so that Restore has something to go back to.
    if (face >= 0 && face < int(m_primitiveSaved.size()))
        SaveTextureControls(m_primitiveSaved[size_t(face)]);
}

void Tex_MainForm::PrimitiveCombo_Click(int face)
{
    if (face < 0 || face >= int(m_primitiveSaved.size()))
        return;
    int texture = -1;
    Qvi_GetPrimitiveTexture(m_target.group, m_target.shape, face, texture);
    if (texture == -1) {
        m_fileName->clear();
        // The empty name clears the attribute boxes and disables the removal and product page
        // buttons.
        ShowTextureAttributes(QString());
        emptyPreview();
    } else {
        setOkPreviewEnabled(true);
        LoadCurrentTexture(texture);
    }
    SaveTextureControls(m_primitiveSaved[size_t(face)]);
}

// ---------------------------------------------------------------- saved controls

void Tex_MainForm::SaveTextureControls(SavedControls &record)
{
    // The first record stands until finished drops the mark. Coming back to a face after edits
    // therefore doesn't replace the values that Restore should bring back.
    if (record.saved)
        return;
    record.fileName = m_fileName->text();
    record.method = m_method->currentIndex();
    record.direction = m_direction->currentIndex();
    record.sizeMode = m_sizeModeValue;
    record.hDiv = m_div[0]->text();
    record.vDiv = m_div[1]->text();
    record.width = m_size[0]->text();
    record.height = m_size[1]->text();
    // RestoreTextureControls goes by these exact numbers; the texts above are not read back.
    record.divValues = m_divValues;
    record.sizeValues = m_sizeValues;
    record.modulation = m_modulation->isChecked();
    record.transparency = m_transparency->isChecked();
    if (!m_seal->isHidden())
        record.seal = m_seal->isChecked();
    record.rotate = m_rotate->currentIndex();
    record.reverse = m_reverse->currentIndex();
    record.saved = true;
}

void Tex_MainForm::RestoreTextureControls(const SavedControls &record)
{
    if (!record.saved)
        return;
    m_programChange = true;
    m_fileName->setText(record.fileName);
    // Set ahead of setMethod, which would otherwise see the old mode and disable the size option
    // for a cylinder or sphere saved with tile sizes. setSizeMode below then brings the boxes into
    // line.
    m_sizeModeValue = record.sizeMode;
    setMethod(record.method, true);
    m_direction->setCurrentIndex(record.direction);
    setSizeMode(record.sizeMode);
    for (int i = 0; i < 2; ++i) {
        showDivision(i, record.divValues[size_t(i)]);
        showSize(i, record.sizeValues[size_t(i)]);
    }
    m_modulation->setChecked(record.modulation);
    m_transparency->setChecked(record.transparency);
    TransparencyCheck_Click();
    if (!m_seal->isHidden())
        m_seal->setChecked(record.seal);
    m_rotate->setCurrentIndex(record.rotate);
    m_reverse->setCurrentIndex(record.reverse);
    int width = 0, height = 0, bits = 0, bytes = 0;
    const QString file = textureImageFile(record.fileName);
    if (!file.isEmpty() && Qvi_GetBmpSize(file, width, height, bits, bytes) == 0) {
        fitPreview(width, height);
        loadPreviewPicture(file);
    } else {
        emptyPreview();
    }
    m_programChange = false;
}

// ---------------------------------------------------------------- the file

void Tex_MainForm::ReferenceCmd_Click()
{
    if (!m_s.chooseImage)
        return;
    const std::optional<ChosenTexturePicture> chosen = m_s.chooseImage(m_fileName->text());
    // A cancelled choice or a picture of another kind leaves the dialog as it was.
    if (!chosen || (chosen->kind != 2 && chosen->kind != 3))
        return;
    m_fileName->setText(chosen->path);
    emptyPreview();
    fitPreview(chosen->width, chosen->height);
    // With an unknown size, fitPreview has already emptied the preview, so no picture is loaded
    // into it.
    if (chosen->width > 0 && chosen->height > 0)
        loadPreviewPicture(textureImageFile(chosen->path));
    ShowTextureAttributes(chosen->path);
    // setText sends no textEdited signal, so the edit is reported here.
    edited();
}

// ---------------------------------------------------------------- applying

void Tex_MainForm::ApplyTexture()
{
    const QString name = m_fileName->text();
    // Without a name the target stays as it is; so OK after RemoveCmd_Click leaves the removal in
    // place.
    if (name.isEmpty())
        return;
    const int texture = Qvi_CreateTexture(name);
    m_lastResult = texture;
    if (texture < 0)
        return;
    // Entered in the list before it is attached, so that the clean-up at the end covers this
    // texture too.
    m_created.push_back(texture);
    const TextureInfoValues v = controlValues();
    m_lastResult = Qvi_SetTextureInfo(texture, v.mode, v.direction, v.width, v.height, v.flags, v.reverse, v.rotation);
    const TextureTarget &t = m_target;
    const int face = currentFace();
    const bool onFace = m_primitiveCheck->isChecked() && t.shapeSelected();
    if (onFace) {
        m_lastResult = Qvi_SetPrimitiveTexture(t.group, t.shape, face, texture);
    } else if (t.shapeSelected()) {
        // The faces' own textures go first, or those faces would keep them beside the new texture
        // of the shape.
        removeFaceTextures(t.group, t.shape);
        m_lastResult = Qvi_SetShapeTexture(t.group, t.shape, texture);
    } else if (t.partSelected()) {
        removeFaceTexturesOfPart(t.part);
        m_lastResult = Qvi_SetPartsTexture(t.part, texture);
        // Remembered here because texturesInUse takes a part's texture from this field and doesn't
        // ask the engine for it.
        if (m_lastResult >= 0)
            m_partTexture = texture;
    }
    if (m_lastResult < 0) {
        // A texture that could not be attached is deleted at once. pop_back takes out the right
        // entry because nothing was added after it.
        Qvi_DeleteTexture(texture);
        m_created.pop_back();
        Qvi_ClearUnloadedTexture(0);
    } else if (onFace) {
        Qvi_CalcPrimitiveTexture(t.group, t.shape, face);
    } else if (t.shapeSelected()) {
        Qvi_CalcShapeTexture(t.group, t.shape);
        if (Qvi_GetShapeType(t.group, t.shape) == kWallShapeType) {
            Qvi_FixShape(t.group, t.shape);
            Qvi_SelectShape(t.group, t.shape);
        }
    } else if (t.partSelected()) {
        Qvi_CalcPartsTexture(t.part);
    }
    deleteUnusedTextures();
}

// Collects the textures the target carries now: for a shape its own and those of its faces, for a
// part the one remembered in m_partTexture. Duplicates do no harm, as the list is only searched.
std::vector<int> Tex_MainForm::texturesInUse() const
{
    std::vector<int> used;
    if (m_target.shapeSelected()) {
        int texture = -1;
        if (Qvi_GetShapeTexture(m_target.group, m_target.shape, texture) == 0 && texture != -1)
            used.push_back(texture);
        for (int face = 0, faces = Qvi_GetPrimitiveListNum(m_target.group, m_target.shape); face < faces; ++face) {
            texture = -1;
            if (Qvi_GetPrimitiveTexture(m_target.group, m_target.shape, face, texture) == 0 && texture != -1)
                used.push_back(texture);
        }
    } else if (m_target.partSelected() && m_partTexture != -1) {
        used.push_back(m_partTexture);
    }
    return used;
}

void Tex_MainForm::deleteUnusedTextures()
{
    // Only textures from m_created are deleted, so those the document had before stay. If a shape
    // was previewed with texture 7 and then with 8, the list holds both; the shape now uses 8, so
    // 7 is deleted and 8 kept.
    const std::vector<int> used = texturesInUse();
    std::vector<int> kept;
    for (int texture : m_created) {
        if (std::find(used.begin(), used.end(), texture) != used.end())
            kept.push_back(texture);
        else
            Qvi_DeleteTexture(texture);
    }
    m_created = std::move(kept);
}

void Tex_MainForm::restoreTarget()
{
    const TextureTarget &t = m_target;
    if (t.shapeSelected()) {
        // Brings back the copy taken in saveValues. The shape is then selected again and its
        // handle switches are read and set anew.
        Qvi_RestoreShape(1);
        Qvi_SelectShape(t.group, t.shape);
        int move = 0, rotate = 0, size = 0;
        Qvi_GetShapeHandleControlSW(t.group, t.shape, move, rotate, size);
        Qvi_SetHandleControlSW(move, rotate, size);
    } else if (t.partSelected()) {
        Qvi_RestoreParts(1);
        // After the restore the part carries none of the dialog's textures; with -1 here, the
        // clean-up below deletes those still in m_created.
        m_partTexture = -1;
        Qvi_SelectParts(t.part);
        m_program.parts().SetPartHandleControl(t.part);
    }
    // Has to follow the restore: before it, the previewed texture would still count as in use.
    deleteUnusedTextures();
}

// ---------------------------------------------------------------- the protocol's steps

void Tex_MainForm::showValues()
{
    // After the recall of Restore: the saved controls of the face or the shape.
    if (!m_recalled)
        return;
    // The flag serves for one step and is cleared here, so that a later applyValues does not take
    // itself for a Cancel.
    m_recalled = false;
    const int face = currentFace();
    const bool faceMode = m_primitiveCombo->isEnabled() && face >= 0 && face < int(m_primitiveSaved.size());
    const SavedControls &record = faceMode ? m_primitiveSaved[size_t(face)] : m_shapeSaved;
    RestoreTextureControls(record);
    // RestoreTextureControls leaves the attribute boxes alone, so they are filled from the
    // restored name here.
    ShowTextureAttributes(m_fileName->text());
}

// Changes nothing by itself: the step that follows sees the flag, showValues to refill the
// controls or applyValues to restore the target.
void Tex_MainForm::recallSaved() { m_recalled = true; }

void Tex_MainForm::applyValues()
{
    // After the recall of Cancel: the engine's copy taken at the opening.
    if (m_recalled) {
        m_recalled = false;
        restoreTarget();
        return;
    }
    ApplyTexture();
}

void Tex_MainForm::previewed()
{
    // A preview redraws just this one pane; finished redraws them all.
    m_program.RefreshPane(PerspectivePane);
}

void Tex_MainForm::finished(bool accepted)
{
    // Dropping the marks lets SaveTextureControls take new records next time.
    m_shapeSaved.saved = false;
    for (SavedControls &record : m_primitiveSaved)
        record.saved = false;
    hide();
    m_program.RefreshAllPanes();
    if (accepted) {
        // A texture on a face counts as a change of the shape, so there are two kinds of undo and
        // not three. The service is optional.
        if (m_s.setPendingUndoKind && (m_target.shapeSelected() || m_target.partSelected()))
            m_s.setPendingUndoKind(m_target.shapeSelected() ? kShapeTextureUndo : kPartTextureUndo);
        m_program.markDocumentModified();
        m_program.RefreshProgramState();
        // Set before done, so that code reacting to the end of the dialog already finds the
        // answer.
        m_clickOK = 1;
        done(QDialog::Accepted);
    } else {
        m_clickOK = 0;
        done(QDialog::Rejected);
    }
}

// ---------------------------------------------------------------- buttons

void Tex_MainForm::PreviewCmd_Click() { m_protocol.preview(); }
void Tex_MainForm::RestoreCmd_Click() { m_protocol.restore(); }
void Tex_MainForm::OKCmd_Click() { m_protocol.ok(); }
void Tex_MainForm::CancelCmd_Click() { m_protocol.cancel(); }

void Tex_MainForm::reject()
{
    // Qt calls reject for Escape and for the close box. While the protocol is open, these go
    // through its cancel, and finished closes the dialog with done, so the call does not come back
    // here.
    if (m_protocol.isOpen())
        m_protocol.cancel();
    else
        QDialog::reject();
}

// Takes the texture off the engine's target at once, without waiting for OK. The backup from
// saveValues is untouched, so restoreTarget can still bring the texture back.
void Tex_MainForm::RemoveCmd_Click()
{
    const TextureTarget &t = m_target;
    if (m_primitiveCheck->isChecked() && t.shapeSelected()) {
        Qvi_RemovePrimitiveTexture(t.group, t.shape, currentFace());
    } else if (t.shapeSelected()) {
        removeFaceTextures(t.group, t.shape);
        Qvi_RemoveShapeTexture(t.group, t.shape);
    } else if (t.partSelected()) {
        removeFaceTexturesOfPart(t.part);
        Qvi_RemovePartsTexture(t.part);
        m_partTexture = -1;
    }
    // Runs after the removal, when a texture of the dialog's own that was just taken off no longer
    // counts as in use.
    deleteUnusedTextures();
    m_fileName->clear();
    emptyPreview();
    m_program.RefreshPane(PerspectivePane);
    m_program.markDocumentModified();
    m_program.RefreshProgramState();
    m_goCgi->setEnabled(false);
    // OK has to be available after a removal even if nothing else was edited, so that the user can
    // accept it.
    setOkPreviewEnabled(true);
    ShowTextureAttributes(QString());
    m_protocol.edited();
}

} // namespace sora
