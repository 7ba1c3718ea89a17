#pragma once
// WalkRangeForm "ウォークスルーの接近距離調整(テスト用)": the modal test dialog
// of the walk-through's approach distance (how near click-to-walk and the
// double-click come to what was clicked). Three ways: a fixed distance in
// millimetres, a factor over tan(angle of view / 2), or the eye height over
// tan(angle of view / 2). OK keeps the choice in the aims' settings; Cancel
// leaves them as they were.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

struct WalkAimState;

class WalkRangeForm : public QDialog {
    Q_OBJECT
public:
    /// Loads the dialog from `settings` (g_WalkTestFovy set by the caller);
    /// OK writes back into it.
    explicit WalkRangeForm(WalkAimState &settings, QWidget *parent = nullptr);
    ~WalkRangeForm() override;

    /// The formula label of the factor, rebuilt from the factor's box.
    void Text1_Change();
    void OKButton_Click();
    void CancelButton_Click();

    QRadioButton *option(int i) const { return m_option[std::size_t(i)]; }
    QLineEdit *text(int i) const { return m_text[std::size_t(i)]; }
    QLabel *label(int i) const { return m_label[std::size_t(i)]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    /// "/tan(" fovy "ﾟ/2)=" factor / tan(fovy / 2) " mmまで近づく".
    static QString FactorLabel(int fovy, double factor);

private:
    WalkAimState &m_settings;
    std::array<QRadioButton *, 3> m_option{};
    std::array<QLineEdit *, 2> m_text{};
    std::array<QLabel *, 3> m_label{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
