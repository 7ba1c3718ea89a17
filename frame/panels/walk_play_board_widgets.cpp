/*
 * Builds the controls of a walk playback board and passes their mouse events to the player,
 * controls, recorder and path-list objects. Every label carries a role number in a dynamic
 * property, and one event filter uses it to choose the handler for a press or release. The paths
 * live in a hidden combo box that holds names and handles, while a second, visible list mirrors
 * its entries, choice and enabled state. Choices from either side go through the hidden box, whose
 * change signal updates the visible list and then reports the choice.
 */
#include "frame/panels/walk_play_board_widgets.h"

#include "core/services/asset_locator.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/start_up_pictures.h"
#include "views/walk_path_lists.h"
#include "views/walk_path_player.h"
#include "views/walk_path_recorder.h"
#include "views/walk_play_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace sora {

namespace {

// The order must match the values of WalkButton: entry i names the label stored at i, and that
// label's role is cast back to a WalkButton when it is pressed.
const char *const kButtonNames[] = {"PlayCmd", "StopCmd", "CueCmd", "RewCmd", "RecCmd", "RepeatImage", "AVCmd"};
const char *const kRole = "walkBoardRole";

// The ranges are kept apart so that one number tells the kind of label and its index: step labels
// get 200 and 201, and subtracting StepRole gives back 0 or 1.
enum Role { ButtonRole = 0, KnobRole = 100, StepRole = 200 };

} // namespace

// Being a child of the container, this object is deleted with it. The other arguments are kept as
// references and must stay alive as long as events can arrive.
WalkPlayBoardWidgets::WalkPlayBoardWidgets(QWidget &container, const AssetLocator &assets, WalkPathPlayer &player,
                                           WalkPlayControls &controls, WalkPathRecorder &recorder,
                                           WalkPathLists &lists)
    : QObject(&container)
    , m_assets(assets)
    , m_player(player)
    , m_controls(controls)
    , m_recorder(recorder)
    , m_lists(lists)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // label() installs the event filter before the role is set; until then the filter finds no
        // role and leaves events to the base class.
        m_buttons[i] = label(container, QString::fromLatin1(kButtonNames[i]));
        m_buttons[i]->setProperty(kRole, ButtonRole + int(i));
    }
    m_buttons[size_t(WalkButton::Repeat)]->setToolTip(QStringLiteral("リピート"));
    m_knob = label(container, QStringLiteral("WalkPlaySlider"));
    m_knob->setProperty(kRole, int(KnobRole));
    showPicture(m_knob, QStringLiteral("bitmap/WALKPLAYKNOB.bmp"));
    for (int i = 0; i < 2; ++i) {
        m_step[size_t(i)] = label(container, QStringLiteral("WalkNameComboSw(%1)").arg(i));
        m_step[size_t(i)]->setProperty(kRole, StepRole + i);
    }

    // The list that counts is hidden; the visible one mirrors its choice
    // and its enabled state, and reports the user's.
    m_combo = new QComboBox(&container);
    m_combo->setObjectName(QStringLiteral("WalkNameCombo"));
    m_combo->hide();
    m_combo->installEventFilter(this);
    m_visible = new PictureCombo(&container);
    m_visible->setObjectName(QStringLiteral("WalkNameComboNew"));
    m_visible->setFocusPolicy(Qt::NoFocus);
    DressWalkNameCombo(*m_visible, assets);
    // The visible list is set first, so it already agrees when WalkNameCombo_Click runs. Its own
    // change signal then finds equal indexes and ends the exchange.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_visible->setCurrentIndex(index);
        m_lists.WalkNameCombo_Click();
    });
    // A user's pick only changes the hidden box; that box's signal makes the report, so the choice
    // is reported once and not twice.
    connect(m_visible, &PictureCombo::currentChanged, this, [this](int index) {
        if (index != m_combo->currentIndex())
            m_combo->setCurrentIndex(index);
    });
}

