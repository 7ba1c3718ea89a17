/*
 * Turns a pair of list rows into a destination folder and hands the file to m_transfer. A filling
 * runs ClearDialog, then addPartsGruop for the tabs, then InitDialog, which looks the source up
 * among the tabs added so far. Rows of GroupList[0] lead through m_offeredTabs to m_tabs, and rows
 * of GroupList[1] index m_minorFolders. FillMinorList keeps that second pair in step, both for
 * InitDialog and for a later change of tab, and each call points the shared m_lists at another
 * folder.
 */
#include "library/parts_move_dialog.h"

#include "library/library_folder_lists.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/services/asset_locator.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sora {

PartsMoveDialog::PartsMoveDialog(LibraryFolderLists &folderLists, MessagePresenter &messages,
                                 const AssetLocator &assets, QWidget *parent)
    : QDialog(parent)
    , m_lists(folderLists)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("PartsMoveDialog"));
    setWindowTitle(QStringLiteral("パーツを他の分類へ移動"));

    const QString labelTexts[5] = {QStringLiteral("大分類："), QStringLiteral("小分類："),
                                   QStringLiteral("ファイル名："), QStringLiteral("大分類："),
                                   QStringLiteral("小分類：")};
    // Label[0] to Label[2] caption the source rows, Label[3] and Label[4] the two destination
    // lists. The object names count from 1, so Label[4] is "Label5". The grid layouts below take
    // the labels over into their group boxes.
    for (int i = 0; i < 5; ++i) {
        Label[i] = new QLabel(labelTexts[i], this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }

    MoveBase = new QGroupBox(QStringLiteral("移動元"), this);
    MoveBase->setObjectName(QStringLiteral("MoveBase"));
    auto *source = new QGridLayout(MoveBase);
    for (int i = 0; i < 3; ++i) {
        PartsGroups[i] = new QLabel(MoveBase);
        PartsGroups[i]->setObjectName(QStringLiteral("PartsGroups%1").arg(i));
        source->addWidget(Label[i], i, 0);
        source->addWidget(PartsGroups[i], i, 1);
    }
    source->setColumnStretch(1, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap::fromImage(assets.image(QStringLiteral("bitmap/movearow.ico"))));

    MovePoint = new QGroupBox(QStringLiteral("移動先"), this);
    MovePoint->setObjectName(QStringLiteral("MovePoint"));
    auto *destination = new QGridLayout(MovePoint);
    for (int i = 0; i < 2; ++i) {
        GroupList[i] = new QListWidget(MovePoint);
        GroupList[i]->setObjectName(QStringLiteral("GroupList%1").arg(i));
        GroupList[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        GroupList[i]->setMinimumWidth(160);
        GroupList[i]->setFixedHeight(140);
        destination->addWidget(Label[3 + i], 0, i);
        destination->addWidget(GroupList[i], 1, i);
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &PartsMoveDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // currentRowChanged also fires when code changes the row, not only on a click. Code that fills
    // or preselects the lists therefore blocks their signals wherever these handlers must not run.
    connect(GroupList[0], &QListWidget::currentRowChanged, this, &PartsMoveDialog::GroupList0_Click);
    // Row -1 means that no entry is current, as after a clear, and must not enable OK.
    connect(GroupList[1], &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OKButton->setEnabled(true);
    });
    // A click on the entry already current is a choice too.
    connect(GroupList[1], &QListWidget::itemClicked, this, [this] { OKButton->setEnabled(true); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MoveBase);
    layout->addWidget(Image1);
    layout->addWidget(MovePoint);
    layout->addLayout(buttons);
}

void PartsMoveDialog::ClearDialog(const QString &PartsPath)
{
    // Clearing a list can change its current row. Unblocked, that would run GroupList0_Click in
    // the middle of the reset, with the old tabs still in place.
    const QSignalBlocker block0(GroupList[0]);
    const QSignalBlocker block1(GroupList[1]);
    GroupList[0]->clear();
    GroupList[1]->clear();
    m_tabs.clear();
    m_offeredTabs.clear();
    m_minorFolders.clear();
    m_sourceFolder = NormalizeSeparators(PartsPath);
    m_sourceGroupIndex = -1;
    m_sourceMinorIndex = -1;
}

// Decides whether a tab is offered: an empty path, a folder without the caption file and a
// read-only folder are all turned down. The caption file counts even when it is hidden. The
// read-only test goes through m_transfer, so a test's replacement applies here too.
bool PartsMoveDialog::acceptsFiles(const QString &folder) const
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    // The caption file is matched without regard to case, as the lists do.
    const QStringList captionFiles =
        dir.entryList({LibraryFolderLists::tabNameFileName()}, QDir::Files | QDir::Hidden | QDir::System);
    if (captionFiles.isEmpty())
        return false;
    return !m_transfer.isReadOnly(WithoutTrailingSlash(folder));
}

// Records the tab even when it is not offered, since the file's own tab may be one that takes no
// files. With tabs A, B and C of which B is not offered, m_offeredTabs becomes {0, 2} and C gets
// offered = 1.
void PartsMoveDialog::addPartsGruop(const QString &GroupName, const QString &GroupPath)
{
    Tab tab{NormalizeSeparators(GroupPath), GroupName, -1};
    if (acceptsFiles(tab.path)) {
        // Both positions are taken before the appends, so the sizes are the indexes the new
        // entries will get. The tab itself must be appended last for the same reason.
        tab.offered = int(m_offeredTabs.size());
        m_offeredTabs.append(int(m_tabs.size()));
        const QSignalBlocker block(GroupList[0]);
        auto *item = new QListWidgetItem(GroupName, GroupList[0]);
        item->setData(Qt::UserRole, int(m_tabs.size()));
    }
    m_tabs.append(tab);
}

// Lists the minor categories of the tab at a row of GroupList[0]. Answers -1 when there is no such
// row or the folder cannot be listed, 0 when the tab folder itself is the only entry, and 1 when
// its sub-folders are listed. On -1 the previous entries stay, so a caller that may have some must
// clear them.
int PartsMoveDialog::FillMinorList(int offeredPosition)
{
    if (offeredPosition < 0 || offeredPosition >= m_offeredTabs.size())
        return -1;
    const QString folder = m_tabs.at(m_offeredTabs.at(offeredPosition)).path;
    // m_lists stays on this folder after the return; InitDialog relies on that when it reads the
    // captions again.
    if (folder.isEmpty() || !m_lists.SetPalettePath(WithoutTrailingSlash(folder)))
        return -1;
    const QSignalBlocker block(GroupList[1]);
    GroupList[1]->clear();
    m_minorFolders.clear();
    if (m_lists.GetPalDirCount() == 0) {
        // The tab folder is its own only minor category. Its caption falls
        // back to the folder's name, so the entry is never missing.
        GroupList[1]->addItem(LibraryFolderLists::TabCaption(WithoutTrailingSlash(folder)));
        m_minorFolders.append(WithoutTrailingSlash(folder));
        return 0;
    }
    // Captions and folders must keep the same order, because OKButton_Click uses the row of the
    // caption as the index of the folder.
    GroupList[1]->addItems(m_lists.TabNameList());
    m_minorFolders = m_lists.PalDir();
    return 1;
}

void PartsMoveDialog::GroupList0_Click()
{
    const int r = FillMinorList(GroupList[0]->currentRow());
    if (r < 0) {
        // A tab that cannot be listed (gone meanwhile) leaves no destination
        // behind from the tab chosen before.
        const QSignalBlocker block(GroupList[1]);
        GroupList[1]->clear();
        m_minorFolders.clear();
        OKButton->setEnabled(false);
    }
    // A single entry standing for the tab folder itself offers no choice, so the list is hidden.
    // Its row is still made current below, as OK needs a minor row.
    GroupList[1]->setVisible(r == 1);
    Label[4]->setVisible(r == 1);
    // Left unblocked on purpose of the signal: going from no current row to row 0 runs the handler
    // that enables OK.
    if (r >= 0 && GroupList[1]->count() > 0)
        GroupList[1]->setCurrentRow(0);
}

void PartsMoveDialog::InitDialog(int mode, const QString &PartsName, const QString &PartsGroups1,
                                 const QString &PartsGroups2)
{
    // Modes 1 and 3 move; any other value copies, and one outside 1 to 4 also leaves the window
    // title as it was.
    m_moveMode = mode == 1 || mode == 3;
    m_partsName = PartsName;
    switch (mode) {
    case 1: setWindowTitle(QStringLiteral("パーツを他の分類へ移動")); break;
    case 2: setWindowTitle(QStringLiteral("パーツを他の分類へコピー")); break;
    case 3: setWindowTitle(QStringLiteral("テクスチャを他の分類へ移動")); break;
    case 4: setWindowTitle(QStringLiteral("テクスチャを他の分類へコピー")); break;
    default: break;
    }
    MoveBase->setTitle(m_moveMode ? QStringLiteral("移動元") : QStringLiteral("コピー元"));
    MovePoint->setTitle(m_moveMode ? QStringLiteral("移動先") : QStringLiteral("コピー先"));
    PartsGroups[0]->setText(PartsGroups1);
    PartsGroups[1]->setText(PartsGroups2);
    PartsGroups[2]->setText(PartsName);

    // The source tab is known only by its caption, so of two tabs with the same caption the first
    // one added is taken.
    m_sourceGroupIndex = -1;
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).caption == PartsGroups1) {
            m_sourceGroupIndex = i;
            break;
        }
    }
    int r = -1;
    if (m_sourceGroupIndex >= 0) {
        const int offered = m_tabs.at(m_sourceGroupIndex).offered;
        if (offered >= 0) {
            // Unblocked, this would run GroupList0_Click, which fills the minor list a second time
            // and enables OK by itself.
            const QSignalBlocker block(GroupList[0]);
            GroupList[0]->setCurrentRow(offered);
        } else {
            GroupList[0]->setCurrentRow(-1);
        }
        // For a source tab that is not offered, offered is -1 and so is r: the minor list stays
        // hidden and OK disabled until the user picks a tab.
        r = FillMinorList(offered);
    }
    m_sourceMinorIndex = -1;
    // With r == 0 the one entry must be the source's own. Otherwise its caption is looked up,
    // which gives -1 when no entry has it.
    if (r == 0) {
        m_sourceMinorIndex = 0;
    } else if (r == 1) {
        const QStringList captions = m_lists.TabNameList();
        m_sourceMinorIndex = int(captions.indexOf(PartsGroups2));
    }
    // The first entry becomes current whichever one holds the file; m_sourceMinorIndex only
    // remembers the source for the comparison in OKButton_Click. The signal is blocked so that the
    // last line alone decides the state of OK.
    if (r >= 0 && GroupList[1]->count() > 0) {
        const QSignalBlocker block(GroupList[1]);
        GroupList[1]->setCurrentRow(0);
    }
    GroupList[1]->setVisible(r == 1);
    Label[4]->setVisible(r == 1);
    OKButton->setEnabled(m_sourceMinorIndex != -1);
}

