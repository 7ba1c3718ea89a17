#include "views/numeric_view_dialog.h"

#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "views/view_name_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

namespace {

const QString kAngleShown = QStringLiteral("#####0.00");
const QString kAngleRead = QStringLiteral("####0.00");
constexpr float kHuge = 1e10f;

Vector3 sum(const Vector3 &a, const Vector3 &b, float f)
{
    return Vector3{a.x + b.x * f, a.y + b.y * f, a.z + b.z * f};
}

Vector3 minus(const Vector3 &a, const Vector3 &b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

float lengthOf(const Vector3 &v) { return float(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z)); }

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Viw_NumericForm::Viw_NumericForm(ViewDialogServices services, std::function<void()> closed,
                                 MessagePresenter &messages, QWidget *parent)
    : QDialog(parent), m_s(std::move(services)), m_closed(std::move(closed)), m_messages(messages)
{
    setWindowTitle(QStringLiteral("視点数値設定"));
    setModal(false);
    buildControls();
    KeepOnTop(this, HwndTopmost);
    Qvi_GetTheCenter(m_entryCentre);
    Qvi_GetUnitFactor(m_entryUnitFactor);
    Qvi_ViewWholeOrthogonal(1);
    if (m_s.RefreshOrthoPanes)
        m_s.RefreshOrthoPanes();
    FillViewNameList();
    m_entry.readFromEngine(0, 0);
    readView(0, 0);
    showFields();
    m_deleteCmd->setEnabled(false);
    const bool root = !m_s.currentLevel || m_s.currentLevel() < 1;
    m_registerCmd->setEnabled(root);
    m_combo->setEnabled(root);
}

Viw_NumericForm::~Viw_NumericForm() = default;

void Viw_NumericForm::buildControls()
{
    auto *database = new QGroupBox(QStringLiteral("視点ＤＢ"), this);
    m_combo = new QComboBox(database);
    m_combo->setMinimumWidth(200);
    m_registerCmd = button(QStringLiteral("登録"), database);
    m_deleteCmd = button(QStringLiteral("削除"), database);
    auto *dbLayout = new QGridLayout(database);
    dbLayout->addWidget(new QLabel(QStringLiteral("視点名"), database), 0, 0);
    dbLayout->addWidget(m_combo, 0, 1, 1, 2);
    dbLayout->addWidget(m_registerCmd, 1, 1);
    dbLayout->addWidget(m_deleteCmd, 1, 2);

    auto *fields = new QGridLayout;
    const char *const axes[3] = {"Ｘ", "Ｙ", "Ｚ"};
    for (int i = 0; i < 8; ++i) {
        m_data[size_t(i)] = new QLineEdit(this);
        m_data[size_t(i)]->setAlignment(Qt::AlignRight);
        m_data[size_t(i)]->installEventFilter(this);
    }
    fields->addWidget(new QLabel(QStringLiteral("視点"), this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("注視点"), this), 1, 0);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            fields->addWidget(new QLabel(QString::fromUtf8(axes[i]), this), row, 1 + 2 * i);
            fields->addWidget(m_data[size_t(row * 3 + i)], row, 2 + 2 * i);
        }
    fields->addWidget(new QLabel(QStringLiteral("画角"), this), 2, 1);
    fields->addWidget(m_data[6], 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("傾き"), this), 2, 3);
    fields->addWidget(m_data[7], 2, 4);

    m_cameraMode = new QCheckBox(QStringLiteral("カメラをドラッグできるようにする"), this);
    m_cameraMode->setChecked(true);
    m_okCmd = new QPushButton(QStringLiteral("ＯＫ"), this);
    m_okCmd->setDefault(true);
    m_cancelCmd = button(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_previewCmd = button(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_cameraMode);
    commands->addStretch();
    commands->addWidget(m_previewCmd);
    commands->addWidget(m_okCmd);
    commands->addWidget(m_cancelCmd);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(database);
    layout->addLayout(fields);
    layout->addLayout(commands);

    connect(m_combo, &QComboBox::activated, this, [this] { ViewNameCombo_Click(); });
    connect(m_previewCmd, &QPushButton::clicked, this, [this] { PreviewCmd_Click(); });
    connect(m_okCmd, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(m_registerCmd, &QPushButton::clicked, this, [this] { RegisterCmd_Click(); });
    connect(m_deleteCmd, &QPushButton::clicked, this, [this] { DeleteCmd_Click(); });
    connect(m_cameraMode, &QCheckBox::clicked, this, [this] { CameraModeCheck_Click(); });
}

QString Viw_NumericForm::lengthFormat() const
{
    return m_s.lengthFormat ? m_s.lengthFormat() : QStringLiteral("####0.0");
}

bool Viw_NumericForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || m_finished)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ViewDataText_LostFocus(0);
            return true;
        }
        if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            m_okCmd->setDefault(false);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ViewDataText_LostFocus(0);
    }
    return QDialog::eventFilter(watched, event);
}

