#pragma once
// ModelCreateDefaultForm, "新規形状作成方法の設定": the height rule of shapes
// dragged in the orthographic panes, the fixed default height, the wall
// height and thickness, the slab thickness and the two perspective switches.
// A number box checks its value when it loses the focus and the settings
// take it at once; OK checks every box that was typed into (also when Enter
// pressed OK straight from a box) and keeps the settings, Cancel, Escape and
// the close box put back what they were when the dialog was loaded.

#include "shapes/creation_settings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

class MessagePresenter;
class ShownNumberBox;
struct EnvironmentValues;

class ModelCreateDefaultForm : public QDialog {
    Q_OBJECT
public:
    /// What the dialog works with; none is owned, all outlive the dialog.
    struct Services {
        CreationSettings &settings;           ///< edited in place
        const EnvironmentValues &environment; ///< g_LengthFormat and g_MinLength, read at each load
        MessagePresenter &messages;           ///< the range messages of the boxes
        /// "配置基準位置の設定...": the placement base dialog, modal over `parent`.
        std::function<void(QWidget *parent)> openPlacementBase;
    };

    explicit ModelCreateDefaultForm(Services services, QWidget *parent = nullptr);
    ~ModelCreateDefaultForm() override;

    /// Form_Load: keeps a copy of the settings for Cancel and shows them,
    /// lengths in display unit `unitCode` (its name beside each box, its
    /// maxima for the range checks). Call before every showing.
    void Form_Load(int unitCode);

    /// OK: every typed box through its range check, then the settings from
    /// the controls, kept in the settings store.
    void accept() override;
    /// Cancel, Escape and the close box: the settings as they were at load.
    void reject() override;

    // The controls, by the names the form gives them.
    QGroupBox &createMethodFrame() const { return *m_createMethodFrame; }
    QGroupBox &modelDefaultFrame() const { return *m_modelDefaultFrame; }
    QRadioButton &defaultHeightOption(int index) const { return *m_heightOptions.at(std::size_t(index)); }
    QLineEdit &defaultHeightText() const;
    /// 0 the wall height, 1 the wall thickness.
    QLineEdit &wallDefaultText(int index) const;
    QLineEdit &floorDefaultText() const;
    /// 0 walls, 1 slabs.
    QCheckBox &useDefaultOnPerseCheck(int index) const { return *m_perseChecks.at(std::size_t(index)); }
    /// The four unit labels: default height, wall height, wall thickness, slab thickness.
    QLabel &unitLabel(int index) const { return *m_unitLabels.at(std::size_t(index)); }
    QPushButton &allocBaseCommand() const { return *m_allocBase; }
    QPushButton &okCommand() const { return *m_ok; }
    QPushButton &cancelCommand() const { return *m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Box { HeightBox, WallHeightBox, WallThicknessBox, FloorBox, BoxCount };

    void buildControls();
    /// The box's typed text through its range check into its setting.
    void checkBox(Box box);
    void checkAllBoxes();
    float &valueOf(Box box) const;
    float maximumOf(Box box) const;

    Services m_s;
    CreationSettings m_saved;
    int m_unitCode = 0;
    bool m_checking = false;
    QGroupBox *m_createMethodFrame = nullptr;
    std::array<QRadioButton *, 2> m_methodOptions{};
    QGroupBox *m_modelDefaultFrame = nullptr;
    std::array<QRadioButton *, 5> m_heightOptions{};
    std::array<std::unique_ptr<ShownNumberBox>, BoxCount> m_boxes;
    std::array<QCheckBox *, 2> m_perseChecks{};
    std::array<QLabel *, BoxCount> m_unitLabels{};
    QPushButton *m_allocBase = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
