#pragma once
// The options dialog's other page (その他): downloads dropped from the
// browser, the question before re-editing a floor plan, the two-point view's
// guide and the two links of the navigation steps (window layout and
// viewpoint). OK stores the first three and sets the navigation switches,
// which the program stores when it ends.

#include <QObject>

#include <array>

class QCheckBox;
class QWidget;

namespace sora {

class Env_MainForm;

class EnvOtherPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Other steps.
    EnvOtherPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadOther: the stored switches (written with their defaults when
    /// missing), the two-point guide and the navigation links.
    void Env_LoadOther();
    /// Env_UpdateOther: every switch stored, the navigation links set.
    void Env_UpdateOther();

    QCheckBox &inetDialogCheck() const { return *m_inet; }
    QCheckBox &wizardDialogCheck() const { return *m_wizard; }
    QCheckBox &showTwoPointDialogCheck() const { return *m_twoPoint; }
    /// LinkWithNaviCheck(0) the window layout, (1) the viewpoint.
    QCheckBox &linkWithNaviCheck(int index) const { return *m_navi[std::size_t(index)]; }

private:
    Env_MainForm &m_form;
    QCheckBox *m_inet = nullptr;
    QCheckBox *m_wizard = nullptr;
    QCheckBox *m_twoPoint = nullptr;
    std::array<QCheckBox *, 2> m_navi{};
    QCheckBox *m_pelnor = nullptr;
};

} // namespace sora
