#pragma once
// The widgets of the walk palette's play-back board, on the board picture
// of the walk palette's right container: the transport buttons ("PlayCmd",
// "StopCmd", "RecCmd", "RewCmd", "CueCmd", "RepeatImage", "AVCmd"), the
// play slider's knob ("WalkPlaySlider"), the walk-path list — a hidden
// "WalkNameCombo" that holds the handles and the visible "WalkNameComboNew"
// that mirrors it — and the step buttons ("WalkNameComboSw(0)", "(1)"). The
// start-up's placement table places them by name. Presses, releases and
// drags go to the walk paths' controls; a disabled button gets none.

#include "views/walk_play_board.h"

#include <QObject>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;

namespace sora {

class AssetLocator;
class PictureCombo;
class WalkPathLists;
class WalkPathRecorder;
class WalkPathPlayer;
class WalkPlayControls;

class WalkPlayBoardWidgets : public QObject, public WalkPlayBoard {
public:
    /// Builds the widgets inside `container` (the walk palette's right
    /// part, "WalkPalette"); none of the arguments is owned.
    WalkPlayBoardWidgets(QWidget &container, const AssetLocator &assets, WalkPathPlayer &player,
                         WalkPlayControls &controls, WalkPathRecorder &recorder, WalkPathLists &lists);
    ~WalkPlayBoardWidgets() override;

    QLabel *button(WalkButton b) const { return m_buttons[size_t(b)]; }
    /// The movie command the video button runs: whether it is enabled now,
    /// and the command itself (the press shows the pressed face only then;
    /// the release, wherever the pointer is, runs it).
    void setMovieCommand(std::function<bool()> enabled, std::function<void()> run)
    {
        m_movieEnabled = std::move(enabled);
        m_runMovie = std::move(run);
    }
    QLabel *knob() const { return m_knob; }
    QComboBox *WalkNameCombo() const { return m_combo; }
    PictureCombo *WalkNameComboNew() const { return m_visible; }
    QLabel *stepButton(int index) const { return m_step[size_t(index)]; }

    // ---- WalkPlayBoard
    void setButtonPicture(WalkButton b, const QString &relPath) override;
    void setButtonEnabled(WalkButton b, bool enabled) override;
    bool buttonEnabled(WalkButton b) const override;
    float knobLeft() const override;
    void setKnobLeft(float left) override;
    float sliderStart() const override;
    float sliderEnd() const override;
    void clearPaths() override;
    void addPath(const QString &name, int handle) override;
    int pathCount() const override;
    int pathHandle(int index) const override;
    int pathIndex() const override;
    void selectPath(int index) override;
    void setPathListEnabled(bool enabled) override;
    void setStepPicture(int index, const QString &relPath) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(QWidget &parent, const QString &name);
    void showPicture(QLabel *target, const QString &relPath);
    void pressed(QLabel *w);
    void released(QLabel *w, bool inside);

    const AssetLocator &m_assets;
    WalkPathPlayer &m_player;
    WalkPlayControls &m_controls;
    WalkPathRecorder &m_recorder;
    WalkPathLists &m_lists;
    std::array<QLabel *, 7> m_buttons{};
    QLabel *m_knob = nullptr;
    std::array<QLabel *, 2> m_step{};
    QComboBox *m_combo = nullptr;      ///< owned by the container, as the labels
    PictureCombo *m_visible = nullptr;
    std::function<bool()> m_movieEnabled;
    std::function<void()> m_runMovie;
};

} // namespace sora