WalkPlayBoardWidgets::~WalkPlayBoardWidgets() = default;

QLabel *WalkPlayBoardWidgets::label(QWidget &parent, const QString &name)
{
    auto *l = new QLabel(&parent);
    l->setObjectName(name);
    l->installEventFilter(this);
    return l;
}

void WalkPlayBoardWidgets::showPicture(QLabel *target, const QString &relPath)
{
    // An empty path is a request for no picture. An image that cannot be loaded is treated
    // differently: the label then keeps the picture it had.
    if (relPath.isEmpty()) {
        target->clear();
        return;
    }
    const QImage picture = m_assets.image(relPath, target->size());
    if (!picture.isNull())
        target->setPixmap(QPixmap::fromImage(picture));
}

void WalkPlayBoardWidgets::setButtonPicture(WalkButton b, const QString &relPath)
{
    showPicture(button(b), relPath);
}

void WalkPlayBoardWidgets::setButtonEnabled(WalkButton b, bool enabled) { button(b)->setEnabled(enabled); }

bool WalkPlayBoardWidgets::buttonEnabled(WalkButton b) const { return button(b)->isEnabled(); }

float WalkPlayBoardWidgets::knobLeft() const { return float(m_knob->x()); }

// The cast drops the fraction, so after setting 12.9 knobLeft reads 12; callers that need the
// exact position must keep it themselves.
void WalkPlayBoardWidgets::setKnobLeft(float left) { m_knob->move(int(left), m_knob->y()); }

// Both ends are worked out from the buttons' present positions on each call, so they follow a
// changed layout. With Play at x 10 and Movie at x 100 the knob's range would be 9 to 90.
float WalkPlayBoardWidgets::sliderStart() const { return float(button(WalkButton::Play)->x() - 1); }

float WalkPlayBoardWidgets::sliderEnd() const { return float(button(WalkButton::Movie)->x() - 10); }

void WalkPlayBoardWidgets::clearPaths()
{
    // Clearing the box sets its index to -1, which would otherwise be reported as a choice through
    // WalkNameCombo_Click.
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    m_visible->clear();
}

void WalkPlayBoardWidgets::addPath(const QString &name, int handle)
{
    const QSignalBlocker quiet(m_combo);
    m_combo->addItem(name, handle);
    // QComboBox selects the first item added to an empty box by itself. Resetting to -1 leaves no
    // path chosen after a fill, and the blocker above keeps both changes from being reported.
    m_combo->setCurrentIndex(-1);
    m_visible->addEntry(name);
    m_visible->setCurrentIndex(-1);
}

int WalkPlayBoardWidgets::pathCount() const { return m_combo->count(); }