void Viw_NumericForm::setViewData(const EyeTargetView &view)
{
    m_eye = view.eye;
    m_target = sum(view.eye, view.direction, view.distance);
    m_fovy = view.angle;
    m_bank = view.tilt;
    m_distance = view.distance;
}

EyeTargetView Viw_NumericForm::getViewData() const
{
    EyeTargetView v;
    v.eye = m_eye;
    const Vector3 along = minus(m_target, m_eye);
    // A distance not yet taken from the fields (0) takes the fields' own.
    v.distance = m_distance != 0 ? m_distance : lengthOf(along);
    v.direction = v.distance != 0 ? Vector3{along.x / v.distance, along.y / v.distance, along.z / v.distance} : along;
    v.angle = m_fovy;
    v.tilt = m_bank;
    return v;
}

void Viw_NumericForm::readView(int kind, int handle)
{
    ViewPose pose;
    if (pose.readFromEngine(kind, handle) != 0)
        return;
    EyeTargetView v;
    v.eye = pose.eye;
    v.direction = pose.direction;
    v.angle = pose.angle;
    v.tilt = pose.tilt;
    v.distance = pose.distance;
    setViewData(v);
}

void Viw_NumericForm::showFields()
{
    const QString length = lengthFormat();
    const Vector3 *points[2] = {&m_eye, &m_target};
    for (int row = 0; row < 2; ++row) {
        m_data[size_t(row * 3)]->setText(FormatNumber(points[row]->x, length));
        m_data[size_t(row * 3 + 1)]->setText(FormatNumber(points[row]->y, length));
        m_data[size_t(row * 3 + 2)]->setText(FormatNumber(points[row]->z, length));
    }
    m_data[6]->setText(FormatNumber(m_fovy, kAngleShown));
    m_data[7]->setText(FormatNumber(m_bank, kAngleShown));
}

void Viw_NumericForm::ReadViewFields()
{
    const QString length = lengthFormat();
    Vector3 *points[2] = {&m_eye, &m_target};
    for (int row = 0; row < 2; ++row) {
        points[row]->x = CheckRealRange(*m_data[size_t(row * 3)], points[row]->x, -kHuge, kHuge, length, m_messages);
        points[row]->y =
            CheckRealRange(*m_data[size_t(row * 3 + 1)], points[row]->y, -kHuge, kHuge, length, m_messages);
        points[row]->z =
            CheckRealRange(*m_data[size_t(row * 3 + 2)], points[row]->z, -kHuge, kHuge, length, m_messages);
    }
    m_fovy = CheckRealRange(*m_data[6], m_fovy, 1, 179, kAngleRead, m_messages);
    m_bank = CheckRealRange(*m_data[7], m_bank, -90, 90, kAngleRead, m_messages);
}

void Viw_NumericForm::ViewDataText_LostFocus(int)
{
    ReadViewFields();
    m_okCmd->setDefault(true);
}