void PartsMoveDialog::OKButton_Click()
{
    const int major = GroupList[0]->currentRow();
    const int minor = GroupList[1]->currentRow();
    if (m_sourceGroupIndex >= 0) {
        const int offered = m_tabs.at(m_sourceGroupIndex).offered;
        // Choosing the file's own category closes the dialog without touching the file. The test
        // for offered >= 0 matters because -1 would equal the row of a list in which nothing is
        // chosen.
        if (offered >= 0 && offered == major && minor == m_sourceMinorIndex) {
            accept();
            return;
        }
    }
    // Without a complete destination the click does nothing and the dialog stays open. The upper
    // bound keeps at() below within the list.
    if (major < 0 || minor < 0 || minor >= m_minorFolders.size())
        return;
    const QString destinationFolder = WithTrailingSlash(m_minorFolders.at(minor));
    const QString source = WithTrailingSlash(m_sourceFolder) + m_partsName;
    const TransferOutcome outcome =
        m_moveMode ? m_transfer.move(source, destinationFolder) : m_transfer.copy(source, destinationFolder);
    report(outcome, source);
    // In these two cases nothing was written, so the user can choose another category. SourceKept
    // closes the dialog although the source remains: the copy already exists, and another OK would
    // add a numbered one.
    if (outcome.result == TransferOutcome::Result::ClashLimit || outcome.result == TransferOutcome::Result::CopyFailed)
        return;
    accept();
}

