/*
 * Deletes one registered view or one walk path after previewing it. fillList stores the handles as
 * item data and chooses the first entry; WalkNameCombo_Click then applies the view or fetches the
 * path's eye points, which drawRoute turns into a curve over an orthographic pane. RemoveCmd_Click
 * deletes the held handle, updates the lists and the program state, and ends in CloseCmd_Click,
 * where rejecting the dialog also leads. m_handle and m_eyes carry the choice between these steps.
 */
#include "views/view_remove_dialog.h"
#include "core/start/program_requests.h"

#include "views/fixed_views.h"
#include "views/view_name_dialog.h"

#include "panes/viewpoint_markers.h"
#include "core/start/view_requests.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

Vector3 CompletePoint(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2, const Vector3 &p3, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    auto one = [&](float a, float b, float c, float d) {
        // A cubic that gives b at s = 0 and c at s = 1, while a and d only shape the bend. For 0,
        // 1, 2, 3 at s = 0.5 it gives 0.5 * (2 + 1 + 0 + 0) = 1.5.
        return 0.5f * (2 * b + (c - a) * s + (2 * a - 5 * b + 4 * c - d) * s2 + (3 * b - a - 3 * c + d) * s3);
    };
    return Vector3{one(p0.x, p1.x, p2.x, p3.x), one(p0.y, p1.y, p2.y, p3.y), one(p0.z, p1.z, p2.z, p3.z)};
}

std::vector<QPointF> RoutePolyline(const std::vector<Vector3> &eyes, int pane, const Vector3 &centre, float vw,
                                   float vh, float w, float h)
{
    std::vector<QPointF> points;
    const int n = int(eyes.size());
    if (n < 2 || vw <= 0 || vh <= 0)
        return points;
    auto toPane = [&](const Vector3 &p) { return ViewpointEyeInPane(pane, p, centre, QSizeF(vw, vh), QSizeF(w, h)); };
    // The first eye is added once, and each segment then adds only its steps 1 to 5, so joints are
    // not doubled. Three eyes give 1 + 2 * 5 = 11 points.
    points.push_back(toPane(eyes[0]));
    for (int i = 0; i + 1 < n; ++i) {
        // The end segments lack an outer neighbour, so the end eye is used twice. With three eyes,
        // the first segment takes eyes 0, 0, 1, 2 and the second 0, 1, 2, 2.
        const Vector3 &a = eyes[size_t(std::max(i - 1, 0))];
        const Vector3 &b = eyes[size_t(i)];
        const Vector3 &c = eyes[size_t(i + 1)];
        const Vector3 &d = eyes[size_t(std::min(i + 2, n - 1))];
        for (int k = 1; k <= 5; ++k)
            points.push_back(toPane(CompletePoint(a, b, c, d, float(k) / 5)));
    }
    return points;
}

Viw_RemoveForm::Viw_RemoveForm(int mode, ViewDialogServices services, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_s(std::move(services))
{
    setWindowTitle(m_mode == 1 ? QStringLiteral("軌跡削除") : QStringLiteral("視点削除"));
    setModal(true);
    m_combo = new QComboBox(this);
    m_combo->setMinimumWidth(240);
    m_removeCmd = new QPushButton(QStringLiteral("削除"), this);
    m_closeCmd = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton *b : {m_removeCmd, m_closeCmd})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_combo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_removeCmd);
    buttons->addWidget(m_closeCmd);
    layout->addLayout(buttons);

    fillList();
    connect(m_combo, &QComboBox::activated, this, [this] { WalkNameCombo_Click(); });
    connect(m_removeCmd, &QPushButton::clicked, this, [this] { RemoveCmd_Click(); });
    connect(m_closeCmd, &QPushButton::clicked, this, [this] { CloseCmd_Click(); });
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-2);
}

Viw_RemoveForm::~Viw_RemoveForm() = default;

void Viw_RemoveForm::fillList()
{
    QString name;
    if (m_mode == 1) {
        const QString tour = m_s.turnRoundPathName ? m_s.turnRoundPathName() : QString();
        for (int h = Qvi_GetViewNameTop(2, name); h != -1; h = Qvi_GetViewNameNext(2, name))
            if (name != tour)
                m_combo->addItem(name, h);
    } else {
        for (int h = Qvi_GetViewNameTop(1, name); h != -1; h = Qvi_GetViewNameNext(1, name))
            m_combo->addItem(name, h);
    }
    if (m_combo->count() > 0) {
        // Setting the index from code does not emit activated, so the first entry's preview is
        // started by the direct call.
        m_combo->setCurrentIndex(0);
        WalkNameCombo_Click();
    }
}

