#pragma once
// Mdl_RouteForm, "経路編集": the small modeless window beside the panes while
// a sweep's route is edited in them. It shows the selected route point's
// number and its world position in the display unit, the chord count of
// the drawn curves, toggles smoothing, deletes points (a route keeps two),
// writes the route to the shape (Preview), goes back to the route at its
// opening (Restore) and ends the editing with OK or Cancel. While it is open
// g_PathEditMode is 1 and the sweep dialog is hidden.

#include <QDialog>

#include <functional>
#include <vector>

#include "engine/qvi.h"

class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;
class ProgramRequests;
class RangeLimitedInput;
class SelectionNameOffset;
class SweepRouteEditing;
struct EnvironmentValues;
struct ProfileArrays;
struct WorkingState;

/// What the route point dialog asks of its sweep dialog.
struct RoutePointFormHooks {
    /// Hides (false) or shows (true) the sweep dialog.
    std::function<void(bool shown)> showSweepDialog;
    /// The route was written back and the editing has ended (OK or Cancel).
    std::function<void()> editingEnded;
};

class RoutePointForm : public QDialog {
    Q_OBJECT
public:
    struct Services {
        WorkingState &state; ///< the selected sweep, g_PathEditMode
        const EnvironmentValues &environment;
        SelectionNameOffset &nameOffset;
        MessagePresenter &messages;
        ProgramRequests &program;
    };

    RoutePointForm(Services services, ProfileArrays &arrays, SweepRouteEditing &editing, RoutePointFormHooks hooks,
              QWidget *parent = nullptr);
    ~RoutePointForm() override;

    /// Form_Load: handles off, the sweep dialog hidden, the entry copy of the
    /// route taken, g_PathEditMode 1, the panes redrawn with the route; then shows.
    void open() override;

    /// setData: the boxes from the selected point and the chord count.
    void setData();

    QLineEdit &pointText(int index) const { return *m_text[std::size_t(index)]; }
    QPushButton &smoothButton() const { return *m_smooth; }
    QPushButton &deleteButton() const { return *m_delete; }
    QPushButton &previewButton() const { return *m_preview; }
    QPushButton &restoreButton() const { return *m_restore; }

    void SmoothCmd_Click();
    void DeleteCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void accept() override; ///< OKCmd_Click
    void reject() override; ///< CancelCmd_Click, also closing the window

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Box `index` bound to its range check (PointText_LostFocus).
    RangeLimitedInput *bindBox(int index, QLineEdit &box);
    /// An end of the route (point s) shown where the other end is shown
    /// becomes that end exactly, so that the route closes into a ring: the
    /// trip through the shape's frame and the shown digits would leave it a
    /// little apart.
    void joinShownEnds(int s);
    /// The panes show the route's new state.
    void showRouteChange();
    /// Qvi_SetSweepPoint with the route in use; false when the engine refused it.
    bool writeRoute();
    /// Preview's and OK's write: a route the engine refuses is told, and
    /// the edit stays in the arrays.
    bool applyRoute();
    void end();

    Services m_s;
    ProfileArrays &m_arrays;
    SweepRouteEditing &m_editing;
    RoutePointFormHooks m_hooks;
    std::vector<QLineEdit *> m_text;
    std::vector<RangeLimitedInput *> m_checks; ///< one for each box of m_text
    QPushButton *m_smooth = nullptr, *m_delete = nullptr, *m_preview = nullptr, *m_restore = nullptr;
    bool m_ended = false;
    // EntryRouteCount, EntryRoutePoints, EntryRouteFlags
    int m_entryCount = 0;
    std::vector<Vector3> m_entryPoints;
    std::vector<int> m_entryFlags;
};

} // namespace sora
