#pragma once
// A drop-down list that paints itself from three pictures (normal, pressed,
// disabled) with the current entry's text on it: the palette's object and
// texture lists ("CmbColObject", "CmbTexObject(0..3)") and the walk palette's
// name list ("WalkNameComboNew"). A click opens the entries as a pop-up menu;
// Up and Down step through the entries; Space, F4 and Alt+Down open the menu.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class QMenu;

namespace sora {

class PictureCombo : public QWidget {
    Q_OBJECT
public:
    explicit PictureCombo(QWidget *parent = nullptr);

    /// The pictures drawn stretched over the whole control: normal, while the
    /// list is open or the mouse is held on it, and while disabled. A null
    /// picture draws a plain frame instead.
    void setPictures(const QImage &normal, const QImage &pressed, const QImage &disabled);
    QImage normalPicture() const { return m_normal; }
    QImage pressedPicture() const { return m_pressed; }
    QImage disabledPicture() const { return m_disabled; }

    /// Appends an entry; the first entry becomes current (without a signal).
    void addEntry(const QString &text);
    /// Removes every entry; the current index becomes -1.
    void clear();
    int count() const { return int(m_entries.size()); }
    /// The text of entry `index`; empty for an unknown index.
    QString entryText(int index) const;
    /// The current entry; -1 when none.
    int currentIndex() const { return m_current; }
    /// The current entry's text; empty when none.
    QString currentText() const { return entryText(m_current); }
    /// Makes entry `index` current (-1 for none); emits nothing. Any other
    /// index is ignored.
    void setCurrentIndex(int index);

    /// Opens the entries below the control. Nothing happens without entries
    /// or while disabled.
    void showPopup();
    /// The open pop-up menu; null while none is open.
    QMenu *popup() const;

    QSize sizeHint() const override;

signals:
    /// The user chose entry `index`, other than the current one.
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int index);
    void popupClosed();

    QImage m_normal;
    QImage m_pressed;
    QImage m_disabled;
    QStringList m_entries;
    int m_current = -1;
    QMenu *m_menu = nullptr; // the open pop-up, owned by this control
};

} // namespace sora