void Viw_RemoveForm::WalkNameCombo_Click()
{
    if (m_combo->currentIndex() < 0)
        return;
    m_handle = m_combo->currentData().toInt();
    if (m_mode == 1) {
        m_eyes = m_s.pathKeyEyes ? m_s.pathKeyEyes(m_handle) : std::vector<Vector3>{};
        m_s.program().RefreshByChange(4);
        return;
    }
    // If the view cannot be applied, only the refresh is skipped; m_handle already holds the
    // entry, so it can still be deleted.
    if (!ApplyRegisteredView(m_handle))
        return;
    m_s.program().RefreshByChange(3);
}

void Viw_RemoveForm::drawRoute(QPainter &painter, int pane, QSizeF size) const
{
    // In view mode m_eyes stays empty, so this also keeps a route from being drawn there.
    if (pane < 0 || pane > 2 || m_eyes.size() < 2)
        return;
    Vector3 centre;
    float vw = 0, vh = 0;
    Qvi_GetTheCenter(centre);
    Qvi_GetVirtualWindowSize(pane, vw, vh);
    const std::vector<QPointF> points =
        RoutePolyline(m_eyes, pane, centre, vw, vh, float(size.width()), float(size.height()));
    if (points.size() < 2)
        return;
    // The painter belongs to the caller, so its pen and render hints are put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(160, 160, 80), 1));
    painter.drawPolyline(points.data(), int(points.size()));
    painter.restore();
}

void Viw_RemoveForm::RemoveCmd_Click()
{
    // Nothing chosen (an empty list): nothing to delete.
    if (m_handle == -1 || m_combo->currentIndex() < 0) {
        CloseCmd_Click();
        return;
    }
    const bool treeShown = m_s.program().partsWindowShown();
    if (m_mode == 1) {
        // The entry is found by its handle. Taking it out here lets CloseCmd_Click see from the
        // count whether paths remain; m_handle keeps the old handle for the calls below.
        const int index = m_combo->findData(m_handle);
        if (index >= 0)
            m_combo->removeItem(index);
        if (m_s.deleteLead)
            m_s.deleteLead(m_handle);
        if (treeShown && m_s.Lev_RemoveWalkNode)
            m_s.Lev_RemoveWalkNode(m_handle);
    } else {
        // The view must leave the store first, because the menu and the list are rebuilt from what
        // the store holds.
        Qvi_DeleteView(1, m_handle);
        m_s.program().views().Mai_ViewPointToMenu();
        m_s.program().views().Viw_FillViewList();
        if (treeShown && m_s.Lev_RemoveViewNode)
            m_s.Lev_RemoveViewNode(m_handle);
    }
    m_s.program().markDocumentModified();
    // The program state is set to its own present value with the sync flag at 0; afterwards the
    // flag becomes -1, whatever it held before.
    m_s.state.g_ToolBarSyncEnabled = 0;
    m_s.program().SetProgramState(m_s.program().programState());
    m_s.state.g_ToolBarSyncEnabled = -1;
    CloseCmd_Click();
}

void Viw_RemoveForm::CloseCmd_Click()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_mode == 1) {
        if (m_s.walkPathsRemain)
            m_s.walkPathsRemain(m_combo->count() > 0);
        // Mode and points are cleared before the redraw, so the panes no longer find a route to
        // paint.
        m_s.state.g_PathEditMode = 0;
        m_eyes.clear();
        // The orthographic panes drawn again leave no route behind.
        m_s.program().RefreshOrthoPanes();
    }
    // Deleting, closing and rejecting all end in accept, so the dialog's result does not tell
    // whether anything was deleted.
    accept();
}

void Viw_RemoveForm::reject() { CloseCmd_Click(); }

void Viw_RemoveForm::done(int result)
{
    if (!m_finished) {
        m_finished = true;
        if (m_s.program().partsWindowShown())
            m_s.program().setPartsWindowPos(-1);
    }
    QDialog::done(result);
}

} // namespace sora
