#pragma once
// AllocateBaseForm, "配置基準位置の設定": the rule by which dropped parts are
// placed (on the base plane, or attached to other objects) and the three
// base planes with the side of each on which new objects are put. The
// choices take effect at once on the placement base the dialog was given;
// OK keeps them in the settings, Cancel and the close box put back what the
// base was when the dialog opened.

#include "panes/drop_placement.h" // PlacementBase

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace sora {

class MessagePresenter;
class RangeLimitedInput;

class PlacementBaseDialog : public QDialog {
    Q_OBJECT
public:
    /// `base` is edited in place; it, `messages` (the range message of a
    /// base value) must outlive the dialog. `lengthFormat` formats the values.
    PlacementBaseDialog(PlacementBase &base, QString lengthFormat, MessagePresenter &messages,
                        QWidget *parent = nullptr);

    /// AllocateOption (0 on the base plane, 1 attached to other objects).
    QRadioButton &allocateOption(int index) const { return *m_allocate.at(std::size_t(index)); }
    /// BaseText (axis): the Y-Z plane's X, the X-Z plane's Y, the X-Y plane's Z.
    QLineEdit &baseBox(int axis) const { return *m_boxes.at(std::size_t(axis)); }
    /// DirOptionX/Y/Z (index): 0 the minus side (left, in front, below), 1 the plus side.
    QRadioButton &dirOption(int axis, int index) const { return *m_dirs.at(std::size_t(axis)).at(std::size_t(index)); }

    /// OK: the base values from the boxes, kept in the settings.
    void accept() override;
    /// Cancel, Escape and the close box: the base as it was.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showBase();
    /// All three boxes through their range check into the base point.
    void readBoxes();

    PlacementBase &m_base;
    const PlacementBase m_saved;
    QString m_format;
    MessagePresenter &m_messages;
    std::array<QRadioButton *, 2> m_allocate{};
    std::array<QLineEdit *, 3> m_boxes{};
    std::array<RangeLimitedInput *, 3> m_checks{};
    std::array<std::array<QRadioButton *, 2>, 3> m_dirs{};
};

} // namespace sora
