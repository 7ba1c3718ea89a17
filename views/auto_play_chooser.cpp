/*
 * Lists the walk paths and starts the playback of the one chosen. The constructor fills the list,
 * keeps each path's handle in its item's user data, and has MakeLocusLead build the tour when no
 * path bears its name. OKButton_Click reads the handle back and passes it to the hooks. Row 0 is
 * the tour and row 1 the separator, and the other methods rely on these places.
 */
#include "views/auto_play_chooser.h"

#include "core/basics/call_hook.h"
#include "core/start/view_requests.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace sora {

namespace {

// 36 steps of 10 degrees make the full 360, so the last key lies where key 0 does and the circle
// closes.
constexpr int TourKeys = 36;          ///< keys after key 0, 10 degrees apart
constexpr double TourSeconds = 5;     ///< one circle
constexpr float TourStartDegrees = -90;
constexpr float EmptySceneHeight = 500;
// Marks the separator's item where the others hold a path handle. OKButton_Click does nothing for
// an item with this value.
constexpr int SeparatorData = 1;

} // namespace

int MakeLocusLead(const ViewPose &current, const Vector3 &sceneHigh)
{
    // Twice the distance from the axis to the scene's high corner, unless the current view is
    // farther away: a corner at (3000, 4000) gives 10000, and a current distance of 12000 would
    // win over it.
    const float r = std::max(current.distance, 2 * std::hypot(sceneHigh.x, sceneHigh.y));
    // Eyes are at half the scene's height. A top of 0, as in an empty scene, would put them on the
    // ground, so the fixed height is used instead.
    const float h = sceneHigh.z / 2 != 0 ? sceneHigh.z / 2 : EmptySceneHeight;
    // The direction is the unit vector to the eye reversed, with no vertical part, so the view
    // stays level and meets the axis. At -90 degrees the eye is at (0, -r, h) and looks along +Y.
    const auto poseAt = [&](float degrees) {
        const double a = degrees * std::numbers::pi / 180;
        ViewPose p;
        p.eye = {float(r * std::cos(a)), float(r * std::sin(a)), h};
        p.direction = {float(-std::cos(a)), float(-std::sin(a)), 0};
        p.angle = current.angle;
        p.tilt = current.tilt;
        p.distance = r;
        return p;
    };
    const int lead = Qvi_CreateLead();
    const int first = Qvi_CreateView(lead);
    ViewPose p = poseAt(TourStartDegrees);
    // Only key 0 is given the tour's name, which the constructor searches for before it builds a
    // tour.
    p.name = TurnRoundPathName;
    // Each key gets 5 / 36 s, about 0.139 s.
    Qvi_SetViewWithTime(lead, first, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name,
                        TourSeconds / TourKeys);
    // Each key goes after the last, so that the tour turns one way round.
    for (int i = 1; i <= TourKeys; ++i) {
        // The angle falls from -100 at i = 1 to -450 at i = 36, which is the direction of -90
        // again. The walk goes clockwise as seen from above.
        ViewPose k = poseAt(TourStartDegrees - 10.0f * float(i));
        Qvi_InsertViewWithTime(lead, i - 1, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name,
                               TourSeconds / TourKeys);
    }
    return lead;
}

LocusForm::LocusForm(AutoPlayHooks hooks, QWidget *parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("LocusForm"));
    setWindowTitle(QStringLiteral("自動再生"));
    setModal(true);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("Image2"));
    // Without the hook both labels simply stay empty.
    if (m_hooks.picture) {
        image->setPixmap(QPixmap::fromImage(m_hooks.picture(QStringLiteral("bitmap/AutoPlayImage.bmp"))));
        title->setPixmap(QPixmap::fromImage(m_hooks.picture(QStringLiteral("bitmap/AutoPlayTitle.bmp"))));
    }
    auto *label = new QLabel(QStringLiteral("再生する軌跡(&T):"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LocusList"));
    label->setBuddy(m_list);
    m_repeat = new QCheckBox(QStringLiteral("繰り返し再生(&R)"), this);
    m_repeat->setObjectName(QStringLiteral("ReLoopCheck"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    auto *side = new QVBoxLayout;
    side->addWidget(image);
    side->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_repeat);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout;
    main->addWidget(title);
    main->addWidget(label);
    main->addWidget(m_list);
    main->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(main);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LocusList_Click(); });
    // A double click also works on the separator's row, but selecting that row has disabled OK, so
    // nothing is played.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_ok->isEnabled())
            OKButton_Click();
    });
    connect(m_ok, &QPushButton::clicked, this, &LocusForm::OKButton_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list: the tour, the separator, then every other walk path.
    auto add = [this](const QString &text, int data) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, data);
    };
    // The 0 stands for a tour not found yet. The loop below replaces it with the handle of an
    // existing tour, and if it is still 0 afterwards the tour is built.
    add(TourEntry, 0);
    add(Separator, SeparatorData);
    QString name;
    for (int h = Qvi_GetViewNameTop(2, name); h != -1; h = Qvi_GetViewNameNext(2, name)) {
        // An existing tour fills row 0 and isn't listed a second time under its own name.
        if (name == TurnRoundPathName)
            m_list->item(0)->setData(Qt::UserRole, h);
        else
            add(name, h);
    }
    if (m_list->item(0)->data(Qt::UserRole).toInt() == 0) {
        ViewPose current;
        current.readFromEngine(0, 0);
        Vector3 high{};
        Qvi_GetPartsBoundary(0, 1, high);
        m_list->item(0)->setData(Qt::UserRole, MakeLocusLead(current, high));
    }
    m_hooks.program().views().Mai_ViewPointToMenu();
    // Selecting the row also runs LocusList_Click through the signal connected above, which sets
    // the state of the OK button.
    SetSelectIndex(0);
}

void LocusForm::SetSelectIndex(int index)
{
    m_list->setCurrentRow(index >= 0 && index < m_list->count() ? index : 0);
}

// Row 1 is the separator, which can be selected but not played.
void LocusForm::LocusList_Click() { m_ok->setEnabled(m_list->currentRow() != 1); }

void LocusForm::OKButton_Click()
{
    // The current row is -1 when nothing is selected, and the tour is taken then.
    const int row = m_list->currentRow() >= 0 ? m_list->currentRow() : 0;
    const int lead = m_list->item(row)->data(Qt::UserRole).toInt();
    // The disabled button is not enough, as this method is public and can be called directly.
    if (lead == SeparatorData)
        return;
    const int repeat = m_repeat->isChecked() ? 1 : 0;
    // The window goes away before the hooks start the playback. The dialog's result is set only
    // after they have returned.
    hide();
    callHook(m_hooks.RePlayWalkThrough);
    if (m_hooks.ReplaceCombBox)
        m_hooks.ReplaceCombBox(lead);
    if (m_hooks.SetPlayWalkIndex)
        m_hooks.SetPlayWalkIndex(lead, repeat);
    // Stored before accept(), so that playedIndex() is right for whoever reacts to the dialog's
    // end. Cancelling leaves it unchanged.
    m_played = row;
    accept();
}

} // namespace sora
