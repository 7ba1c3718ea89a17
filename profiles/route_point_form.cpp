/*
 * Edits a sweep's route point by point in the shared profile arrays, and writes it to the engine
 * only on Preview, OK or a restore. Opening takes a copy of the route and switches the program
 * into route editing; Restore and Cancel put that copy back in the arrays and in the shape. Text
 * boxes, buttons and panes all work on the same selected point index and arrays, so a change here
 * is followed by a refresh of the panes or the boxes. Both ways out pass through end(), which
 * undoes what open() switched, and m_ended then keeps late box checks and a second closing from
 * acting.
 */
#include "profiles/route_point_form.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/start/environment_values.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "panes/selection_name_offset.h"
#include "core/basics/message_presenter.h"
#include "profiles/profile_arrays.h"
#include "profiles/profile_reach.h"
#include "profiles/sweep_route_editing.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

constexpr int kNumberBox = 0, kStepsBox = 4;
constexpr int kRoutePathEditMode = 1;

} // namespace

RoutePointForm::RoutePointForm(Services services, ProfileArrays &arrays, SweepRouteEditing &editing, RoutePointFormHooks hooks,
                     QWidget *parent)
    : QDialog(parent), m_s(services), m_arrays(arrays), m_editing(editing), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Mdl_RouteForm"));
    setWindowTitle(QStringLiteral("経路編集"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Keeps the window above the panes, which stay usable because it is modeless.
    setWindowFlag(Qt::WindowStaysOnTopHint, true); // KeepOnTop
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const QStringList captions{QStringLiteral("点"), QStringLiteral("Ｘ"), QStringLiteral("Ｙ"), QStringLiteral("Ｚ"),
                               QStringLiteral("分割")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("CaptionLabel%1").arg(i));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("PointText%1").arg(i));
        box->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        m_text.push_back(box);
        // The check is stored at the same index as its box; eventFilter relies on this to find the
        // check for the box that got the key.
        m_checks.push_back(bindBox(i, *box));
    }
    layout->addLayout(grid);

    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // A push button in a dialog is otherwise an auto-default button, which Enter could press
        // while the user is working in a box.
        b->setAutoDefault(false);
        return b;
    };
    m_smooth = button(QStringLiteral("SmoothCmd"), QStringLiteral("スムーズ"));
    m_delete = button(QStringLiteral("DeleteCmd"), QStringLiteral("削除(&D)"));
    m_preview = button(QStringLiteral("PreviewCmd"), QStringLiteral("プレビュー(&P)"));
    m_restore = button(QStringLiteral("RestoreCmd"), QStringLiteral("元に戻す(&U)"));
    auto *ok = button(QStringLiteral("OKCmd"), QStringLiteral("OK"));
    auto *cancel = button(QStringLiteral("CancelCmd"), QStringLiteral("キャンセル"));
    auto *edits = new QHBoxLayout;
    edits->addWidget(m_smooth);
    edits->addWidget(m_delete);
    layout->addLayout(edits);
    auto *applies = new QHBoxLayout;
    applies->addWidget(m_preview);
    applies->addWidget(m_restore);
    layout->addLayout(applies);
    auto *ends = new QHBoxLayout;
    ends->addWidget(ok);
    ends->addWidget(cancel);
    layout->addLayout(ends);
    // The window keeps the size its layout asks for, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_smooth, &QPushButton::clicked, this, &RoutePointForm::SmoothCmd_Click);
    connect(m_delete, &QPushButton::clicked, this, &RoutePointForm::DeleteCmd_Click);
    connect(m_preview, &QPushButton::clicked, this, &RoutePointForm::PreviewCmd_Click);
    connect(m_restore, &QPushButton::clicked, this, &RoutePointForm::RestoreCmd_Click);
    connect(ok, &QPushButton::clicked, this, &RoutePointForm::accept);
    connect(cancel, &QPushButton::clicked, this, &RoutePointForm::reject);
}

