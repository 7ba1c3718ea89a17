/*
 * Builds the placement base dialog and edits the caller's base in place. Radio clicks write to the
 * base at once, while typed coordinates pass through a range check per box first. The constructor
 * copies the base before any control exists; OK reads the boxes and then saves, and Cancel assigns
 * that copy back. The arrays of boxes, checks and side buttons share one axis index: 0 for x, 1
 * for y, 2 for z.
 */
#include "placement_base_dialog.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "panes/drag_placement_base.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

constexpr float kLargestBase = 1e10f;

// Returns a reference so that callers can assign through it; an axis other than 0 or 1 gives z.
float &component(Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

} // namespace

PlacementBaseDialog::PlacementBaseDialog(PlacementBase &base, QString lengthFormat, MessagePresenter &messages,
                                         QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_saved(base)
    , m_format(std::move(lengthFormat))
    , m_messages(messages)
{
    setWindowTitle(QStringLiteral("配置基準位置の設定"));
    setModal(true);
    buildControls();
    showBase();
}

void PlacementBaseDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *rules = new QButtonGroup(this);
    const QString ruleCaptions[] = {QStringLiteral("配置基準面上に配置"), QStringLiteral("他のオブジェクトにくっつけて配置")};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(ruleCaptions[i], this);
        rules->addButton(option, i);
        layout->addWidget(option);
        m_allocate[std::size_t(i)] = option;
        // clicked() comes from a press and not from setChecked(), so showBase() can set the
        // buttons without writing to the base.
        connect(option, &QRadioButton::clicked, this, [this, i] { m_base.allocateType = i; });
    }
    layout->addWidget(new QLabel(QStringLiteral("（他のオブジェクトが無い場合は、 ") + QStringLiteral("  配置基準面に配置）"), this));
    layout->addWidget(new QLabel(QStringLiteral("（形状の新規作成時の基準面としても利用）"), this));

    const QString frames[] = {QStringLiteral("Y-Z平面 (側面図での配置)"), QStringLiteral("X-Z平面 (正面図での配置)"),
                              QStringLiteral("X-Y平面 (上面図での配置)")};
    const QString sides[3][2] = {{QStringLiteral("左"), QStringLiteral("右")},
                                 {QStringLiteral("手前"), QStringLiteral("奥")},
                                 {QStringLiteral("下"), QStringLiteral("上")}};
    for (int axis = 0; axis < 3; ++axis) {
        auto *frame = new QGroupBox(frames[axis], this);
        auto *row = new QHBoxLayout(frame);
        auto *box = new QLineEdit(frame);
        box->installEventFilter(this);
        row->addWidget(box);
        m_boxes[std::size_t(axis)] = box;
        // A bad entry keeps the value the base has; only typed text is read,
        // so a value the box merely shows rounded stays exact.
        RangeLimitedInput *check = RangeLimitedInput::real(
            *box, component(m_base.basePoint, axis), -kLargestBase, kLargestBase, m_format, m_messages,
            [this, axis](double value) {
                component(m_base.basePoint, axis) = float(value);
                // The fallback value follows each accepted entry; otherwise it would remain the
                // coordinate the dialog opened with. The check is looked up by axis because its
                // pointer is stored only after this callback has been made.
                m_checks[std::size_t(axis)]->setDefaultValue(value);
            });
        check->setChecksTypedTextOnly(true);
        m_checks[std::size_t(axis)] = check;
        // Each plane has a group of its own, so picking a side for one axis leaves the other two
        // as they are.
        auto *group = new QButtonGroup(frame);
        for (int i = 0; i < 2; ++i) {
            auto *option = new QRadioButton(sides[axis][i], frame);
            group->addButton(option, i);
            row->addWidget(option);
            m_dirs[std::size_t(axis)][std::size_t(i)] = option;
            connect(option, &QRadioButton::clicked, this,
                    [this, axis, i] { component(m_base.baseDir, axis) = i == 1 ? 1.0f : -1.0f; });
        }
        layout->addWidget(frame);
    }

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PlacementBaseDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PlacementBaseDialog::reject);
    layout->addWidget(buttons);
}

void PlacementBaseDialog::showBase()
{
    m_allocate[m_base.allocateType == 0 ? 0 : 1]->setChecked(true);
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit *box = m_boxes[std::size_t(axis)];
        box->setText(FormatNumber(double(component(m_base.basePoint, axis)), m_format));
        // Marks the text as not typed. With a two-decimal format, for example, 1.234 shows as
        // 1.23, and OK must not write 1.23 back.
        box->setModified(false);
        // Exactly 1 selects the plus side and any other value shows as minus; the stored direction
        // changes only on a click.
        m_dirs[std::size_t(axis)][component(m_base.baseDir, axis) == 1.0f ? 1 : 0]->setChecked(true);
    }
}

void PlacementBaseDialog::readBoxes()
{
    for (RangeLimitedInput *check : m_checks)
        check->finishEditing();
}

bool PlacementBaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a base box applies it as leaving the box would, and goes no further.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit *>(watched)) {
            readBoxes();
            // Swallowing the key keeps it from QDialog, where Enter would press the default button
            // and could close the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PlacementBaseDialog::accept()
{
    // The boxes come first, because saving takes the values from the base and an entry may still
    // be waiting in the focused box.
    readBoxes();
    Mdl_SaveAllocateBase(m_base);
    QDialog::accept();
}

void PlacementBaseDialog::reject()
{
    // Assigns through the reference, so the caller's base loses the radio choices and coordinates
    // applied while the dialog was open.
    m_base = m_saved;
    QDialog::reject();
}

} // namespace sora
