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

class AssetLocator;
class CurrentPaletteTexture;
class LibraryFolderLists;
class MessagePresenter;
class PaletteClass;
class PartsMoveDialog;
class PartsReNameForm;
class Pro_PartsDialog;
class ProgramRequests;
class Pro_TexDialog;
struct EnvironmentValues;

class PaletteItemCommands : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<void()> Pal_ShowFolder; ///< lists the current folder again
        std::function<QString(int tab)> tabCaption; ///< the caption of tab `tab` of the palette on show
        std::function<QString()> topText;     ///< TexTopText / PartsTopText: the current tab's caption
    };
    /// What the file dialogs work with; none is owned, all outlive the object.
    struct Parts {
        MessagePresenter &messages;
        PaletteClass &model;              ///< the palette's tabs and current file list
        LibraryFolderLists &folderLists;  ///< a tab's sub-folders (ObjForm's lists)
        const AssetLocator &assets;
        const EnvironmentValues &environment;
        CurrentPaletteTexture &paletteTexture;
        QWidget *window;                  ///< the dialogs' parent
        ProgramRequests &program;         ///< the product pages of the property dialogs
    };

    PaletteItemCommands(Parts parts, Services services);
    ~PaletteItemCommands() override;

    /// The right press on item `file` of the list on show: the file's
    /// property dialog is prepared, then the item menu shown at `at`.
    void showItemMenu(int file, QPoint at);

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

    /// The dialogs, made on first use (one of each for the whole run).
    Pro_PartsDialog &partsProperties();
    Pro_TexDialog &textureProperties();
    PartsReNameForm &renameForm();
    PartsMoveDialog &moveDialog();

private:
    void deleteFile();
    void moveOrCopy(bool move);

    Parts m_p;
    Services m_s;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<Pro_PartsDialog> m_partsProperties;
    std::unique_ptr<Pro_TexDialog> m_textureProperties;
    std::unique_ptr<PartsReNameForm> m_renameForm;
    std::unique_ptr<PartsMoveDialog> m_moveDialog;
    QString m_folder;
    QString m_fileName;
};

} // namespace sora