void Viw_NumericForm::applyFields()
{
    ReadViewFields();
    Vector3 along = minus(m_target, m_eye);
    const float distance = lengthOf(along);
    if (distance == 0) {
        // An eye on its target looks nowhere: the view stays as it is.
        m_messages.show(QStringLiteral("入力値不正"), QStringLiteral("視点と注視点を同じ位置にすることはできません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    m_distance = distance;
    QString name = CurrentViewName();
    Qvi_SetView(0, 0, m_eye, along, m_fovy, m_bank, m_distance, name);
}

void Viw_NumericForm::FillViewNameList()
{
    m_combo->clear();
    QString name;
    const int current = Qvi_GetViewNameTop(0, name);
    m_combo->addItem(name, current);
    m_combo->setCurrentIndex(0);
    ViewNameCombo_Click();
    for (int h = Qvi_GetViewNameTop(1, name); h != -1; h = Qvi_GetViewNameNext(1, name))
        m_combo->addItem(name, h);
}

int Viw_NumericForm::shownHandle() const { return m_combo->currentIndex() >= 0 ? m_combo->currentData().toInt() : -1; }

void Viw_NumericForm::ViewNameCombo_Click()
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return;
    if (index == 0) {
        readView(0, 0);
        m_deleteCmd->setEnabled(false);
    } else {
        ViewPose pose;
        pose.readFromEngine(1, m_combo->currentData().toInt());
        pose.name = CurrentViewName();
        pose.writeToEngine(0, 0);
        readView(0, 0);
        if (m_s.RefreshPanes)
            m_s.RefreshPanes();
        m_deleteCmd->setEnabled(true);
    }
    showFields();
}

void Viw_NumericForm::PreviewCmd_Click()
{
    applyFields();
    Qvi_ViewWholeOrthogonal(1);
    if (m_s.RefreshPanes)
        m_s.RefreshPanes();
}

void Viw_NumericForm::RegisterCmd_Click()
{
    ReadViewFields();
    ViewNameSource source;
    source.fromViewDialog = true;
    source.writeView = [this](int handle, const QString &name) {
        Vector3 along = minus(m_target, m_eye);
        float distance = lengthOf(along);
        if (distance == 0) {
            // The fields name no line of sight: the current view is registered.
            ViewPose pose;
            pose.readFromEngine(0, 0);
            pose.name = name;
            pose.writeToEngine(1, handle);
            return;
        }
        QString n = name;
        Qvi_SetView(1, handle, m_eye, along, m_fovy, m_bank, distance, n);
    };
    source.shownHandle = [this] { return shownHandle(); };
    source.addToList = [this](const QString &name, int handle) { m_combo->addItem(name, handle); };
    source.keepViewDialogOnTop = [this](bool topmost) { KeepOnTop(this, topmost ? HwndTopmost : HwndNoTopmost); };
    {
        Viw_NameForm form(m_s, std::move(source), this);
        form.NameText()->setText(m_combo->currentText());
        form.exec();
    }
    FillViewNameList();
    if (m_s.Mai_ViewPointToMenu)
        m_s.Mai_ViewPointToMenu();
    if (m_s.Viw_FillViewList)
        m_s.Viw_FillViewList();
}

void Viw_NumericForm::DeleteCmd_Click()
{
    const int index = m_combo->currentIndex();
    if (index < 1)
        return;
    const int handle = m_combo->currentData().toInt();
    Qvi_DeleteView(1, handle);
    if (m_s.partsWindowShown && m_s.partsWindowShown() && m_s.Lev_RemoveViewNode)
        m_s.Lev_RemoveViewNode(handle);
    m_combo->setCurrentIndex(index - 1);
    ViewNameCombo_Click();
    m_combo->removeItem(index);
    ViewNameCombo_Click();
    FillViewNameList();
    if (m_s.Mai_ViewPointToMenu)
        m_s.Mai_ViewPointToMenu();
    if (m_s.Viw_FillViewList)
        m_s.Viw_FillViewList();
    if (m_s.markDocumentModified)
        m_s.markDocumentModified();
}

void Viw_NumericForm::CameraModeCheck_Click()
{
    if (m_s.SetProgramState)
        m_s.SetProgramState(m_cameraMode->isChecked() ? 7 : 0);
}

void Viw_NumericForm::OKCmd_Click()
{
    ReadViewFields();
    if (lengthOf(minus(m_target, m_eye)) == 0) {
        applyFields(); // says why, and leaves the dialog open
        return;
    }
    finish(true);
}

void Viw_NumericForm::CancelCmd_Click() { finish(false); }

void Viw_NumericForm::finish(bool ok)
{
    if (m_finished)
        return;
    m_finished = true;
    if (ok)
        applyFields();
    else
        m_entry.writeToEngine(0, 0);
    hide();
    if (m_s.setOpenViewDialog)
        m_s.setOpenViewDialog(0);
    Qvi_SetCameraMode(0);
    if (m_s.enableViewEasySetMenu)
        m_s.enableViewEasySetMenu(true);
    Qvi_SetTheCenter(m_entryCentre);
    Qvi_SetUnitFactor(m_entryUnitFactor);
    if (ok) {
        if (m_s.RefreshAllPanes)
            m_s.RefreshAllPanes();
        if (m_s.markDocumentModified)
            m_s.markDocumentModified();
        if (m_s.SetProgramState)
            m_s.SetProgramState(0);
    } else {
        if (m_s.SetProgramState)
            m_s.SetProgramState(0);
        if (m_s.RefreshAllPanes)
            m_s.RefreshAllPanes();
    }
    KeepOnTop(this, HwndNoTopmost);
    if (m_s.partsWindowShown && m_s.partsWindowShown() && m_s.setPartsWindowPos)
        m_s.setPartsWindowPos(-1);
    if (m_closed)
        m_closed();
}

void Viw_NumericForm::reject() { CancelCmd_Click(); }

void Viw_NumericForm::closeEvent(QCloseEvent *event)
{
    CancelCmd_Click();
    event->accept();
}

} // namespace sora
