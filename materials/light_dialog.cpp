/*
 * Edits the scene's lights through a table of rows, one per light, which serves as the working
 * copy. Most controls write into the current row as the user leaves or moves them, and the engine
 * gets the rows at a preview, at OK, or at once for some changes while visibleForEngine() holds.
 * Cancel returns to the backup rows, or to a copy on disk once a light file has been loaded. The
 * view from a light replaces the user's own view, which m_savedView keeps and which is written
 * back on closing. The items of the name list must stay in the same order as the rows, since one
 * index serves both.
 */
#include "materials/light_dialog.h"

#include "core/basics/geometry_helpers.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/start/program_requests.h"
#include "core/dialogs/angle_picture.h"
#include "library/common_dialog.h"
#include "materials/light_rows.h"

#include "qvi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace sora {

namespace {

// The spot angle uses the first pattern, the elevation and direction of a row the second, and
// Lit_DrawAnglePicture the third when it rewrites those two boxes.
const char *const kAngleFormat = "###0.00";
const char *const kDirectionFormat = "####0.00";
const char *const kPictureFormat = "#####0.00";
const QString kTitle = QStringLiteral("光源設定");

float textValue(const QLineEdit *box) { return float(box->text().toDouble()); }

// Index 3 is the ambient level in percent; 0 to 2 are red, green and blue.
int colourMaximum(int i) { return i == 3 ? 100 : 255; }

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter belongs to the boxes: it never presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The buddy gives the "&" letter in a caption its target: Alt with that letter moves the focus to
// the box.
QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

QString LightFileFilter() { return QStringLiteral("光源設定記録ファイル(*.mlt) | *.mlt"); }

bool FolderHoldsLightFiles(const QString &folder)
{
    // QDir takes an empty path as the current directory, which would then be searched by accident.
    if (folder.isEmpty())
        return false;
    return !QDir(folder).entryList({QStringLiteral("*.mlt")}, QDir::Files).isEmpty();
}

void OfferShippedLightFiles(const QString &shippedFolder, const QString &userFolder)
{
    // One light file in the user's folder is enough to stop the copying, so a user who deleted
    // some of the shipped files does not get them back. Once the folder holds none, the whole set
    // is offered again.
    if (shippedFolder.isEmpty() || FolderHoldsLightFiles(userFolder))
        return;
    const QDir shipped(shippedFolder);
    const QDir user(userFolder);
    for (const QString &name : shipped.entryList({QStringLiteral("*.mlt")}, QDir::Files)) {
        const QString copy = user.filePath(name);
        // The shipped files are read only; the copies are the user's to change.
        if (QFile::copy(shipped.filePath(name), copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    }
}

// ---------------------------------------------------------------- Lit_NewForm

Lit_NewForm::Lit_NewForm(std::function<void(const QString &)> create, MessagePresenter &messages, QWidget *parent)
    : QDialog(parent), m_create(std::move(create)), m_messages(messages)
{
    setWindowTitle(QStringLiteral("新規作成"));
    auto *layout = new QGridLayout(this);
    m_name = new QLineEdit(QStringLiteral("新規光源"), this);
    layout->addWidget(label(QStringLiteral("新規光源名："), m_name, this), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    QPushButton *ok = button(QStringLiteral("OK"), this);
    QPushButton *cancel = button(QStringLiteral("ｷｬﾝｾﾙ"), this);
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
    // Enter in the name box confirms it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With the suggestion selected, typing replaces it at once.
    m_name->selectAll();
}

void Lit_NewForm::OKCmd_Click()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        m_messages.show(QStringLiteral("エラー"), QStringLiteral("新規光源名を入力してください"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    // Runs while the form is still open, so a message from the callback appears before the form
    // closes. The form closes even if the callback could make no light.
    if (m_create)
        m_create(name);
    accept();
}

// ---------------------------------------------------------------- Lit_MainForm

Lit_MainForm::Lit_MainForm(LightDialogServices services, ProgramRequests &program, Lit_LightRows &rows,
                           CommonDialog &colours, MessagePresenter &messages, QWidget *parent)
    : QDialog(parent)
    , m_s(std::move(services))
    , m_program(program)
    , m_rows(rows)
    , m_colours(colours)
    , m_messages(messages)
{
    setWindowTitle(kTitle);
    setModal(false);
    // Has to come first: the lines below use the controls it makes.
    buildControls();
    keepOnTop(true);
    // Stays 0 until a light file has been loaded; 1 means that the copy at restoreCopyPath holds
    // the lights from before that load.
    m_restoreCopyMark = 0;
    // At 1 the type and switch handlers may send their change to the engine. selectRow and
    // LightName_Click hold it at 0 while they fill the controls.
    m_displayMark = 1;
    m_lightType->setCurrentIndex(0);
    // Presses in both angle pictures are later measured from this one centre.
    m_centreX = m_elevationPicture->centreX();
    m_centreY = m_elevationPicture->centreY();
    Lit_UpdateLoadButton();
    m_viewCheck->setChecked(false);
    // Records the user's view before the dialog can change it, so that restoreSavedView has
    // something to go back to.
    m_savedView.readFromEngine(0, 0);
}

Lit_MainForm::~Lit_MainForm() = default;

void Lit_MainForm::buildControls()
{
    auto *outer = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    m_lightName = new QComboBox(this);
    m_lightName->setEditable(true);
    // Enter in the editable box must not add an item of its own, because each item stands for a
    // row. Renaming goes through LightName_LostFocus instead.
    m_lightName->setInsertPolicy(QComboBox::NoInsert);
    m_lightName->setEditText(QStringLiteral("Light0"));
    m_lightName->setMinimumWidth(180);
    nameRow->addWidget(label(QStringLiteral("光源名(&M):"), m_lightName, this));
    nameRow->addWidget(m_lightName, 1);
    m_newCmd = button(QStringLiteral("光源を追加(&A)"), this);
    m_deleteCmd = button(QStringLiteral("光源を削除(&D)"), this);
    nameRow->addWidget(m_newCmd);
    nameRow->addWidget(m_deleteCmd);
    outer->addLayout(nameRow);

    auto *typeRow = new QHBoxLayout;
    m_lightType = new QComboBox(this);
    m_lightType->addItems({QStringLiteral("平行光源"), QStringLiteral("点光源"), QStringLiteral("ｽﾎﾟｯﾄﾗｲﾄ")});
    typeRow->addWidget(label(QStringLiteral("種類(&K):"), m_lightType, this));
    typeRow->addWidget(m_lightType);
    m_switch[0] = new QRadioButton(QStringLiteral("ON(&N)"), this);
    m_switch[1] = new QRadioButton(QStringLiteral("OFF(&F)"), this);
    typeRow->addWidget(m_switch[0]);
    typeRow->addWidget(m_switch[1]);
    typeRow->addStretch();
    outer->addLayout(typeRow);

    auto *body = new QHBoxLayout;
    auto *colours = new QGridLayout;
    colours->addWidget(new QLabel(QStringLiteral("光の色:"), this), 0, 0, 1, 3);
    const QString captions[4] = {QStringLiteral("赤(&R):"), QStringLiteral("緑(&G):"), QStringLiteral("青(&B):"),
                                 QStringLiteral("環境光(&E):")};
    for (int i = 0; i < 4; ++i) {
        m_rgbValue[size_t(i)] = new QLineEdit(i == 3 ? QStringLiteral("100") : QStringLiteral("255"), this);
        m_rgbValue[size_t(i)]->setMaximumWidth(50);
        m_rgbScroll[size_t(i)] = new QSlider(Qt::Horizontal, this);
        m_rgbScroll[size_t(i)]->setRange(0, colourMaximum(i));
        m_rgbLabel[size_t(i)] = label(captions[i], m_rgbValue[size_t(i)], this);
        // The three colours take rows 1 to 3; the ambient level skips to row 5 because the palette
        // button sits in row 4.
        const int row = i == 3 ? 5 : i + 1;
        colours->addWidget(m_rgbLabel[size_t(i)], row, 0);
        colours->addWidget(m_rgbValue[size_t(i)], row, 1);
        colours->addWidget(m_rgbScroll[size_t(i)], row, 2);
    }
    m_refCmd = button(QStringLiteral("ﾊﾟﾚｯﾄ(&C)..."), this);
    colours->addWidget(m_refCmd, 4, 2, Qt::AlignRight);
    body->addLayout(colours, 1);

    auto *place = new QGridLayout;
    m_locationLabel = new QLabel(QStringLiteral("位置:"), this);
    place->addWidget(m_locationLabel, 0, 0, 1, 2);
    const QString axes[3] = {QStringLiteral("&X:"), QStringLiteral("&Y:"), QStringLiteral("&Z:")};
    for (int i = 0; i < 3; ++i) {
        m_xyzValue[size_t(i)] = new QLineEdit(QStringLiteral("0.00"), this);
        m_xyzLabel[size_t(i)] = label(axes[i], m_xyzValue[size_t(i)], this);
        place->addWidget(m_xyzLabel[size_t(i)], i + 1, 0);
        place->addWidget(m_xyzValue[size_t(i)], i + 1, 1);
    }
    m_angleValue = new QLineEdit(QStringLiteral("0.00"), this);
    m_angleLabel = label(QStringLiteral("角度(&T):"), m_angleValue, this);
    place->addWidget(m_angleLabel, 4, 0);
    place->addWidget(m_angleValue, 4, 1);
    body->addLayout(place);

    auto *angles = new QGridLayout;
    m_elevationValue = new QLineEdit(QStringLiteral("0.00"), this);
    m_elevationLabel = label(QStringLiteral("仰角(&J):"), m_elevationValue, this);
    // Kind 1 is the elevation and kind 2 the direction, here and in the methods that take a
    // `kind`.
    m_elevationPicture = new AnglePicture(1, this);
    m_directionValue = new QLineEdit(QStringLiteral("0.00"), this);
    m_directionLabel = label(QStringLiteral("方向(&I):"), m_directionValue, this);
    m_directionPicture = new AnglePicture(2, this);
    angles->addWidget(m_elevationLabel, 0, 0);
    angles->addWidget(m_elevationValue, 0, 1);
    angles->addWidget(m_elevationPicture, 1, 0, 1, 2);
    angles->addWidget(m_directionLabel, 0, 2);
    angles->addWidget(m_directionValue, 0, 3);
    angles->addWidget(m_directionPicture, 1, 2, 1, 2);
    body->addLayout(angles);
    outer->addLayout(body);

    m_viewCheck = new QCheckBox(QStringLiteral("光源位置から見る(&V)"), this);
    outer->addWidget(m_viewCheck);

    auto *buttons = new QHBoxLayout;
    m_loadCmd = button(QStringLiteral("読込(&L)"), this);
    m_saveCmd = button(QStringLiteral("登録(&S)"), this);
    m_previewCmd = button(QStringLiteral("プレビュー(&P)"), this);
    m_restoreCmd = button(QStringLiteral("元に戻す(&U)"), this);
    m_cancelCmd = button(QStringLiteral("キャンセル"), this);
    m_okCmd = button(QStringLiteral("OK"), this);
    buttons->addWidget(m_loadCmd);
    buttons->addWidget(m_saveCmd);
    buttons->addStretch();
    for (QPushButton *b : {m_previewCmd, m_restoreCmd, m_cancelCmd, m_okCmd})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    // QComboBox::activated comes only from the user's choice, so setting the index from code does
    // not run LightName_Click.
    connect(m_lightName, qOverload<int>(&QComboBox::activated), this, [this](int item) { LightName_Click(item); });
    // Comes on Enter and again when the box loses the focus; the second time the name is unchanged
    // and the handler stops early.
    connect(m_lightName->lineEdit(), &QLineEdit::editingFinished, this, [this] { LightName_LostFocus(); });
    connect(m_lightType, qOverload<int>(&QComboBox::activated), this, [this](int type) { LightType_Click(type); });
    // QRadioButton::clicked is not raised by setChecked, so showing a row does not switch its
    // light.
    for (QRadioButton *s : m_switch)
        connect(s, &QRadioButton::clicked, this, [this] { Switch_Click(); });
    for (int i = 0; i < 4; ++i) {
        // QSlider::valueChanged is raised by code as well, which is why the methods that set a
        // slider block its signals first.
        connect(m_rgbScroll[size_t(i)], &QSlider::valueChanged, this, [this, i] { RGBScroll_Change(i); });
        QLineEdit *box = m_rgbValue[size_t(i)];
        // Letters count as 0, without a message: the box holds 0 before the
        // range check (bound after this) reads it.
        connect(box, &QLineEdit::editingFinished, this, [box] {
            if (!IsNumericText(box->text()))
                box->setText(QStringLiteral("0"));
        });
        RangeLimitedInput::integer(*box, 0, 0, colourMaximum(i), m_messages,
                                   [this, i](double value) { RGBValue_LostFocus(i, int(value)); });
        // RGBValue_LostFocus leaves the restore button alone, so Enter in the box enables it here.
        connect(m_rgbValue[size_t(i)], &QLineEdit::returnPressed, this, [this] { setRestoreEnabled(true); });
    }
    // A bad entry keeps the value the light has; without a light the boxes take nothing.
    const auto hasLight = [this] { return m_rows.count() != 0; };
    for (int i = 0; i < 3; ++i) {
        RangeLimitedInput *check =
            RangeLimitedInput::real(*m_xyzValue[size_t(i)], 0, -1e10f, 1e10f, m_s.lengthFormat, m_messages,
                                    [this, i](double value) { XYZValue_LostFocus(i, float(value)); });
        // Given as a function, so it reads the coordinate when it is needed and follows whichever
        // light is current by then.
        check->setFallback([this, i] { return double(lightAxis(i)); });
        check->setAppliesWhen(hasLight);
    }
    connect(m_angleValue, &QLineEdit::editingFinished, this, [this] { AngleValue_LostFocus(); });
    RangeLimitedInput *elevation =
        RangeLimitedInput::real(*m_elevationValue, 0, -1e10f, 1e10f, QLatin1String(kDirectionFormat), m_messages,
                                [this](double value) { ElevationValue_LostFocus(float(value)); });
    // m_lastElevation holds the angle of the row last shown or of the last mouse position in the
    // picture.
    elevation->setFallback([this] { return double(m_lastElevation); });
    elevation->setAppliesWhen(hasLight);
    RangeLimitedInput *direction =
        RangeLimitedInput::real(*m_directionValue, 0, -1e10f, 1e10f, QLatin1String(kDirectionFormat), m_messages,
                                [this](double value) { DirectionValue_LostFocus(float(value)); });
    direction->setFallback([this] { return double(m_lastDirection); });
    direction->setAppliesWhen(hasLight);
    for (AnglePicture *picture : {m_elevationPicture, m_directionPicture}) {
        const int kind = picture == m_elevationPicture ? 1 : 2;
        connect(picture, &AnglePicture::pressed, this, [this, kind](float x, float y) {
            m_dragging = true;
            anglePicturePressed(kind, x, y);
        });
        // Movement counts only between a press and a release; anglePictureReleased clears the
        // flag.
        connect(picture, &AnglePicture::moved, this, [this, kind](float x, float y) {
            if (m_dragging)
                anglePicturePressed(kind, x, y);
        });
        connect(picture, &AnglePicture::released, this, [this, kind] { anglePictureReleased(kind); });
    }
    // Ticking or clearing the box acts as a preview: the rows go to the engine, and Lit_SetView
    // then picks the light's view or the saved one.
    connect(m_viewCheck, &QCheckBox::clicked, this, [this] { PreviewCmd_Click(); });
    connect(m_refCmd, &QPushButton::clicked, this, [this] { RefCmd_Click(); });
    connect(m_newCmd, &QPushButton::clicked, this, [this] { NewCmd_Click(); });
    connect(m_deleteCmd, &QPushButton::clicked, this, [this] { DeleteCmd_Click(); });
    connect(m_previewCmd, &QPushButton::clicked, this, [this] { PreviewCmd_Click(); });
    connect(m_restoreCmd, &QPushButton::clicked, this, [this] { RestoreCmd_Click(); });
    connect(m_cancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(m_okCmd, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_loadCmd, &QPushButton::clicked, this, [this] { LoadCmd_Click(); });
    connect(m_saveCmd, &QPushButton::clicked, this, [this] { SaveCmd_Click(); });
}

// Callers drop the topmost state before they open another dialog and set it again afterwards, so
// that this window does not cover the other one.
void Lit_MainForm::keepOnTop(bool topmost) { KeepOnTop(this, topmost ? HwndTopmost : HwndNoTopmost); }

void Lit_MainForm::setRestoreEnabled(bool on) { m_restoreCmd->setEnabled(on); }

// Away from level 0 lights cannot be added, deleted, restored or given another type. Selecting row
// 0 comes last, because Lit_ShowLight narrows the delete button and the type list further for a
// fixed row.
void Lit_MainForm::fillLightList(int level)
{
    m_rows.Lit_FillLightList(level);
    const bool root = level == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_newCmd, m_deleteCmd, m_restoreCmd, m_lightType})
        w->setEnabled(root);
    fillList();
    selectRow(0);
}

void Lit_MainForm::fillList()
{
    const QSignalBlocker block(m_lightName);
    m_lightName->clear();
    for (int i = 0; i < m_rows.count(); ++i)
        m_lightName->addItem(m_rows.row(i).name);
}

void Lit_MainForm::selectRow(int row)
{
    if (row < 0 || row >= m_rows.count())
        return;
    m_rows.setCurrentRow(row);
    {
        const QSignalBlocker block(m_lightName);
        m_lightName->setCurrentIndex(row);
    }
    m_displayMark = 0;
    Lit_ShowLight(row);
    // Must follow Lit_ShowLight, since the pictures take their angles from the boxes it has just
    // filled.
    redrawPictures();
    m_displayMark = 1;
}

void Lit_MainForm::Lit_ShowLight(int row)
{
    if (row < 0 || row >= m_rows.count())
        return;
    const LightRow r = m_rows.row(row);
    // Rows store colour and ambient as fractions: a red of 0.2 shows as 51, an ambient of 0.35 as
    // 35.
    const float colour[4] = {r.record.colour.r * 255, r.record.colour.g * 255, r.record.colour.b * 255,
                             r.record.ambient * 100};
    for (int i = 0; i < 4; ++i)
        m_rgbValue[size_t(i)]->setText(FormatNumber(colour[i], QStringLiteral("0")));
    // Showing a row leaves its colour exact: only the user's slider moves store steps of 1/255.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(m_rgbScroll[size_t(i)]);
        m_rgbScroll[size_t(i)]->setValue(m_rgbValue[size_t(i)]->text().toInt());
    }
    {
        const QSignalBlocker block(m_lightType);
        // A type outside 0 to 2 shows as the nearest item, while the row keeps its own value.
        m_lightType->setCurrentIndex(std::clamp(r.record.type, 0, 2));
    }
    // This may redraw the pictures from boxes that still hold the previous light's angles. The
    // boxes are filled below, and the callers redraw the pictures after this method returns.
    enableForType(r.record.type);
    m_switch[0]->setChecked(r.switchOn == 1);
    m_switch[1]->setChecked(r.switchOn != 1);
    const float position[3] = {r.record.position.x, r.record.position.y, r.record.position.z};
    for (int i = 0; i < 3; ++i)
        m_xyzValue[size_t(i)]->setText(FormatNumber(position[i], m_s.lengthFormat));
    m_angleValue->setText(FormatNumber(r.record.spotAngle, QLatin1String(kAngleFormat)));
    m_directionValue->setText(FormatNumber(r.record.direction, QLatin1String(kDirectionFormat)));
    m_elevationValue->setText(FormatNumber(r.record.elevation, QLatin1String(kDirectionFormat)));
    // Both serve as the fallback for a bad entry and as the previous angle for the next mouse
    // press.
    m_lastDirection = r.record.direction;
    m_lastElevation = r.record.elevation;
    m_lightName->setEditText(r.name);
    // Keeps the engine's current light the same as the one shown, since the panes mark it.
    Qvi_SetCurrentLight(r.light);
    const bool fixed = m_rows.fixedRow(row);
    const bool root = m_rows.level() == 0;
    // A fixed row can be neither deleted nor given another type, even at the root.
    m_deleteCmd->setEnabled(root && !fixed);
    m_lightType->setEnabled(root && !fixed);
}

// Sets a picture and its box together so that the two agree. Some callers then read the angle back
// from the box, so the row stores the number as it is displayed.
void Lit_MainForm::Lit_DrawAnglePicture(int kind, float angle)
{
    AnglePicture *picture = kind == 1 ? m_elevationPicture : m_directionPicture;
    QLineEdit *box = kind == 1 ? m_elevationValue : m_directionValue;
    picture->setAngle(angle);
    box->setText(FormatNumber(angle, QLatin1String(kPictureFormat)));
}

void Lit_MainForm::redrawPictures()
{
    Lit_DrawAnglePicture(1, textValue(m_elevationValue));
    Lit_DrawAnglePicture(2, textValue(m_directionValue));
}

void Lit_MainForm::Lit_Redraw()
{
    redrawPictures();
    // With the box unticked the panes show the user's own view, which may have changed since, so
    // it is read again. With it ticked the engine may hold the light's view, which must not
    // replace the saved one.
    if (!m_viewCheck->isChecked())
        m_savedView.readFromEngine(0, 0);
}

void Lit_MainForm::Lit_SetView()
{
    if (m_rows.count() == 0)
        return;
    const LightRow &r = m_rows.current();
    // Type 1, the point light, has no direction to look along, so it gets the user's view even
    // when the box is ticked.
    if (r.record.type == 1 || !m_viewCheck->isChecked()) {
        m_savedView.writeToEngine(0, 0);
        return;
    }
    // Works on a copy that starts from the saved view: fields that the light does not supply keep
    // the user's values, and m_savedView stays ready for the way back.
    ViewPose view = m_savedView;
    float unused = 0;
    Qvi_GetLightView(r.light, view.eye, view.direction, unused, view.tilt, view.distance);
    view.writeToEngine(0, 0);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
}

void Lit_MainForm::restoreSavedView()
{
    // setChecked does not raise clicked, so no preview runs here and only the saved view is
    // written.
    m_viewCheck->setChecked(false);
    m_savedView.writeToEngine(0, 0);
}

void Lit_MainForm::Lit_EnableAngleControls(int on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_angleLabel, m_angleValue})
        w->setEnabled(on != 0);
}

void Lit_MainForm::Lit_EnableLocationControls(int on)
{
    m_locationLabel->setEnabled(on != 0);
    for (int i = 0; i < 3; ++i) {
        m_xyzLabel[size_t(i)]->setEnabled(on != 0);
        m_xyzValue[size_t(i)]->setEnabled(on != 0);
    }
}

void Lit_MainForm::Lit_EnableDirectionControls(int on)
{
    // A disabled group keeps showing the row's angles, so that leaving its
    // boxes later never stores a value the row did not have.
    for (QWidget *w : std::initializer_list<QWidget *>{m_elevationLabel, m_elevationValue, m_elevationPicture,
                                                       m_directionLabel, m_directionValue, m_directionPicture})
        w->setEnabled(on != 0);
    if (on != 0)
        redrawPictures();
}

// A parallel light (0) has only a direction, a point light (1) only a position, and a spotlight
// (2) has both as well as a cone angle. The view from the light needs a direction, so it is off
// for type 1.
void Lit_MainForm::enableForType(int type)
{
    Lit_EnableDirectionControls(type != 1 ? 1 : 0);
    Lit_EnableAngleControls(type == 2 ? 1 : 0);
    Lit_EnableLocationControls(type != 0 ? 1 : 0);
    m_viewCheck->setEnabled(type != 1);
}

void Lit_MainForm::LightName_Click(int item)
{
    if (item < 0 || item >= m_rows.count())
        return;
    m_displayMark = 0;
    m_rows.setCurrentRow(item);
    Lit_ShowLight(item);
    redrawPictures();
    // The record goes first, because Lit_SetView asks the engine for this light's view, and the
    // panes are drawn once both are in place. selectRow, by contrast, sends nothing.
    if (visibleForEngine()) {
        m_rows.pushRecord(item);
        Lit_SetView();
        m_program.RefreshPanes();
    }
    m_displayMark = 1;
    setRestoreEnabled(false);
}

void Lit_MainForm::LightName_LostFocus()
{
    if (m_rows.count() == 0)
        return;
    LightRow &r = m_rows.current();
    const QString text = m_lightName->currentText();
    if (text.isEmpty()) {
        m_messages.show(QStringLiteral("光源名の変更"), QStringLiteral("光源の名称は省略できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        m_lightName->setEditText(r.name);
        return;
    }
    // Without this test, each time the focus left the box the light would be sent again and the
    // panes redrawn.
    if (text == r.name)
        return;
    // The row must have the new name before LightName_Click runs, because Lit_ShowLight copies the
    // row's name back into the box.
    r.name = text;
    const int item = m_rows.currentRow();
    m_lightName->setItemText(item, text);
    LightName_Click(item);
}

void Lit_MainForm::LightType_Click(int type)
{
    if (m_rows.count() == 0 || type < 0 || type > 2)
        return;
    m_rows.current().record.type = type;
    enableForType(type);
    if (type != 1)
        redrawPictures();
    // When the test fails, the new type waits in the row until a preview or OK sends it.
    if (visibleForEngine() && m_displayMark == 1) {
        m_rows.pushRecord(m_rows.currentRow());
        Lit_SetView();
        m_program.RefreshPanes();
    }
    setRestoreEnabled(true);
}

void Lit_MainForm::Switch_Click()
{
    if (m_rows.count() == 0)
        return;
    m_rows.current().switchOn = m_switch[0]->isChecked() ? 1 : 0;
    if (visibleForEngine() && m_displayMark == 1) {
        m_program.RefreshPane(3);
        m_rows.pushSwitch(m_rows.currentRow());
        Lit_SetView();
        m_program.RefreshPanes();
    }
}

// Turns a box or slider number into the stored fraction: 51 becomes 0.2 for a colour, 40 becomes
// 0.4 for the ambient. The float divisor matters, as whole-number division would give 0 for
// everything below the maximum. The sliders can move while there are no lights, hence the check on
// the count.
void Lit_MainForm::setColourValue(int i, int value)
{
    if (m_rows.count() == 0)
        return;
    qv::LightRecord &record = m_rows.current().record;
    switch (i) {
    case 0: record.colour.r = value / 255.0f; break;
    case 1: record.colour.g = value / 255.0f; break;
    case 2: record.colour.b = value / 255.0f; break;
    default: record.ambient = value / 100.0f; break;
    }
}

void Lit_MainForm::RGBScroll_Change(int i)
{
    const int value = m_rgbScroll[size_t(i)]->value();
    // setText does not raise editingFinished, so the box does not call back into
    // RGBValue_LostFocus.
    m_rgbValue[size_t(i)]->setText(QString::number(value));
    setColourValue(i, value);
    setRestoreEnabled(true);
}

void Lit_MainForm::RGBValue_LostFocus(int i, int value)
{
    {
        // Unblocked, the slider would run RGBScroll_Change, which rewrites the box and enables the
        // restore button.
        const QSignalBlocker block(m_rgbScroll[size_t(i)]);
        m_rgbScroll[size_t(i)]->setValue(value);
    }
    setColourValue(i, value);
}

// Gives a reference into the current row, so that XYZValue_LostFocus can assign through it. There
// must be a current row; the position boxes see to that with their hasLight condition.
float &Lit_MainForm::lightAxis(int i)
{
    qv::Vec3 &position = m_rows.current().record.position;
    return i == 0 ? position.x : i == 1 ? position.y : position.z;
}

void Lit_MainForm::XYZValue_LostFocus(int i, float value)
{
    lightAxis(i) = value;
    setRestoreEnabled(true);
}

void Lit_MainForm::AngleValue_LostFocus()
{
    if (m_rows.count() == 0)
        return;
    const QString text = m_angleValue->text();
    double value = IsNumericText(text) ? NumericTextValue(text) : 0;
    // This box has no RangeLimitedInput, so values are pulled into range without a message: "120"
    // becomes 90, while "-5" and "abc" become 0.
    value = std::clamp(value, 0.0, 90.0);
    m_angleValue->setText(FormatNumber(value, QLatin1String(kAngleFormat)));
    m_rows.current().record.spotAngle = float(value);
    setRestoreEnabled(true);
}

void Lit_MainForm::ElevationValue_LostFocus(float value)
{
    // An entry of 120 becomes 90 and one of -100 becomes -90; the box is then rewritten to show
    // it.
    value = std::clamp(value, -90.0f, 90.0f);
    Lit_DrawAnglePicture(1, value);
    m_rows.current().record.elevation = textValue(m_elevationValue);
    setRestoreEnabled(true);
}

void Lit_MainForm::DirectionValue_LostFocus(float value)
{
    value = FoldDirection(value);
    Lit_DrawAnglePicture(2, value);
    // The row gets the folded number itself here, not the text of the box as the elevation does.
    m_rows.current().record.direction = value;
}

// Only the picture, its box and the last angle follow the mouse. The row is written once, in
// anglePictureReleased, from what the box shows by then.
void Lit_MainForm::anglePicturePressed(int kind, float x, float y)
{
    if (kind == 1) {
        const float e = AnglePictureAngle(1, m_centreX, m_centreY, x, y, m_lastElevation);
        Lit_DrawAnglePicture(1, e);
        m_lastElevation = e;
    } else {
        const float a = AnglePictureAngle(2, m_centreX, m_centreY, x, y, m_lastDirection);
        Lit_DrawAnglePicture(2, a);
        m_lastDirection = a;
    }
}

void Lit_MainForm::anglePictureReleased(int kind)
{
    // Cleared before the check on the count, so that a drag ends even when there are no lights.
    m_dragging = false;
    if (m_rows.count() == 0)
        return;
    qv::LightRecord &record = m_rows.current().record;
    if (kind == 1)
        record.elevation = textValue(m_elevationValue);
    else
        record.direction = textValue(m_directionValue);
    setRestoreEnabled(true);
}

void Lit_MainForm::RefCmd_Click()
{
    keepOnTop(false);
    m_colours.setOwner(this);
    m_colours.setFlags(CommonDialog::ColorInit | CommonDialog::FullOpen);
    m_colours.setCancelError(true);
    // The mask keeps a component within its 8 bits, so that it cannot spill into its neighbour in
    // the packed colour.
    const quint32 r = quint32(m_rgbValue[0]->text().toInt()) & 0xFF;
    const quint32 g = quint32(m_rgbValue[1]->text().toInt()) & 0xFF;
    const quint32 b = quint32(m_rgbValue[2]->text().toInt()) & 0xFF;
    // Red sits in the lowest byte: red 255, green 128 and blue 0 pack to 0x0080FF.
    m_colours.setColor(r | (g << 8) | (b << 16));
    if (m_colours.ShowColor()) {
        const quint32 chosen = m_colours.color();
        const int parts[3] = {int(chosen & 0xFF), int((chosen >> 8) & 0xFF), int((chosen >> 16) & 0xFF)};
        // The ambient, index 3, is not part of the picked colour and keeps its value.
        for (int i = 0; i < 3; ++i) {
            m_rgbValue[size_t(i)]->setText(QString::number(parts[i]));
            // The blocked slider does not store the value, so setColourValue is called directly
            // below.
            const QSignalBlocker block(m_rgbScroll[size_t(i)]);
            m_rgbScroll[size_t(i)]->setValue(parts[i]);
            setColourValue(i, parts[i]);
        }
        setRestoreEnabled(true);
    }
    keepOnTop(true);
}

void Lit_MainForm::addLight(const QString &name)
{
    if (m_rows.Lit_CreateLight(name) < 0) {
        // The scene holds as many lights as it can: say so rather than add nothing in silence.
        m_messages.show(QStringLiteral("光源の追加"),
                        QStringLiteral("光源は%1個までしか作れません。").arg(Qvi_GetMaxLightNum()),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    // The item is appended at the end of the list, and its index has to match the new row's, which
    // is used to select it.
    m_lightName->addItem(m_rows.current().name);
    const int row = m_rows.currentRow();
    m_lightName->setCurrentIndex(row);
    LightName_Click(row);
}

void Lit_MainForm::NewCmd_Click()
{
    keepOnTop(false);
    {
        // The inner block destroys the form before this dialog becomes topmost again.
        Lit_NewForm form([this](const QString &name) { addLight(name); }, m_messages, this);
        form.exec();
    }
    keepOnTop(true);
    setRestoreEnabled(false);
    m_program.markDocumentModified();
}

void Lit_MainForm::DeleteCmd_Click()
{
    const int row = m_rows.currentRow();
    // Repeats the conditions that disable the button, so that a fixed light is kept even if the
    // method is called some other way.
    if (m_rows.count() == 0 || m_rows.fixedRow(row) || m_rows.level() != 0)
        return;
    if (m_messages.show(QStringLiteral("光源の削除"), QStringLiteral("この光源を削除します。よろしいですか。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return;
    m_program.RefreshPane(3);
    // Kept in a variable because the parts window needs the engine's index after the light itself
    // is gone.
    const int light = m_rows.row(row).light;
    // Unlike edits to a row, a deletion reaches the engine at once and does not wait for OK.
    Qvi_DelLight(light);
    if (m_program.partsWindowShown() && m_s.Lev_RemoveLightNode)
        m_s.Lev_RemoveLightNode(light);
    {
        const QSignalBlocker block(m_lightName);
        m_lightName->removeItem(row);
    }
    m_rows.removeRow(row);
    // After the last light is gone selectRow does nothing, as no index passes its range check.
    selectRow(m_rows.currentRow());
    m_program.markDocumentModified();
    m_program.RefreshPane(3);
}

void Lit_MainForm::PreviewCmd_Click()
{
    // Marks that the engine now holds values not yet confirmed with OK, so that Cancel and the
    // restore button know to use the backup rows.
    m_rows.g_LightsApplied = 1;
    m_program.RefreshPane(3);
    // All rows are sent, since lights edited earlier may still have changes waiting.
    for (int i = 0; i < m_rows.count(); ++i)
        m_rows.pushRecord(i);
    Lit_SetView();
    m_program.RefreshPanes();
}

void Lit_MainForm::RestoreCmd_Click()
{
    if (m_rows.count() == 0)
        return;
    const int row = m_rows.currentRow();
    // After a preview the engine may hold the edited values, so the old ones come from the backup
    // and are sent again. Otherwise the row is simply read back from the engine.
    if (m_rows.g_LightsApplied == 1) {
        m_rows.row(row) = m_rows.backup(row);
        m_program.RefreshPane(3);
        m_rows.pushRecord(row);
        m_rows.pushSwitch(row);
    } else {
        m_rows.readBack(row);
    }
    Lit_ShowLight(row);
    redrawPictures();
    m_program.RefreshPanes();
    m_program.RefreshPane(3);
    setRestoreEnabled(false);
}

void Lit_MainForm::OKCmd_Click()
{
    bool refused = false;
    for (int i = 0; i < m_rows.count(); ++i) {
        m_rows.pushRecord(i);
        if (m_rows.pushSwitch(i) != 0) {
            // The engine kept the light off: the row says what the engine holds.
            refused = true;
            m_rows.row(i).switchOn = Qvi_GetLightSwitch(m_rows.row(i).light);
        }
    }
    // Must follow the loop, so that the backup holds the switches as the engine accepted them.
    m_rows.Lit_SaveBackupRows();
    m_rows.g_LightsApplied = 0;
    restoreSavedView();
    // One message covers all refused lights, shown before finish() closes the dialog.
    if (refused)
        m_messages.show(QStringLiteral("メッセージ"),
                        QStringLiteral("一度にオンにできる最大光源数を超えました。\n超えた分の光源はオフに設定されました。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    finish();
    m_program.markDocumentModified();
}

void Lit_MainForm::putLightsBack()
{
    // A load refills the row table, so the way back past it is the copy on disk, not the backup
    // rows.
    if (m_restoreCopyMark != 0) {
        Lit_LoadLightFile(m_s.restoreCopyPath);
        return;
    }
    // Without an open preview there is nothing to take back from the engine.
    if (m_rows.g_LightsApplied != 1)
        return;
    // The rows come first, because the calls below send what the rows hold.
    m_rows.Lit_RestoreBackupRows();
    for (int i = 0; i < m_rows.count(); ++i) {
        m_program.RefreshPane(3);
        m_rows.pushRecord(i);
        m_rows.pushSwitch(i);
    }
    m_rows.g_LightsApplied = 0;
}

void Lit_MainForm::CancelCmd_Click()
{
    // finish() sets the flag, so a second request while the dialog is closing does not put the
    // lights back again.
    if (m_closing)
        return;
    // Lights and view both go back before finish() refreshes the panes, so that these draw the
    // restored scene.
    putLightsBack();
    restoreSavedView();
    finish();
}

// QDialog calls this for Escape, which therefore undoes changes just as the cancel button does.
void Lit_MainForm::reject() { CancelCmd_Click(); }

void Lit_MainForm::closeEvent(QCloseEvent *event)
{
    keepOnTop(false);
    // The close box counts as キャンセル; the session hides and lets go of the dialog.
    event->ignore();
    CancelCmd_Click();
    if (m_program.partsWindowShown())
        m_program.raisePartsWindow();
}

void Lit_MainForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The user may have turned the view in another window meanwhile, so a return to the dialog
    // reads it again. Activation during closing is ignored.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing)
        Lit_Redraw();
}

FileDialogRequest Lit_MainForm::lightFileRequest(const QString &title, const QString &fileName)
{
    // The user's light folder is made before either file dialog shows it.
    if (!m_s.lightFolder.isEmpty()) {
        // mkpath also succeeds when the folder exists, so it can run before every file dialog.
        QDir().mkpath(m_s.lightFolder);
        OfferShippedLightFiles(m_s.shippedLightFolder, m_s.lightFolder);
    }
    FileDialogRequest request;
    request.title = title;
    request.folder = m_s.lightFolder;
    request.fileName = fileName;
    request.filter = LightFileFilter();
    return request;
}

void Lit_MainForm::fileFailed(const QString &text, const QString &path)
{
    m_messages.show(kTitle, text + u'\n' + QFileInfo(path).fileName(), MessagePresenter::Icon::Warning,
                    MessagePresenter::Buttons::Ok);
}

void Lit_MainForm::finish()
{
    // Set before the hook, because hiding the dialog can bring activation or close events back
    // into it.
    m_closing = true;
    // The hook must not destroy the dialog on the spot: m_program is used right after it, and
    // OKCmd_Click and closeEvent go on using it as well.
    if (m_s.Lit_CloseLightDialog)
        m_s.Lit_CloseLightDialog();
    m_program.RefreshAllPanes();
}

void Lit_MainForm::Lit_UpdateLoadButton()
{
    // The shipped folder counts too, since the load dialog offers it in its sidebar.
    m_loadCmd->setEnabled(FolderHoldsLightFiles(m_s.lightFolder) || FolderHoldsLightFiles(m_s.shippedLightFolder));
}

void Lit_MainForm::SaveCmd_Click()
{
    keepOnTop(false);
    FileDialogRequest request = lightFileRequest(QStringLiteral("光源設定の登録"), QStringLiteral("ユーザー.mlt"));
    request.defaultSuffix = QStringLiteral("mlt");
    // A missing hook is treated like a cancelled file dialog.
    const std::optional<QString> chosen = m_s.saveFile ? m_s.saveFile(request) : std::nullopt;
    // The call takes no rows: the file is written from the lights the engine holds.
    if (chosen && Qvi_SaveLightFile(*chosen, -1, 0) != 0)
        fileFailed(QStringLiteral("光源設定ファイルを保存できませんでした。"), *chosen);
    keepOnTop(true);
    // The file just saved may be the first one there is, which makes loading possible.
    Lit_UpdateLoadButton();
}

void Lit_MainForm::LoadCmd_Click()
{
    keepOnTop(false);
    FileDialogRequest request = lightFileRequest(QStringLiteral("光源設定の読込"), QStringLiteral("*.mlt"));
    if (!m_s.shippedLightFolder.isEmpty())
        request.sidebarFolders = {m_s.shippedLightFolder};
    const std::optional<QString> chosen = m_s.openFile ? m_s.openFile(request) : std::nullopt;
    if (!chosen) {
        keepOnTop(true);
        return;
    }
    // The restore copy keeps the lights as they were before the first load
    // of this opening, so that キャンセル goes back past every load.
    const bool first = m_restoreCopyMark == 0;
    // On later loads the copy is left alone; saving it again would replace the original lights
    // with those of an earlier load.
    const bool kept = !first || Qvi_SaveLightFile(m_s.restoreCopyPath, -1, 0) == 0;
    if (Lit_LoadLightFile(*chosen)) {
        // The mark is set only when the copy was written and the load went through, since
        // putLightsBack relies on that copy.
        if (first && kept)
            m_restoreCopyMark = 1;
    } else {
        fileFailed(QStringLiteral("光源設定ファイルを読み込めませんでした。"), *chosen);
    }
    m_program.RefreshPane(3);
    // The orthographic panes mark the current light, which a load changes.
    m_program.RefreshPanes();
    keepOnTop(true);
}

bool Lit_MainForm::Lit_LoadLightFile(const QString &path)
{
    // The switches as they are, for a file that cannot be read.
    std::vector<std::pair<int, int>> switches;
    QString name;
    // Read from the engine, not the rows, because the rows may hold switches that were not sent
    // yet.
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetNextLightIndex(name))
        switches.emplace_back(light, Qvi_GetLightSwitch(light));

    // Both ways out of the method undo this with the same call and a 1.
    Qvi_SetPartsDisp(0, 0);
    Qvi_OffAllLights();
    m_program.RefreshPane(3);
    if (Qvi_LoadLightFile(path, -1, 0) != 0) {
        // Turns on only the lights that were on before, as all were switched off ahead of the
        // load.
        for (const auto &[light, on] : switches)
            if (on == 1)
                Qvi_OnLight(light);
        Qvi_SetPartsDisp(0, 1);
        return false;
    }
    // The rows still describe the lights from before the load, so the table and the name list are
    // rebuilt, at the same level, before any switch is sent.
    fillLightList(m_rows.level());
    // At the root the restore button stays usable after a load.
    Qvi_SetPartsDisp(0, 1);
    // Sends the switches of the refilled rows, so that the engine and the dialog agree on which
    // lights are on.
    for (int i = 0; i < m_rows.count(); ++i)
        m_rows.pushSwitch(i);
    return true;
}

} // namespace sora