void RoutePointForm::open()
{
    Qvi_SetHandleSW(0);
    if (m_hooks.showSweepDialog)
        m_hooks.showSweepDialog(false);
    m_s.state.g_PathEditMode = kRoutePathEditMode;
    // The copy is taken before any edit and holds exactly g_RouteCount entries, so both arrays
    // must have at least that many.
    m_entryCount = m_arrays.g_RouteCount;
    m_entryPoints.assign(m_arrays.g_RoutePoints.begin(), m_arrays.g_RoutePoints.begin() + m_entryCount);
    m_entryFlags.assign(m_arrays.g_RouteFlags.begin(), m_arrays.g_RouteFlags.begin() + m_entryCount);
    m_s.program.RefreshAllPanes();
    setData();
    show();
}

void RoutePointForm::setData()
{
    const int s = m_editing.SelectedRoutePoint;
    // The box counts from 1 while the index counts from 0: index 2 is shown as 3, and an index of
    // -1 as 0.
    m_text[kNumberBox]->setText(QString::number(s + 1));
    if (s >= 0 && s < m_arrays.g_RouteCount) {
        const Vector3 p = m_editing.worldPoint(s);
        for (int i = 0; i < 3; ++i)
            m_text[std::size_t(1 + i)]->setText(FormatNumber(p[i], m_s.environment.g_LengthFormat));
    } else {
        // With no valid point selected the coordinates are blanked, so that those of an earlier
        // point don't stay on show.
        for (int i = 1; i <= 3; ++i)
            m_text[std::size_t(i)]->clear();
    }
    // The chord count belongs to the whole route, so it is shown whether or not a point is
    // selected.
    m_text[kStepsBox]->setText(FormatNumber(m_arrays.g_RouteCurveSteps, QStringLiteral("####0")));
}

RoutePointForm::~RoutePointForm()
{
    // Closing the window takes the focus from a box: no check then.
    qDeleteAll(m_checks);
}

bool RoutePointForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a box applies it as leaving the box does, and goes no further.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (std::size_t i = 0; i < m_text.size(); ++i)
                if (watched == m_text[i]) {
                    m_checks[i]->finishEditing();
                    return true;
                }
    }
    return QDialog::eventFilter(watched, event);
}