// Tells the user about any result that is not plain success; Done and SamePlace stay silent. It
// only shows messages, and the caller decides whether the dialog closes.
void PartsMoveDialog::report(const TransferOutcome &outcome, const QString &source)
{
    const QString title = QStringLiteral("確認");
    switch (outcome.result) {
    case TransferOutcome::Result::Done:
    case TransferOutcome::Result::SamePlace:
        return;
    case TransferOutcome::Result::ClashLimit:
        m_messages.show(title,
                        QStringLiteral("同じファイルが大量にあるため、これ以上")
                            + (m_moveMode ? QStringLiteral("移動") : QStringLiteral("コピー"))
                            + QStringLiteral("できません"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    // The text speaks of copying for a move too, since a move reaches this result through its copy
    // step.
    case TransferOutcome::Result::CopyFailed: {
        QString text = QStringLiteral("ファイルをコピーできませんでした。");
        if (!outcome.reason.isEmpty())
            text += QLatin1Char('\n') + outcome.reason;
        m_messages.show(title, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    // Only a move ends here. For a read-only source the fixed sentence is the whole explanation
    // and outcome.reason is not shown; otherwise the reason follows on its own line.
    case TransferOutcome::Result::SourceKept: {
        QString text = QStringLiteral("「") + source + QStringLiteral("」は、") + QLatin1Char('\n');
        if (outcome.sourceReadOnly) {
            text += QStringLiteral("読み取り専用ファイルのため移動元を削除できません。");
        } else {
            text += QStringLiteral("移動元を削除できませんでした。");
            if (!outcome.reason.isEmpty())
                text += QLatin1Char('\n') + outcome.reason;
        }
        m_messages.show(title, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    }
}

} // namespace sora
