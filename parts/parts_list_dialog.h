#pragma once
// PartsListForm, "パーツ選択": picks one part of the scene from a flat list of
// every part, the scene first, then the hierarchy depth first. Each line shows
// the part's index right-aligned in four places (only its last four digits
// when it has more), " | " and the part's name.

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;

namespace sora {

/// The parts of the scene in list order (part 0 first unless `withoutRoot`).
std::vector<int> partsInListOrder(bool withoutRoot);
/// The line of one part: "   7 | 居間" for part 7 named 居間.
QString partsListLine(int part, const QString &name);

class PartsListForm : public QDialog {
    Q_OBJECT
public:
    /// selectPartsIndex: the chosen part (the scene included); -1 when cancelled or closed.
    static void selectPartsIndex(int &result, QWidget *owner = nullptr);
    /// selectPartsIndexWithoutRoot: the same without the scene's own line.
    static void selectPartsIndexWithoutRoot(int &result, QWidget *owner = nullptr);

    /// A list filled from the open scene; nothing chosen, OK disabled.
    explicit PartsListForm(bool withoutRoot, QWidget *owner = nullptr);

    QListWidget &PartsList() const { return *m_list; }
    /// Command (index): 0 "キャンセル", 1 "OK".
    QPushButton &Command(int index) const { return *m_buttons[index == 1 ? 1 : 0]; }
    /// The part of the clicked line; -1 while none is.
    int chosenPart() const { return m_chosen; }
    /// The answer: the chosen part after OK, else -1 (Cancel, Escape, the close box).
    int result() const { return m_pressed == 1 ? m_chosen : -1; }

private:
    void lineClicked(int row);
    void press(int index);

    QListWidget *m_list = nullptr;
    QPushButton *m_buttons[2] = {};
    std::vector<int> m_parts; ///< the part of each line
    int m_chosen = -1;
    int m_pressed = -1;       ///< the button pressed in this use; -1 none
};

} // namespace sora