RangeLimitedInput *RoutePointForm::bindBox(int index, QLineEdit &box)
{
    RangeLimitedInput *check = nullptr;
    if (index == kNumberBox) {
        check = RangeLimitedInput::integer(box, 1, 1, 1, m_s.messages, [this](double n) {
            // Typing 3 selects index 2; setData then loads that point's coordinates into the other
            // boxes before the panes are told.
            m_editing.SelectedRoutePoint = int(n) - 1;
            setData();
            showRouteChange();
        });
        check->setFallback([this] { return double(m_editing.SelectedRoutePoint + 1); });
        // The upper limit is worked out from the route's present length, since deleting or
        // restoring points changes it while the box exists.
        check->setLimitsFrom([this] { return RangeLimitedInput::Limits{1, double(m_arrays.g_RouteCount), {}}; });
        // end() hides the window, which can take the focus from a box and start its check; after
        // m_ended is set that check has no effect.
        check->setAppliesWhen([this] { return !m_ended; });
    } else if (index == kStepsBox) {
        check = RangeLimitedInput::integer(box, 1, 1, 20, m_s.messages, [this](double steps) {
            m_arrays.g_RouteCurveSteps = int(steps);
            showRouteChange();
        });
        check->setFallback([this] { return double(m_arrays.g_RouteCurveSteps); });
        check->setAppliesWhen([this] { return !m_ended; });
    } else {
        const int axis = index - 1;
        check = RangeLimitedInput::real(box, 0, 0, 0, QString(), m_s.messages, [this, axis](double typed) {
            const int s = m_editing.SelectedRoutePoint;
            const QString &format = m_s.environment.g_LengthFormat;
            // The typed number replaces one coordinate of the world position and the other two
            // stay as they are. Comparing the formatted texts guards against rounding: if 1.234 is
            // shown as 1.23 and the box is merely left, the texts match and 1.234 is kept.
            Vector3 p = m_editing.worldPoint(s);
            // A box left as it was shown keeps the exact point.
            if (FormatNumber(float(typed), format) != FormatNumber(p[axis], format)) {
                p[axis] = float(typed);
                // The order matters: the world position is converted into the stored point, that
                // point is brought within reach, and only then are the ends compared, so the
                // comparison sees the final position.
                m_editing.setWorldPoint(s, p);
                Vector3 &unit = m_arrays.g_RoutePoints[std::size_t(s)];
                unit = KeptWithinReach(unit);
                joinShownEnds(s);
            }
            showRouteChange();
        });
        // Only for a point of the route, and only what the shape can take:
        // the world coordinates whose point stays within the shape's reach.
        check->setAppliesWhen([this] {
            const int s = m_editing.SelectedRoutePoint;
            return !m_ended && s >= 0 && s < m_arrays.g_RouteCount;
        });
        // The fallback and the limits index the route with the selected point without a test of
        // their own; they rely on the condition above for a valid index.
        check->setFallback([this, axis] { return double(m_editing.worldPoint(m_editing.SelectedRoutePoint)[axis]); });
        check->setLimitsFrom([this, axis] {
            const QString &format = m_s.environment.g_LengthFormat;
            const int s = m_editing.SelectedRoutePoint;
            // The limits depend on the point's other coordinates and on the number of decimals
            // shown, so they are worked out again for the selected point instead of being fixed
            // when the box is bound.
            const AxisReach reach = RouteAxisReach(m_editing.frame(), m_arrays.g_RoutePoints[std::size_t(s)], axis,
                                                   PatternDecimals(format));
            return RangeLimitedInput::Limits{reach.minimum, reach.maximum, format};
        });
    }
    // Every loss of the focus checks the box (PointText_LostFocus).
    check->setFinish(RangeLimitedInput::Finish::Leaving);
    return check;
}

// Compares the two ends as the boxes would show them, axis by axis, and gives up at the first
// difference. Point s takes over the other end's stored value, never the reverse, so the end that
// was not edited stays put. In a route of four points, editing index 3 until it reads like index 0
// copies point 0 into point 3; with three points last is 2 and nothing is joined.
void RoutePointForm::joinShownEnds(int s)
{
    const int last = m_arrays.g_RouteCount - 1;
    // A route of at least three points and its repeat closes into a ring.
    if (last < 3 || (s != 0 && s != last))
        return;
    const int other = s == 0 ? last : 0;
    const QString &format = m_s.environment.g_LengthFormat;
    const Vector3 here = m_editing.worldPoint(s), there = m_editing.worldPoint(other);
    for (int axis = 0; axis < 3; ++axis)
        if (FormatNumber(here[axis], format) != FormatNumber(there[axis], format))
            return;
    m_arrays.g_RoutePoints[std::size_t(s)] = m_arrays.g_RoutePoints[std::size_t(other)];
}

void RoutePointForm::showRouteChange()
{
    // The panes paint the route from its state: every change shows at once.
    if (m_editing.routeChanged)
        m_editing.routeChanged();
}

void RoutePointForm::SmoothCmd_Click()
{
    const int s = m_editing.SelectedRoutePoint;
    if (s < 0 || s >= m_arrays.g_RouteCount)
        return;
    // Flips the lowest bit and leaves the other bits of the flag as they were, so a second click
    // undoes the first.
    m_arrays.g_RouteFlags[std::size_t(s)] ^= 1;
    if (m_editing.routeChanged)
        m_editing.routeChanged();
}

