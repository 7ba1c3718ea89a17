#pragma once
// Viw_RemoveForm: the modal dialog that deletes one registered view
// ("視点削除") or one recorded walk path ("軌跡削除"). Choosing an entry
// previews it: a view becomes the current view, a path is drawn as a curve
// over the orthographic panes (an overlay the panes paint while the path
// editing mode is 4). "削除" deletes the chosen entry and closes the
// dialog; "閉じる" closes it.

#include "views/view_dialog_services.h"

#include <QDialog>
#include <QPointF>

#include <vector>

class QComboBox;
class QPainter;
class QPushButton;

namespace sora {

/// The point at `s` (0..1) of the smooth curve from p1 to p2 whose
/// neighbours are p0 and p3 (a Catmull-Rom segment).
Vector3 CompletePoint(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2, const Vector3 &p3, float s);

/// The route through `eyes` as pane `pane` (0 front X-Z, 1 side Y-Z, 2 top
/// X-Y) shows it: the panes' centre `centre`, the pane's visible world size
/// (vw, vh) and its pixel size (w, h). Each segment is drawn in five steps;
/// fewer than two eyes give no points.
std::vector<QPointF> RoutePolyline(const std::vector<Vector3> &eyes, int pane, const Vector3 &centre, float vw,
                                   float vh, float w, float h);

class Viw_RemoveForm : public QDialog {
    Q_OBJECT
public:
    /// mode 0: registered views ("視点削除"), 1: walk paths ("軌跡削除").
    /// The load steps run here: the list filled, entry 0 chosen, the parts
    /// window out of the topmost layer.
    Viw_RemoveForm(int mode, ViewDialogServices services, QWidget *parent = nullptr);
    ~Viw_RemoveForm() override;

    int mode() const { return m_mode; }
    /// The item data of the chosen entry, -1 none.
    int handle() const { return m_handle; }
    /// The chosen path's key eyes (path mode).
    const std::vector<Vector3> &keyEyes() const { return m_eyes; }

    void WalkNameCombo_Click();
    void RemoveCmd_Click();
    void CloseCmd_Click();
    /// drawRoute: the chosen path over orthographic pane `pane`, `size` its pixel size.
    void drawRoute(QPainter &painter, int pane, QSizeF size) const;

    QComboBox *WalkNameCombo() const { return m_combo; }
    QPushButton *RemoveCmd() const { return m_removeCmd; }
    QPushButton *CloseCmd() const { return m_closeCmd; }

    void reject() override;
    void done(int result) override;

private:
    void fillList();

    int m_mode;
    ViewDialogServices m_s;
    int m_handle = -1;
    std::vector<Vector3> m_eyes;
    bool m_closed = false;
    bool m_finished = false;

    QComboBox *m_combo = nullptr;
    QPushButton *m_removeCmd = nullptr;
    QPushButton *m_closeCmd = nullptr;
};

} // namespace sora
