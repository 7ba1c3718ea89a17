#include "library/dir_select_form.h"

#include "core/basics/message_presenter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <memory>

namespace sora {

namespace {

// The design places, in pixels.
constexpr int kClientWidth = 361;
constexpr int kTreeLeft = 8;
constexpr int kTreeWidth = 345;
constexpr int kTreeHeight = 189;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 20;
constexpr int kButtonGap = 9;
constexpr int kLabel2Top = 7;
constexpr int kLabel1Left = 7;
constexpr int kLabel1Width = 119;
constexpr int kLabelHeight = 17;
// The window heights of the entries (4200 and 4725 twips) count the title bar
// and the borders of the window, about 30 pixels, which Qt does not count in
// a widget's height.
constexpr int kWindowHeight = 4200 / 15;
constexpr int kSaveDirWindowHeight = 4725 / 15;
constexpr int kNonClientHeight = 30;

// Paths shorter than this are shown whole in the current-folder row.
constexpr qsizetype kShortenFrom = 50;
// The tail of a longer path starts at the first "/" within this many last characters.
constexpr qsizetype kTailSearch = 17;

const QString kMakeFolderTitle = QStringLiteral("フォルダの作成");
const QString kMakeFolderFailed = QStringLiteral("フォルダを作成できませんでした。");

} // namespace

QString DirSelectShownPath(const QString &path)
{
    const qsizetype length = path.size();
    if (length < kShortenFrom)
        return path;
    qsizetype tail = path.indexOf(QLatin1Char('/'), length - kTailSearch);
    if (tail < 0)
        tail = length - 1;
    const QString root = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    return root + QStringLiteral("...") + path.mid(tail);
}

DirSelectWindow::DirSelectWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DirSelectForm"));
    setWindowTitle(QStringLiteral("フォルダの変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto label = [this](const char *name, const QString &text, QRect place) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        return l;
    };
    auto button = [this](const char *name, const QString &text, QRect place) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    Label2 = label("Label2", QStringLiteral("現在のフォルダ："), {8, kLabel2Top, 89, kLabelHeight});
    // The path row is as tall as the other labels (the design's 12 pixels cut
    // off underscores and descenders), which still ends above Label1.
    directoryText = label("directoryText", QStringLiteral("/"), {22, 24, 324, kLabelHeight});
    Label1 = label("Label1", QStringLiteral("変更後のフォルダ(&F):"), {kLabel1Left, 43, kLabel1Width, kLabelHeight});

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QStringLiteral("/"));
    // Connected before the tree's selection model exists, so that a current
    // row moved by a removal is known as such when it arrives.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowsGoing = true; });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsGoing = false; });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { followChosenFolder(); });
    DirView = new QTreeView(this);
    DirView->setObjectName(QStringLiteral("DirView"));
    DirView->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirView->hideColumn(column);
    DirView->setHeaderHidden(true);
    DirView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DirView->setGeometry(kTreeLeft, 64, kTreeWidth, kTreeHeight);
    Label1->setBuddy(DirView);
    connect(DirView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { DirView_Change(); });
    // The model lists folders in the background: once a folder's entries are
    // there, the current folder is brought into view again.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        followChosenFolder();
        if (DirView->currentIndex().isValid())
            DirView->scrollTo(DirView->currentIndex(), QAbstractItemView::PositionAtCenter);
    });

    NewFolder = button("NewFolder", QStringLiteral("フォルダ作成(&M)..."), {8, 260, 137, kButtonHeight});
    OKCmd = button("OKCmd", QStringLiteral("変更(&C)"), {168, 260, kButtonWidth, kButtonHeight});
    CancelCmd = button("CancelCmd", QStringLiteral("キャンセル"), {264, 260, kButtonWidth, kButtonHeight});
    CancelCmd->setDefault(true);
    connect(OKCmd, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(kClientWidth, 287);
}

QString DirSelectWindow::currentFolder() const
{
    if (!m_chosen.isEmpty() && QFileInfo(m_chosen).isDir())
        return m_chosen;
    const QModelIndex current = DirView->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

void DirSelectWindow::followChosenFolder()
{
    if (m_chosen.isEmpty())
        return;
    const QModelIndex current = DirView->currentIndex();
    if (current.isValid() && m_model->filePath(current) == m_chosen)
        return;
    const QModelIndex chosen = m_model->index(m_chosen);
    if (chosen.isValid())
        DirView->setCurrentIndex(chosen);
}

bool DirSelectWindow::setCurrentFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir())
        return false;
    const QModelIndex index = m_model->index(QDir::cleanPath(info.absoluteFilePath()));
    if (!index.isValid())
        return false;
    // The folders above it open, so that the folder shows in the tree.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        DirView->expand(parent);
    m_chosen = m_model->filePath(index);
    DirView->setCurrentIndex(index);
    DirView->expand(index);
    DirView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