// Closes the gap by moving the later points and flags down one place. With five points and index 2
// selected, the count becomes 4 and indexes 2 and 3 take over the old 3 and 4. The arrays are
// resized only afterwards, because the last step still reads the entry just beyond the new count.
// A route of two points is left alone.
void RoutePointForm::DeleteCmd_Click()
{
    const int s = m_editing.SelectedRoutePoint;
    if (s < 0 || s >= m_arrays.g_RouteCount || m_arrays.g_RouteCount <= 2)
        return;
    m_arrays.g_RouteCount -= 1;
    for (int i = s; i < m_arrays.g_RouteCount; ++i) {
        m_arrays.g_RoutePoints[std::size_t(i)] = m_arrays.g_RoutePoints[std::size_t(i + 1)];
        m_arrays.g_RouteFlags[std::size_t(i)] = m_arrays.g_RouteFlags[std::size_t(i + 1)];
    }
    m_arrays.resizeRoute(m_arrays.g_RouteCount);
    // The selection goes to the point before the deleted one; at index 0 it stays, and now means
    // the former second point.
    if (s > 0)
        m_editing.SelectedRoutePoint = s - 1;
    setData();
    m_s.program.RefreshByChange(4);
}

bool RoutePointForm::writeRoute()
{
    return Qvi_SetSweepPoint(m_s.state.g_SelectedModel, m_s.state.g_SelectedShape, m_arrays.g_RouteCount,
                             m_arrays.g_RoutePoints, m_arrays.g_RouteFlags)
           == 0;
}

// Tries the write and, if the engine refuses it, chooses the message by whether the route lies
// within reach. The arrays are not touched on failure, and the false result tells Preview and OK
// to stop before they refresh or close.
bool RoutePointForm::applyRoute()
{
    if (writeRoute())
        return true;
    // The shape keeps its route; the edited one stays here to be mended.
    const QString text = RouteWithinReach(m_arrays) ? ProfileRefusedText() : RouteOutOfReachText();
    m_s.messages.show(QString(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    return false;
}

void RoutePointForm::PreviewCmd_Click()
{
    if (!applyRoute())
        return;
    m_s.nameOffset.Prt_RestoreNameOffset();
    m_s.program.RefreshByChange(5);
}

void RoutePointForm::RestoreCmd_Click()
{
    // The copies hold just the entry count of elements, so the count, both arrays and the resize
    // have to go together; a count left over from the edit would not match them.
    m_arrays.g_RouteCount = m_entryCount;
    m_arrays.g_RoutePoints = m_entryPoints;
    m_arrays.g_RouteFlags = m_entryFlags;
    m_arrays.resizeRoute(m_entryCount);
    // Putting the arrays back is not enough, because an earlier Preview may already have given the
    // shape an edited route.
    writeRoute();
    // The old selection may lie outside the restored route or on another point, so editing resumes
    // at the first one.
    m_editing.SelectedRoutePoint = 0;
    setData();
    // The shape changed in the engine too: the panes show it at once.
    m_s.program.RefreshByChange(5);
}

void RoutePointForm::end()
{
    // Set before anything else, so that box checks started by hiding the window do nothing. It is
    // not cleared again, so one form object serves for one editing.
    m_ended = true;
    Qvi_SetHandleSW(1);
    m_s.state.g_PathEditMode = 0;
    if (m_hooks.showSweepDialog)
        m_hooks.showSweepDialog(true);
    hide();
    // The panes are redrawn after g_PathEditMode is back at 0, and editingEnded is called last,
    // when the mode, handles and windows are already restored.
    m_s.program.RefreshPanes();
    if (m_hooks.editingEnded)
        m_hooks.editingEnded();
}

void RoutePointForm::accept()
{
    // A refused route leaves the window open with the edit intact, so OK closes it only after a
    // successful write.
    if (m_ended || !applyRoute())
        return;
    m_s.nameOffset.Prt_RestoreNameOffset();
    end();
    QDialog::accept();
}

void RoutePointForm::reject()
{
    if (m_ended)
        return;
    // The route is restored while the form still counts as open; end() comes after, so the panes
    // and the sweep dialog return to the route as it was at opening.
    RestoreCmd_Click();
    end();
    QDialog::reject();
}

} // namespace sora