int WalkPlayBoardWidgets::pathHandle(int index) const
{
    // An index without an item, such as -1 when nothing is chosen, gives an invalid variant and so
    // the handle -1.
    const QVariant data = m_combo->itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

int WalkPlayBoardWidgets::pathIndex() const { return m_combo->currentIndex(); }

void WalkPlayBoardWidgets::selectPath(int index)
{
    // setCurrentIndex emits nothing when the index stays the same, so this case has to do the work
    // of the change signal itself.
    if (index == m_combo->currentIndex()) {
        // The same entry again still chooses it (a refill leaves none chosen first).
        m_visible->setCurrentIndex(index);
        m_lists.WalkNameCombo_Click();
        return;
    }
    m_combo->setCurrentIndex(index);
}

// Only the hidden box is switched here; its EnabledChange event reaches the filter below, which
// carries the state over to the visible list.
void WalkPlayBoardWidgets::setPathListEnabled(bool enabled) { m_combo->setEnabled(enabled); }

void WalkPlayBoardWidgets::setStepPicture(int index, const QString &relPath)
{
    if (index == 0 || index == 1)
        showPicture(m_step[size_t(index)], relPath);
}

void WalkPlayBoardWidgets::pressed(QLabel *w)
{
    // Step labels are sorted out first because their roles are not WalkButton values. The knob
    // never gets here, as the event filter deals with it beforehand.
    const int role = w->property(kRole).toInt();
    if (role >= StepRole) {
        m_lists.WalkNameComboSw_MouseDown(role - StepRole);
        return;
    }
    switch (WalkButton(role - ButtonRole)) {
    case WalkButton::Play:
        m_controls.PlayCmd_MouseDown();
        break;
    case WalkButton::Stop:
        m_controls.StopCmd_MouseDown();
        break;
    case WalkButton::Cue:
        m_controls.CueCmd_MouseDown();
        break;
    case WalkButton::Rewind:
        m_controls.RewCmd_MouseDown();
        break;
    case WalkButton::Movie:
        // The hook is asked at the press and again at the release, so a change in between counts;
        // an unset hook means disabled.
        if (m_movieEnabled && m_movieEnabled())
            setButtonPicture(WalkButton::Movie, WalkButtonPicture::MoviePressed);
        break;
    default:
        break;
    }
}

// Play, Stop, Record and Repeat act as clicks and need the release to fall inside the label, so
// the user can slide off to cancel. Cue and Rewind get their mouse-up call wherever the release
// falls; otherwise a hold that ends outside the button would never be ended.
void WalkPlayBoardWidgets::released(QLabel *w, bool inside)
{
    const int role = w->property(kRole).toInt();
    if (role >= StepRole) {
        m_lists.WalkNameComboSw_MouseUp(role - StepRole);
        return;
    }
    switch (WalkButton(role - ButtonRole)) {
    case WalkButton::Play:
        if (inside)
            m_controls.PlayCmd_Click();
        break;
    case WalkButton::Stop:
        // The mouse-up call runs even for a cancelled click, and before the stop itself, so it
        // always pairs with StopCmd_MouseDown.
        m_controls.StopCmd_MouseUp();
        if (inside)
            m_player.StopCmd_Click();
        break;
    case WalkButton::Cue:
        m_controls.CueCmd_MouseUp();
        break;
    case WalkButton::Rewind:
        m_controls.RewCmd_MouseUp();
        break;
    case WalkButton::Record:
        if (inside)
            m_recorder.RecCmd_Click();
        break;
    case WalkButton::Repeat:
        if (inside)
            m_controls.RepeatImage_Click();
        break;
    case WalkButton::Movie:
        if (m_movieEnabled && m_movieEnabled()) {
            // The empty path takes the pressed picture away before the movie hook runs.
            setButtonPicture(WalkButton::Movie, QString());
            if (m_runMovie)
                m_runMovie();
        }
        break;
    default:
        break;
    }
}

bool WalkPlayBoardWidgets::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo) {
        // The program-state switch enables the hidden list by name: the visible one follows.
        if (event->type() == QEvent::EnabledChange)
            m_visible->setEnabled(m_combo->isEnabled());
        return false;
    }
    auto *w = qobject_cast<QLabel *>(watched);
    if (!w || !w->property(kRole).isValid())
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // This test also makes the cast below valid, since only mouse events are QMouseEvent objects.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (w == m_knob) {
        const float x = float(mouse->position().x());
        if (type == QEvent::MouseButtonPress)
            m_controls.WalkPlaySlider_MouseDown(x);
        else if (type == QEvent::MouseMove)
            m_controls.WalkPlaySlider_MouseMove(x);
        else
            m_controls.WalkPlaySlider_MouseUp();
        return true;
    }
    if (type == QEvent::MouseButtonPress)
        pressed(w);
    else if (type == QEvent::MouseButtonRelease)
        released(w, w->rect().contains(mouse->position().toPoint()));
    // Handled presses, moves and releases end here, so neither the label nor the container behind
    // it sees them.
    return true;
}

} // namespace sora