void DirSelectWindow::DirView_Change()
{
    // A row the model takes away moves the current row without the user.
    const QModelIndex current = DirView->currentIndex();
    if (!m_rowsGoing && current.isValid())
        m_chosen = m_model->filePath(current);
    directoryText->setText(DirSelectShownPath(currentFolder()));
}

DirSelectForm::DirSelectForm(MessagePresenter &messages, QWidget *parent)
    : m_messages(messages)
    , m_parent(parent)
{
    askFolderName = [this] {
        return QInputDialog::getText(m_window, QString(), QStringLiteral("新規フォルダ名称"));
    };
    focusOwnerWindow = [this] {
        if (m_parent)
            m_parent->window()->activateWindow();
    };
}

DirSelectForm::~DirSelectForm() = default;

int DirSelectForm::GetDir(QString &newpath, int)
{
    return open(Entry::Dir, newpath);
}

int DirSelectForm::GetSaveDir(QString &newpath, int)
{
    return open(Entry::SaveDir, newpath);
}

int DirSelectForm::GetSaveDir2(QString &newpath, int)
{
    if (m_window)
        return 0;
    const int result = open(Entry::SaveDir2, newpath);
    if (focusOwnerWindow)
        focusOwnerWindow();
    return result;
}

void DirSelectForm::layOut(Entry entry)
{
    DirSelectWindow &w = *m_window;
    const bool saveDir = entry == Entry::SaveDir;
    const bool saveDir2 = entry == Entry::SaveDir2;
    w.setWindowTitle(saveDir2 ? QStringLiteral("色ファイルの一括作成") : QStringLiteral("フォルダの変更"));
    w.Label2->setVisible(saveDir);
    w.directoryText->setVisible(saveDir);
    w.NewFolder->setVisible(saveDir2);

    const int labelTop = saveDir ? 43 : kLabel2Top;
    w.Label1->move(kLabel1Left, labelTop);
    const int treeTop = labelTop + 20;
    w.DirView->setGeometry(kTreeLeft, treeTop, kTreeWidth, kTreeHeight);
    const int buttonTop = treeTop + kTreeHeight + kButtonGap;

    int okLeft = 76;
    int cancelLeft = 196;
    if (saveDir2) {
        // Cancel ends where the tree would end if it started at the window's edge.
        cancelLeft = kTreeWidth - kButtonWidth;
        okLeft = cancelLeft - kButtonGap - kButtonWidth;
    }
    switch (entry) {
    case Entry::Dir:
        w.Label1->setText(QStringLiteral("追加するフォルダ(&F):"));
        w.OKCmd->setText(QStringLiteral("追加(&A)"));
        break;
    case Entry::SaveDir:
        w.Label1->setText(QStringLiteral("変更後のフォルダ(&F):"));
        w.OKCmd->setText(QStringLiteral("変更(&C)"));
        break;
    case Entry::SaveDir2:
        w.Label1->setText(QStringLiteral("保存するフォルダ(&F)"));
        w.OKCmd->setText(QStringLiteral("OK"));
        break;
    }
    w.OKCmd->move(okLeft, buttonTop);
    w.CancelCmd->move(cancelLeft, buttonTop);
    w.NewFolder->move(w.NewFolder->x(), buttonTop);

    const int height = (saveDir ? kSaveDirWindowHeight : kWindowHeight) - kNonClientHeight;
    w.setFixedSize(kClientWidth, height);
}

int DirSelectForm::open(Entry entry, QString &newpath)
{
    // One opening at a time.
    if (m_window)
        return 0;
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_parent;
    auto window = std::make_unique<DirSelectWindow>(owner);
    m_window = window.get();
    layOut(entry);
    QObject::connect(window->NewFolder, &QPushButton::clicked, window.get(), [this] { NewFolder_Click(); });

    window->setCurrentFolder(QDir::homePath());
    // A folder that cannot be opened leaves the tree where it is.
    if (!newpath.isEmpty())
        window->setCurrentFolder(newpath);

    const int result = window->exec() == QDialog::Accepted ? 1 : 0;
    newpath = window->currentFolder();
    m_window = nullptr;
    return result;
}

void DirSelectForm::NewFolder_Click()
{
    if (!m_window)
        return;
    const QString name = askFolderName ? askFolderName() : QString();
    if (name.isEmpty())
        return;
    // One level inside the folder on show: a name that is no plain name of
    // one folder, an existing one or a failed creation is refused.
    bool made = false;
    const QString folder = m_window->currentFolder();
    if (!folder.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))) {
        QDir parent(folder);
        if (!parent.exists(name) && parent.mkdir(name))
            made = m_window->setCurrentFolder(parent.filePath(name));
    }
    if (!made)
        m_messages.show(kMakeFolderTitle, kMakeFolderFailed, MessagePresenter::Icon::None,
                        MessagePresenter::Buttons::Ok);
}

} // namespace sora
