#pragma once
// The "断面" frame of the sphere and cylinder dialogs: whether the open
// sides of a partial shape get faces, "無し" (0) above "有り" (1).

#include <QGroupBox>

class QRadioButton;

namespace sora {

class SectionTypeFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SectionTypeFrame(QWidget *parent = nullptr);

    /// 0 while "無し" is chosen, else 1.
    int value() const;
    /// Chooses "無し" for 0, "有り" for any other value.
    void setValue(int sectionType);
    QRadioButton &option(int index) const { return index == 0 ? *m_without : *m_with; }

signals:
    /// The user chose an option.
    void clicked();

private:
    QRadioButton *m_without;
    QRadioButton *m_with;
};

} // namespace sora
