#pragma once
// The walk-path page of the schedule editor's window ("軌跡設定"): the
// walk-path names (WalkNameCombo), the seconds ruler, the key row, the
// path-action rows with their labels and the two scroll bars, all shown from
// a PathTrackEditor; the Edit menu's commands while the page is in front;
// and the preview of the path ("プレビュー"), which flies the perspective
// pane along the path on the engine clock and fires the path actions due.

#include "actions/path_track_editor.h"
#include "actions/schedule_editor_services.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QScrollBar;

namespace sora {

class PartActionEditor;
class PathRowLabels;
class PathTrack;
class ScheduleFormControls;
class TimeRuler;

class PathPage : public QObject {
    Q_OBJECT
public:
    /// Fills `ui.pathPage`. `actions` is the action page's editor, which loads
    /// the action of a row's part; none is owned.
    PathPage(ScheduleFormControls &ui, ScheduleEditorServices &services, PartActionEditor &actions);
    ~PathPage() override;

    PathTrackEditor &editor() { return *m_editor; }
    const PathTrackEditor &editor() const { return *m_editor; }

    /// createNewPath's path page: a new path of two keys; false when the engine made none.
    bool createNewPath();
    /// editPath: the page on path `lead`, or on the first listed path when
    /// `lead` is not listed; false when no path is listed.
    bool editPath(int lead);
    /// The combo's entry for the handle `lead`; 0 when not listed.
    static int FindPathListIndex(int lead);

    /// Shows everything the editor holds: tracks, ruler, labels, scroll bars, menus.
    void showState();
    /// The Edit menu's items act on the path page.
    void command(QAction *item);
    /// SetViewParamater: the key at the cursor takes the current view.
    void SetViewParamater();

    // ---- preview
    /// Starts or stops the path's preview; refused without a path.
    void PreviewCmd_Click();
    bool previewing() const { return m_playing; }
    void stopPreview();
    /// One step of the running preview.
    void PlayTimer_Timer();
    QTimer &PlayTimer() { return m_playTimer; }

    // ---- OK and Cancel
    /// OK's check of the typed name: true when it may be used (it is then
    /// given to the path); false after the refusal was shown.
    bool acceptName();
    /// Cancel: the path as it was chosen (a new one deleted).
    void cancel();

    // ---- the route over the plan panes
    bool routeShown() const { return m_showRoute; }
    /// drawRoute's polyline in pane `pane`'s pixels: five pieces a key
    /// interval along the curve through the keys' eyes; empty while the
    /// route display is off or the path has fewer than two keys.
    std::vector<QPoint> routePolyline(int pane) const;
    /// The polyline in the pane's coordinates without the display switch (for tests).
    static std::vector<Vector3> routePoints(int lead);

    QComboBox *WalkNameCombo = nullptr;
    TimeRuler *ruler = nullptr;
    PathTrack *keyRow = nullptr;     ///< RoutePicture(0)
    PathTrack *actionRows = nullptr; ///< RoutePicture(1)
    PathRowLabels *labels = nullptr; ///< LabelPicture
    QScrollBar *RouteHScroll = nullptr;
    QScrollBar *RouteVScroll = nullptr;

signals:
    /// The path's part rows may have changed (a path chosen, a row added or
    /// deleted): the window sets up its action tab by whether there are any.
    void partRowsChanged();
    /// A path made by this opening was kept under a name when another path
    /// was chosen: the program's lists of walk paths are to show it.
    void pathKept(int lead);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void connectControls();
    /// The walk paths in the combo, `selectLead` chosen, `hiddenLead` left out.
    void fillPathList(int selectLead, int hiddenLead = -1);
    /// WalkNameCombo_Click: another path chosen in the combo; with unsaved
    /// edits the user is asked first whether to keep them.
    void onPathChosen(int index);
    /// "保存確認": false when the user cancelled the choice.
    bool settlePendingEdits();
    /// The combo back on the path edited (its entry, or the typed name of a new one).
    void showEditedPathInCombo();
    void onHScroll(int value);
    void onVScroll(int value);
    void fitScrollBars();
    void refreshRoute();

    ScheduleFormControls &m_ui;
    ScheduleEditorServices &m_s;
    PartActionEditor &m_actions;
    std::unique_ptr<PathTrackEditor> m_editor;
    QTimer m_playTimer;
    double m_playStart = 0;
    int m_playBandX = -1;
    bool m_playing = false;
    bool m_firstSensorCheck = true;
    bool m_updating = false;
    bool m_mouseDown = false;
    bool m_showRoute = false;
    QString m_pendingName; ///< the name the edited path is to get (typed, or its own)
};

} // namespace sora
