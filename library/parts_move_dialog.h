#pragma once
// PartsMoveDialog: moves or copies one file of the parts or texture palette
// into another category of the palette libraries. A major category (大分類)
// is a palette tab folder; a minor category (小分類) is one of its
// sub-folders, or the tab folder itself when it has none. Only tabs that can
// receive files are offered: a "tabname.txt" in the folder, the folder
// writable and not on a read-only file system.
//
// The palette panel fills it through ClearDialog, addPartsGruop (once per
// tab, in tab order) and InitDialog, shows it with exec() and refreshes the
// palette afterwards. OK goes through PaletteFileTransfer: nothing is ever
// overwritten (a clash gets a numbered name), a move deletes its source only
// after a verified complete copy or a rename within one file system, a
// failed copy is reported and keeps the dialog open, and a read-only source
// of a move is copied and kept.

#include "library/palette_file_transfer.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace sora {

class AssetLocator;
class LibraryFolderLists;
class MessagePresenter;

class PartsMoveDialog : public QDialog {
    Q_OBJECT
public:
    /// `folderLists` lists a tab's sub-folders and their captions (the
    /// ObjForm's lists or a private instance); `messages` shows the clash,
    /// failure and read-only messages; `assets` gives the arrow picture. All
    /// outlive the dialog.
    PartsMoveDialog(LibraryFolderLists &folderLists, MessagePresenter &messages, const AssetLocator &assets,
                    QWidget *parent = nullptr);

    /// Starts a new filling: `PartsPath` is the folder of the file.
    void ClearDialog(const QString &PartsPath);

    /// Adds the tab captioned `GroupName` with the folder `GroupPath`; it is
    /// offered as a destination when it can receive files.
    void addPartsGruop(const QString &GroupName, const QString &GroupPath);

    /// Sets the mode (1 parts move, 2 parts copy, 3 texture move, 4 texture
    /// copy), shows the source (`PartsName` in the tab captioned
    /// `PartsGroups1`, minor category `PartsGroups2`) and preselects the
    /// source tab when it is offered.
    void InitDialog(int mode, const QString &PartsName, const QString &PartsGroups1, const QString &PartsGroups2);

    /// The file operations; tests replace its seams.
    PaletteFileTransfer &transfer() { return m_transfer; }

    bool MoveMode() const { return m_moveMode; }
    int OfferedCount() const { return int(m_offeredTabs.size()); }
    int GroupCount() const { return int(m_tabs.size()); }
    int SourceGroupIndex() const { return m_sourceGroupIndex; }
    int SourceMinorIndex() const { return m_sourceMinorIndex; }
    /// The folders of the minor list's entries, in its order.
    const QStringList &minorFolders() const { return m_minorFolders; }

    QGroupBox *MoveBase = nullptr;
    QGroupBox *MovePoint = nullptr;
    QLabel *Label[5] = {};
    QLabel *PartsGroups[3] = {};
    QLabel *Image1 = nullptr;
    QListWidget *GroupList[2] = {};
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    struct Tab {
        QString path;
        QString caption;
        int offered = -1; // position in GroupList (0), -1 when not offered
    };

    bool acceptsFiles(const QString &folder) const;
    int FillMinorList(int offeredPosition);
    void GroupList0_Click();
    void OKButton_Click();
    void report(const TransferOutcome &outcome, const QString &source);

    LibraryFolderLists &m_lists;
    MessagePresenter &m_messages;
    PaletteFileTransfer m_transfer;
    QList<Tab> m_tabs;            // every tab added, in order
    QList<int> m_offeredTabs;     // the offered tabs' positions in m_tabs
    QStringList m_minorFolders;   // the folder of each minor entry
    QString m_sourceFolder;
    QString m_partsName;
    bool m_moveMode = true;
    int m_sourceGroupIndex = -1;
    int m_sourceMinorIndex = -1;
};

} // namespace sora
