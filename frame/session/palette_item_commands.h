#pragma once
// The item pop-up menu of the parts and texture palettes (ContPalMenu): move
// or copy a file to another category, rename it, show its properties, and
// delete it from the disk. A right press on a thumbnail prepares the file's
// property dialog and shows the menu; after every command the palette lists
// the folder again.

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace sora {

class MessagePresenter;

class PaletteItemCommands : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<int()> paletteType;     ///< 2 textures, 3 parts; others have no item menu
        std::function<void()> Pal_ShowFolder; ///< lists the current folder again
    };

    /// `messages` and `window` must outlive the object.
    PaletteItemCommands(MessagePresenter &messages, QWidget *window, Services services);
    ~PaletteItemCommands() override;

    /// Pal_ShowItemMenu: the menu for the file `fileName` in `folder` at the
    /// screen point `at`; move, rename and delete only for a file that is
    /// not read-only.
    void Pal_ShowItemMenu(const QString &folder, const QString &fileName, QPoint at);
    /// ContSub_Click: runs entry `index` (0 move, 1 copy, 2 rename,
    /// 3 properties, 5 delete) on the file the menu was shown for, then
    /// lists the folder again.
    void ContSub_Click(int index);

    /// ContPalMenu: the menu as last built.
    QMenu *ContPalMenu() const { return m_menu.get(); }
    /// Shows the menu and answers the entry chosen (null: none); exec() by
    /// default, a seam for tests.
    std::function<QAction *(QMenu &, QPoint)> runMenu;

    /// The texture palette's name for its files in messages ("テクスチャ"),
    /// the parts palette's ("パーツ"); empty for another kind.
    static QString KindWord(int paletteType);

private:
    void deleteFile();

    MessagePresenter &m_messages;
    QWidget *m_window;
    Services m_s;
    std::unique_ptr<QMenu> m_menu;
    QString m_folder;
    QString m_fileName;
};

} // namespace sora
