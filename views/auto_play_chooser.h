#pragma once
// "自動再生": the chooser of a walk path to play back. It offers the built-in
// tour "目の高さで家の周りを一周する" (once around the house at eye height),
// a separator, and every recorded walk path. The tour is an ordinary walk
// path named "一周まわす", built the first time the chooser finds none and
// kept unchanged afterwards.

#include "core/basics/view_pose.h"
#include "core/start/program_requests.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace sora {

/// g_TurnRoundPathName: the tour path's name.
inline const QString TurnRoundPathName = QStringLiteral("一周まわす");

/// MakeLocusLead: a new walk path of 37 keys on a level circle around the
/// vertical axis through the origin, each looking at the axis, taking 5 s
/// for the circle. `current` gives the angle of view, the tilt and the
/// smallest radius; `sceneHigh` is the scene's maximum corner.
int MakeLocusLead(const ViewPose &current, const Vector3 &sceneHigh);

/// What the chooser's OK starts. An empty member does nothing.
struct AutoPlayHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Pictures of the share folder ("bitmap/AutoPlayImage.bmp" ...); a null image when missing.
    std::function<QImage(const QString &relPath)> picture;
    std::function<void()> RePlayWalkThrough;
    std::function<void(int lead)> ReplaceCombBox;
    std::function<void(int lead, int repeat)> SetPlayWalkIndex;
};

class LocusForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString TourEntry = QStringLiteral("目の高さで家の周りを一周する");
    static inline const QString Separator = QString(28, QLatin1Char('-'));

    /// The load steps run here: the list filled, the tour built when missing.
    LocusForm(AutoPlayHooks hooks, QWidget *parent = nullptr);

    /// Selects entry `index`, or entry 0 when there is no such entry.
    void SetSelectIndex(int index);
    void LocusList_Click();
    void OKButton_Click();
    /// The list index chosen by the last OK; -1 before.
    int playedIndex() const { return m_played; }

    QListWidget *LocusList() const { return m_list; }
    QCheckBox *ReLoopCheck() const { return m_repeat; }
    QPushButton *OKButton() const { return m_ok; }

private:
    AutoPlayHooks m_hooks;
    QListWidget *m_list = nullptr;
    QCheckBox *m_repeat = nullptr;
    QPushButton *m_ok = nullptr;
    int m_played = -1;
};

} // namespace sora
