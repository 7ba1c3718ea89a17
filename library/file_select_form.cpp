/*
 * Runs a modeless or modal browser window that lists one folder's files as pages of thumbnails and
 * acts on the one chosen. The tree, the places list and the file-kind list all end in searchAgain,
 * which reads the folder into m_files, resets the paging and redraws. BrowserPaging turns cells
 * into indexes of m_files, so the list, its count and the scroll bar must change together. Two
 * guards keep this in step: BusyCount holds back DispImage during a change of several steps, and
 * m_settingControls silences handlers while the form sets a control itself. OK, Cancel and a
 * finished drag report through the host's callbacks, some of which may delete the form.
 */
#include "library/file_select_form.h"

#include "library/file_comments.h"
#include "library/folder_tree_view.h"
#include "library/thumbnail_cache.h"

#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/services/asset_locator.h"
#include "core/settings/environment_settings.h"
#include "core/start/environment_values.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "core/start/working_state.h"
#include "panes/drop_payload.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>

namespace sora {

Q_LOGGING_CATEGORY(lcBrowser, "soraberuta.browser")

namespace {

// Sizes of the form, in pixels (the design's twips / 15).
constexpr int kFormWidth = 700;
constexpr int kPictureLeft = 236;
constexpr int kPictureTop = 32;
constexpr int kPictureWidth = 432;
constexpr int kPictureHeight = 300;
constexpr int kPlacesHeight = 28; ///< the places list above the folder tree, with its gap

// Twips become pixels at 15 to the pixel: 2280 gives 152, and 5300 gives 353.33, rounded to 353.
int twips(int t) { return RoundHalfEven(t / 15.0); }

// Red is in the lowest byte, the reverse of QRgb: 0x00FF8000 gives red 0, green 128, blue 255.
QColor colourOf(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

} // namespace

// Building the form searches no folder; the first showEvent does that through Initialize_form. The
// tree, its model and the thumbnail area must exist before setTreeFolder near the end, because it
// selects the folder in the tree at once.
FileSelectForm::FileSelectForm(QWidget *parent, WorkingState &state, const EnvironmentValues &environment,
                               QvRegistClass &regist, MessagePresenter &messages, const AssetLocator &assets,
                               const FileBrowserServices &services, ThumbnailCache &cache, QString productTitle)
    : QDialog(parent), m_state(state), m_environment(environment), m_regist(regist), m_messages(messages), m_assets(assets),
      m_services(services), m_cache(cache), m_productTitle(std::move(productTitle))
{
    setObjectName(QStringLiteral("FileSelectForm"));
    setWindowTitle(QStringLiteral("開く"));
    // Kept for the form's lifetime, as pictureOf hands it out for each file without a readable
    // picture.
    m_errImg = m_assets.image(QStringLiteral("bitmap/ErrImg.bmp"), QSize(32, 32));

    // ---- background options
    BackImageFrame = new QGroupBox(this);
    BackImageFrame->setObjectName(QStringLiteral("BackImageFrame"));
    // The button ids equal the array indexes, so BackImageOption_Click gets 0 for the single
    // colour and 1 for the image. idClicked is not sent by setChecked, which is why
    // SyncBackImageOption calls the handler itself.
    m_backGroup = new QButtonGroup(this);
    BackImageOption[0] = new QRadioButton(QStringLiteral("単色を背景に使用する(&M):"), BackImageFrame);
    BackImageOption[1] = new QRadioButton(QStringLiteral("画像を背景に使用する(&I):"), BackImageFrame);
    for (int i = 0; i < 2; ++i) {
        BackImageOption[i]->setObjectName(QStringLiteral("BackImageOption%1").arg(i));
        m_backGroup->addButton(BackImageOption[i], i);
    }
    ColorSample = new QLabel(BackImageFrame);
    ColorSample->setObjectName(QStringLiteral("ColorSample"));
    ColorSample->setAutoFillBackground(true);
    ColorSample->setFrameShape(QFrame::Box);
    ColRefCmd = new QPushButton(QStringLiteral("色の変更(&C)..."), BackImageFrame);
    ColRefCmd->setObjectName(QStringLiteral("ColRefCmd"));
    BackImageFitCheck = new QCheckBox(QStringLiteral("パース図のサイズを背景画像に合わせる(&A)"), BackImageFrame);
    BackImageFitCheck->setObjectName(QStringLiteral("BackImageFitCheck"));
    BackImageFitLabel = new QLabel(QStringLiteral("（四面図のときのみ有効）"), BackImageFrame);
    BackImageFitLabel->setObjectName(QStringLiteral("BackImageFitLabel"));
    KeepBgColor = new QCheckBox(QStringLiteral("次回起動時もこの背景色を使用する(&D)"), BackImageFrame);
    KeepBgColor->setObjectName(QStringLiteral("KeepBgColor"));
    BackImageFrame->setGeometry(8, 0, kFormWidth - 16, 148);
    BackImageOption[0]->setGeometry(12, 12, 240, 22);
    ColorSample->setGeometry(260, 12, 48, 22);
    ColRefCmd->setGeometry(320, 10, 130, 26);
    BackImageOption[1]->setGeometry(12, 44, 240, 22);
    BackImageFitCheck->setGeometry(32, 72, 330, 22);
    BackImageFitLabel->setGeometry(370, 72, 200, 22);
    KeepBgColor->setGeometry(12, 108, 330, 22);

    // ---- the common part
    CommonFrame = new QWidget(this);
    CommonFrame->setObjectName(QStringLiteral("CommonFrame"));
    Places = new QComboBox(CommonFrame);
    Places->setObjectName(QStringLiteral("Places"));
    Dir1 = new QTreeView(CommonFrame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    m_dirModel = new QFileSystemModel(this);
    m_dirModel->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    // Setting a root path is what makes QFileSystemModel start reading and watching folders.
    m_dirModel->setRootPath(QDir::rootPath());
    Dir1->setModel(m_dirModel);
    // The model reads and sorts folders in the background: for a moment after
    // the program sets a folder, the tree brings it back into view whenever
    // the model has read or re-sorted something.
    auto followFolder = [this] {
        // Outside the short time after SetBrowseFolder the flag is off, so a late reload does not
        // pull the tree away from where the user scrolled it.
        if (m_scrollToFolderPending)
            showFolderInTree();
    };
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this, followFolder);
    connect(m_dirModel, &QAbstractItemModel::layoutChanged, this, followFolder);
    // Column 0 holds the folder name; the model's other columns have no use in a folder tree.
    for (int c = 1; c < m_dirModel->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    // Deep folders scroll sideways instead of losing their names.
    Dir1->header()->setStretchLastSection(false);
    // The column takes the width of its contents, which can exceed the view; with a stretched last
    // section it would be held to the view's width and no sideways scroll bar would appear.
    Dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Combo1 = new QComboBox(CommonFrame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Picture1 = new ThumbnailArea(CommonFrame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    VScroll1 = new QScrollBar(Qt::Vertical, CommonFrame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // An arrow click and a click in the trough both move the value by one, the unit that
    // BrowserPaging::scrollChanged receives.
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    FileNameLabel = new QLabel(CommonFrame);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileComment = new QPlainTextEdit(CommonFrame);
    FileComment->setObjectName(QStringLiteral("FileComment"));
    FileComment->setReadOnly(true);
    SizeFrame = new QGroupBox(CommonFrame);
    SizeFrame->setObjectName(QStringLiteral("SizeFrame"));
    m_sizeGroup = new QButtonGroup(this);
    // The order of the texts is the grid option number, 0 to 2, that goes to
    // BrowserPaging::chooseGrid.
    const QString sizeTexts[3] = {QStringLiteral("小(&S)"), QStringLiteral("中(&M)"), QStringLiteral("大(&L)")};
    for (int i = 0; i < 3; ++i) {
        SizeOption[i] = new QRadioButton(sizeTexts[i], SizeFrame);
        SizeOption[i]->setObjectName(QStringLiteral("SizeOption%1").arg(i));
        SizeOption[i]->setGeometry(8, 4 + 20 * i, 90, 20);
        m_sizeGroup->addButton(SizeOption[i], i);
    }
    Places->setGeometry(8, 8, 220, 24);
    // The tree starts at 36, four pixels below the places list that ends at 32. Its size depends
    // on the mode and is set in ArrangeSelectFrames.
    Dir1->move(8, 8 + kPlacesHeight);
    Combo1->setGeometry(kPictureLeft, 4, kPictureWidth + 17, 24);
    Picture1->setGeometry(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
    // The bar joins the picture area's right edge at 236 + 432 = 668 and ends at 685, inside the
    // 700 pixel form. The kind list and the name line are 17 pixels wider than the pictures to end
    // at the same place.
    VScroll1->setGeometry(kPictureLeft + kPictureWidth, kPictureTop, 17, kPictureHeight);
    FileNameLabel->setGeometry(kPictureLeft, kPictureTop + kPictureHeight + 2, kPictureWidth + 17, 18);
    FileComment->setGeometry(kPictureLeft, kPictureTop + kPictureHeight + 24, 330, 64);
    SizeFrame->setGeometry(kPictureLeft + 336, kPictureTop + kPictureHeight + 20, 113, 68);

    OKCommand = new QPushButton(QStringLiteral("開く(&O)"), this);
    OKCommand->setObjectName(QStringLiteral("OKCommand"));
    OKCommand->setDefault(true);
    CancelCommand = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));

    connect(m_backGroup, &QButtonGroup::idClicked, this, [this](int id) { BackImageOption_Click(id); });
    connect(ColRefCmd, &QPushButton::clicked, this, [this] { ColRefCmd_Click(); });
    // A combo box reports index -1 when it is emptied, and that must not start a search.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_settingControls && index >= 0)
            Combo1_Click(index);
    });
    // showFolderInTree also changes the current index; without the guard, each folder set by the
    // program would be searched a second time from here.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        if (m_settingControls || !index.isValid())
            return;
        // The user's own choice in the tree: the tree stays where it is.
        m_scrollToFolderPending = false;
        // A folder that cannot be opened leaves m_treeFolder and the thumbnails as they were,
        // without a message.
        if (!setTreeFolder(m_dirModel->filePath(index), false))
            return;
        Dir1_SelChange();
    });
    connect(m_sizeGroup, &QButtonGroup::idClicked, this, [this](int id) { SizeOption_Click(id); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingControls)
            VScroll1_Change(value);
    });
    // The wheel over the thumbnails scrolls them as over their scroll bar.
    Picture1->installEventFilter(this);
    fillPlaces();
    // activated comes from the user's choice alone, so resetting the index below does not call
    // this handler again.
    connect(Places, &QComboBox::activated, this, [this](int index) {
        const QString folder = Places->itemData(index).toString();
        // The list names where to go, not where the tree is now.
        Places->setCurrentIndex(-1);
        if (!folder.isEmpty())
            SetBrowseFolder(folder);
    });
    connect(Picture1, &ThumbnailArea::pressed, this, [this](int cell) { Img_MouseDown(cell); });
    connect(Picture1, &ThumbnailArea::doubleClicked, this, [this](int cell) { Img_DblClick(cell); });
    connect(Picture1, &ThumbnailArea::dragRequested, this, [this](int cell) { startDrag(cell); });
    connect(OKCommand, &QPushButton::clicked, this, [this] { OKCommand_Click(); });
    connect(CancelCommand, &QPushButton::clicked, this, [this] { CancelCommand_Click(); });

    // Form_Load: the tree starts in the install folder's "back" (or the home
    // folder when there is none); the medium grid.
    if (!setTreeFolder(m_regist.InstallDir() + QStringLiteral("back")))
        setTreeFolder(QDir::homePath());
    // Gives SetBrowseFolder a folder to return to if its first call fails.
    LastGoodFolder = m_treeFolder;
    {
        QSignalBlocker block(m_sizeGroup);
        SizeOption[1]->setChecked(true);
    }
    // Set directly, without SizeOption_Click, since there are no files yet to page or draw.
    m_paging.grid = GridForOption(1);
    // Fixes the window's size, so it has to run before the form is centred on its parent.
    ArrangeSelectFrames(ModelMode);
    if (parent) {
        // A parent at left 100 and 1200 wide puts the 700 wide form at 100 + 500 / 2 = 350.
        const QRect p = parent->geometry();
        move(p.left() + (p.width() - width()) / 2, p.top() + (p.height() - height()) / 2);
    }
}

FileSelectForm::~FileSelectForm() = default;

void FileSelectForm::fillPlaces()
{
    Places->clear();
    Places->setPlaceholderText(QStringLiteral("場所"));
    // A place is left out when its path is empty, is no folder or is already listed. The
    // comparison uses the normalized path with its ending slash. If the documents folder is also
    // the home folder, it appears once, under the caption added first.
    const auto add = [this](const QString &caption, const QString &folder) {
        const QString shown = WithTrailingSlash(NormalizeSeparators(folder));
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && Places->findData(shown) < 0)
            Places->addItem(caption, shown);
    };
    add(QStringLiteral("サンプル"), m_regist.SampleDir());
    add(QStringLiteral("マイドキュメント"), m_state.g_PersonalFolder);
    add(QStringLiteral("ホーム"), QDir::homePath());
    // No current item, so the placeholder caption shows.
    Places->setCurrentIndex(-1);
}

bool FileSelectForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::Wheel) {
        // The event goes straight to the scroll bar, whose valueChanged then turns the page;
        // returning true keeps the thumbnail area from handling it as well.
        QCoreApplication::sendEvent(VScroll1, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- preparing

void FileSelectForm::ArrangeSelectFrames(int mode)
{
    // Any mode but BackgroundMode gets the model layout. CommonFrame's children are placed
    // relative to it, so moving it moves them all. In background mode it starts at 152, below the
    // option box, and is 353 high; otherwise it starts at 0 and is 425 high. The tree is then 340
    // - 28 = 312 or 361 - 28 = 333 high.
    const bool back = mode == BackgroundMode;
    BackImageFrame->setVisible(back);
    const int frameTop = back ? twips(2280) : 0;
    const int frameHeight = back ? twips(5300) : twips(6375);
    CommonFrame->setGeometry(0, frameTop, kFormWidth, frameHeight);
    Dir1->resize(220, (back ? twips(5100) : twips(5415)) - kPlacesHeight);
    FileComment->setVisible(!back);
    SizeFrame->setVisible(!back);
    OKCommand->setText(back ? QStringLiteral("OK") : QStringLiteral("開く(&O)"));
    const int buttonTop = frameTop + frameHeight + twips(100);
    OKCommand->setGeometry(kFormWidth - 200, buttonTop, 90, 26);
    CancelCommand->setGeometry(kFormWidth - 102, buttonTop, 90, 26);
    // The design's heights include the caption and borders.
    setFixedSize(kFormWidth, (back ? twips(8500) : twips(7300)) - 30);
}

void FileSelectForm::SetCombo(int family)
{
    {
        // Emptying and filling the list would each send an index change and search for a half-made
        // list.
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        Combo1->addItems(FileKindListTexts(family));
    }
    // SearchFile reads filetype, so it must be set before Combo1_Click below.
    filetype = family;
    // The earlier choice is kept if the new list is long enough; index 4 in a list of three falls
    // back to 0.
    const int index = ComboIndex < Combo1->count() && ComboIndex >= 0 ? ComboIndex : 0;
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(index);
    }
    // Called by hand because the signal was blocked; the search therefore runs exactly once, even
    // when the index did not change.
    Combo1_Click(index);
}

bool FileSelectForm::setTreeFolder(const QString &path, bool showInTree)
{
    // On Unix a folder needs its execute permission to be entered, hence the third check. On
    // failure nothing has changed, and callers can keep using m_treeFolder.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    // Qci_GetLongPathName: the canonical form of the folder.
    m_treeFolder = WithTrailingSlash(info.canonicalFilePath());
    // The result is not passed on: the folder counts as set even if the tree model does not know
    // it yet.
    if (showInTree)
        showFolderInTree();
    return true;
}

bool FileSelectForm::showFolderInTree()
{
    // cleanPath takes off the ending slash that m_treeFolder carries, so "C:/back/" is looked up
    // as "C:/back".
    const QModelIndex index = m_dirModel->index(QDir::cleanPath(m_treeFolder));
    if (!index.isValid())
        return false;
    // setCurrentIndex sends currentChanged at once; the flag tells its handler that this is not
    // the user's choice.
    m_settingControls = true;
    Dir1->setCurrentIndex(index);
    m_settingControls = false;
    ShowFolderInTree(*Dir1, index);
    return true;
}

void FileSelectForm::SetBrowseFolder(const QString &path)
{
    bool moved = setTreeFolder(path);
    while (!moved) {
        const auto answer = m_messages.show(QStringLiteral("ドライブアクセスエラー"),
                                            QStringLiteral("ドライブの準備が出来ていません。"),
                                            MessagePresenter::Icon::Critical,
                                            MessagePresenter::Buttons::RetryCancel);
        // Any answer but Retry ends the loop with moved still false, which leads to the last good
        // folder below.
        if (answer != MessagePresenter::Answer::Retry)
            break;
        moved = setTreeFolder(path);
    }
    if (moved) {
        LastGoodFolder = m_treeFolder;
    } else {
        setTreeFolder(LastGoodFolder);
    }
    // The model reads folders in the background, so the tree is brought back to the folder after
    // each load or re-sort for the next 1.5 seconds.
    m_scrollToFolderPending = true;
    QTimer::singleShot(1500, this, [this] { m_scrollToFolderPending = false; });
    // Runs after a failure too, so the thumbnails match the folder the tree went back to.
    Dir1_SelChange();
}

void FileSelectForm::chooseGrid(int option)
{
    {
        const QSignalBlocker block(m_sizeGroup);
        SizeOption[option]->setChecked(true);
    }
    // The handler is called directly, as checking the button sends no click; it also redraws when
    // the option was already chosen.
    SizeOption_Click(option);
}

void FileSelectForm::LoadBackSettings()
{
    const BackFacts facts = ReadBackFacts();
    BackColour = facts.colour;
    if (facts.useImage != 0) {
        SyncBackImageOption(true);
        // Fitting applies to pane layout 4 alone.
        BackImageFitCheck->setEnabled(m_environment.g_PaneLayout == 4);
        // The name NONAME.BMP, in any case, stands for no picture and is shown as an empty line.
        FileNameLabel->setText(facts.imageName.compare(QStringLiteral("NONAME.BMP"), Qt::CaseInsensitive) == 0
                                   ? QString()
                                   : facts.imageName);
    } else {
        SyncBackImageOption(false);
    }
    BackImageFitCheck->setChecked(facts.fitMode == 2);
    showColourSample();
}

void FileSelectForm::showColourSample()
{
    QPalette p = ColorSample->palette();
    p.setColor(QPalette::Window, colourOf(BackColour));
    ColorSample->setPalette(p);
}

void FileSelectForm::SyncBackImageOption(bool image)
{
    const int index = image ? 1 : 0;
    // SyncBackImageOption and BackImageOption_Click call each other, and this return ends the
    // circle. Sync(true) checks button 1 and calls Click(1), which calls Sync(true) again; the
    // button is now checked, so it stops. The button must therefore be checked before the handler
    // is called.
    if (BackImageOption[index]->isChecked())
        return;
    BackImageOption[index]->setChecked(true);
    BackImageOption_Click(index);
}

void FileSelectForm::BackImageOption_Click(int index)
{
    // Choosing the single colour asks for OK to be enabled; choosing the image asks for it to be
    // disabled until DispSelect finds a file.
    UpdateOkEnabled(index == 0);
    SyncBackImageOption(index == 1);
}

void FileSelectForm::ColRefCmd_Click()
{
    // Takes away the frame, the name and the comment; DispSelect leaves selectedIndex itself
    // unchanged for a negative cell.
    if (m_paging.selectedIndex >= 0)
        DispSelect(-1);
    SyncBackImageOption(false);
    // The chooser works on a copy, so BackColour stays as it was when it returns false. The single
    // colour option stays chosen even then.
    int colour = BackColour;
    if (m_services.chooseColour && m_services.chooseColour(this, 1, colour)) {
        BackColour = colour;
        showColourSample();
    }
}

void FileSelectForm::Initialize_form()
{
    setCursor(Qt::WaitCursor);
    // SizeOption_Click ends in DispImage; while the count is above zero that call returns at once,
    // so the page is drawn a single time, below.
    ++BusyCount;
    OKCommand->setEnabled(false);
    // Must come before the grid and scroll steps, which work from the file count it sets.
    SearchFile();
    // checkedId is -1 when no size is checked; the medium grid is used then.
    SizeOption_Click(m_sizeGroup->checkedId() < 0 ? 1 : m_sizeGroup->checkedId());
    ScrollSet();
    --BusyCount;
    DispImage();
    unsetCursor();
}

void FileSelectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The tree can bring its folder into view only once it is laid out.
    QTimer::singleShot(0, this, [this] { showFolderInTree(); });
    // Showing the form again, as after a drag without a drop, keeps its files and selection.
    if (FirstActivation) {
        Initialize_form();
        FirstActivation = false;
    }
}

// ---------------------------------------------------------------- browsing

void FileSelectForm::SearchFile()
{
    // File names are joined to CurrentFolder, not to m_treeFolder, so the paths stay right for the
    // list that was searched.
    CurrentFolder = m_treeFolder;
    m_files = SearchFolder(CurrentFolder, filetype, ComboIndex);
    // The paging must hold the size of m_files, as its results are used as indexes without another
    // check.
    m_paging.fileCount = int(m_files.size());
    m_paging.firstShown = 0;
}

void FileSelectForm::syncScrollBar()
{
    // Both setters below can send valueChanged, which would page and draw again through
    // VScroll1_Change.
    m_settingControls = true;
    VScroll1->setEnabled(m_paging.scrollEnabled);
    // The maximum goes first because setValue cuts to the current range: with an old maximum of 3,
    // a new value of 5 would end up as 3.
    VScroll1->setMaximum(m_paging.scrollMaximum);
    VScroll1->setValue(m_paging.scrollValue);
    m_settingControls = false;
}

void FileSelectForm::ScrollSet()
{
    m_paging.scrollSet();
    syncScrollBar();
}

QImage FileSelectForm::pictureOf(const BrowserFile &file, QSize size)
{
    const QString path = CurrentFolder + file.name;
    const QImage picture = m_cache.thumbnail(path, file.length, size);
    if (!picture.isNull())
        return picture;
    // An empty file is expected to have no picture, so it gets the error image without a warning.
    if (file.length > 0)
        qCWarning(lcBrowser, "The picture of %s cannot be read", qPrintable(path));
    return m_errImg;
}

void FileSelectForm::DispImage()
{
    // Callers that raise BusyCount must lower it before their own call, or nothing is drawn.
    if (BusyCount != 0)
        return;
    // Clears what an earlier folder left behind and disables OK.
    if (m_paging.fileCount == 0) {
        Picture1->setCells({});
        Picture1->setFrame(QRect());
        FileNameLabel->clear();
        FileComment->clear();
        UpdateOkEnabled(false);
        return;
    }
    const GridSpec &grid = m_paging.grid;
    const GridGeometry geometry(grid, Picture1->width(), Picture1->height());
    std::vector<ThumbnailArea::Cell> cells;
    for (int i = 0; i < grid.cells(); ++i) {
        const int f = m_paging.fileOfCell(i);
        // The files fill the cells in order, so the first cell without one ends a partly filled
        // page.
        if (f < 0)
            break;
        const BrowserFile &file = m_files[std::size_t(f)];
        ThumbnailArea::Cell cell;
        cell.thumbnail = geometry.thumbnailRect(i, file.width, file.height);
        // Only the thumbnail answers the mouse, not the name below it.
        cell.hitRect = cell.thumbnail;
        cell.picture = pictureOf(file, cell.thumbnail.size());
        if (grid.showNames) {
            cell.nameRect = geometry.nameRect(i);
            // Cuts the last four characters, the dot and a three-letter extension: "chair.bmp" is
            // shown as "chair".
            cell.name = file.name.left(file.name.size() - 4);
        }
        cells.push_back(std::move(cell));
    }
    Picture1->setCells(std::move(cells));
    Picture1->setFrame(QRect());
    // Turns the file index into a cell of this page: file 14 with 12 shown first is cell 2. File 5
    // gives -7, so nothing is framed and OK is disabled, yet the selection is remembered for when
    // the page comes back.
    DispSelect(m_paging.selectedIndex - m_paging.firstShown);
}

void FileSelectForm::DispSelect(int sel)
{
    Picture1->setFrame(QRect());
    const int f = m_paging.fileOfCell(sel);
    // Covers both no selection and a cell without a file. selectedIndex is left alone here, so
    // scrolling away does not lose the selection.
    if (sel < 0 || f < 0) {
        FileNameLabel->clear();
        FileComment->clear();
        UpdateOkEnabled(false);
        return;
    }
    const GridGeometry geometry(m_paging.grid, Picture1->width(), Picture1->height());
    const BrowserFile &file = m_files[std::size_t(f)];
    Picture1->setFrame(GridGeometry::frameRect(geometry.thumbnailRect(sel, file.width, file.height)));
    // Holds the index in m_files, not the cell, so it stays valid when the page scrolls.
    m_paging.selectedIndex = f;
    const QString path = CurrentFolder + file.name;
    FileNameLabel->setText(ShortenPath(path, 100));
    // Empty model files take the other branch with all files of the image family.
    if (filetype == ModelFamily && file.length > 0)
        FileComment->setPlainText(ModelFileComment(path, file.length));
    else
        ShowMtbAttributes(path);
    UpdateOkEnabled(true);
}

void FileSelectForm::ShowMtbAttributes(const QString &path) { FileComment->setPlainText(BankFileComment(path)); }

void FileSelectForm::UpdateOkEnabled(bool enable)
{
    OKCommand->setEnabled(OkEnabled(BrowserMode, BackImageOption[0]->isChecked(), enable));
}

// ---------------------------------------------------------------- handlers

void FileSelectForm::Combo1_Click(int index)
{
    ComboIndex = index;
    searchAgain();
}

void FileSelectForm::Dir1_SelChange()
{
    // Choosing a folder implies a picture as background, so the option moves off the single
    // colour. This must come before searchAgain, whose DispImage sets OK from the option's state.
    SyncBackImageOption(true);
    searchAgain();
}

void FileSelectForm::searchAgain()
{
    ++BusyCount;
    SearchFile();
    // Needs the new file count from SearchFile, and must run before the scroll bar is set from the
    // paging.
    m_paging.newSearch(m_paging.fileCount);
    syncScrollBar();
    --BusyCount;
    DispImage();
}

void FileSelectForm::SizeOption_Click(int option)
{
    ++BusyCount;
    m_paging.chooseGrid(option);
    syncScrollBar();
    --BusyCount;
    DispImage();
}

void FileSelectForm::VScroll1_Change(int value)
{
    m_paging.scrollChanged(value);
    DispImage();
}

void FileSelectForm::Img_MouseDown(int cell)
{
    const int f = m_paging.fileOfCell(cell);
    // Empty files are shown but cannot be selected.
    if (f < 0 || m_files[std::size_t(f)].length <= 0)
        return;
    // Must come before DispSelect: switching the option asks for OK to be disabled, and DispSelect
    // then asks for it to be enabled.
    SyncBackImageOption(true);
    const QString path = CurrentFolder + m_files[std::size_t(f)].name;
    // The file may have gone since the folder was searched; the earlier selection then stays.
    if (!QFileInfo::exists(path)) {
        m_messages.show(QStringLiteral("ファイルアクセスエラー"), path + QStringLiteral("のファイルが見つかりません。"),
                        MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
        return;
    }
    // The message boxes of the program are modal and come above the
    // browser, so the browser need not give up its topmost place around them.
    DispSelect(cell);
}

void FileSelectForm::Img_DblClick(int)
{
    // The cell is not used: OKCommand_Click works on selectedIndex, which Img_MouseDown sets
    // through DispSelect.
    SyncBackImageOption(true);
    OKCommand_Click();
}

void FileSelectForm::startDrag(int cell)
{
    const int f = m_paging.fileOfCell(cell);
    // A drag needs drag mode and must start on the selected file. A press that was refused, as on
    // an empty file, thus starts none.
    if (DragMode == 0 || f < 0 || f != m_paging.selectedIndex)
        return;
    const BrowserFile &file = m_files[std::size_t(f)];
    DroppedItem item;
    item.source = DragSourceKind::FileBrowser;
    item.fileType = filetype == ModelFamily ? DropFileType::PartFile : DropFileType::Material;
    item.folder = CurrentFolder;
    item.name = file.name;
    item.format = DropFormatOfName(file.name);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kPaletteItemMimeType), PaletteItemPayload(item));
    auto *drag = new QDrag(Picture1);
    // The drag takes ownership of the mime data.
    drag->setMimeData(mime);
    if (std::size_t(cell) < Picture1->cells().size() && !Picture1->cells()[std::size_t(cell)].picture.isNull())
        drag->setPixmap(QPixmap::fromImage(Picture1->cells()[std::size_t(cell)].picture));
    const QCursor cursor = m_assets.cursor(filetype == ModelFamily ? QStringLiteral("bitmap/DragQRM.cur")
                                                                   : QStringLiteral("bitmap/DragBMP.cur"));
    drag->setDragCursor(cursor.pixmap(), Qt::CopyAction);
    // Cleared before the drag runs, because Dragstart may set it while runDrag has not yet
    // returned.
    m_hiddenByDrag = false;
    QPointer<FileSelectForm> self(this);
    const Qt::DropAction result = runDrag(*drag);
    drag->deleteLater();
    if (!self)
        return;
    if (result != Qt::IgnoreAction) {
        // Dropped: the pane took the file from the drag's data; the browser's work is done.
        if (unloadRequested)
            unloadRequested();
        return;
    }
    if (m_hiddenByDrag) {
        // The drag left the browser hidden and ended without a drop: bring it back.
        m_hiddenByDrag = false;
        show();
        KeepOnTop(this, HwndTopmost);
        // Dragstart set state 1 when it hid the form; state 11 goes with the form being back on
        // screen.
        m_services.program().SetProgramState(11);
    }
}

void FileSelectForm::Dragstart()
{
    // A HideOnDrag other than 1 leaves the form visible and the program state unchanged during the
    // drag.
    if (HideOnDrag != 1)
        return;
    // The folder is remembered by file family, so models and images each keep their own last
    // folder.
    if (filetype == ModelFamily)
        m_state.g_LastModelFolder = m_treeFolder;
    else
        m_state.g_LastImageFolder = m_treeFolder;
    hide();
    m_hiddenByDrag = true;
    m_services.program().SetProgramState(1);
}

void FileSelectForm::writeLastQrmPath()
{
    RegistryKey key(QString::fromLatin1(layout::Directories));
    key.writeString(QString::fromLatin1(layout::LastQrmPath.name), m_treeFolder);
}

void FileSelectForm::OKCommand_Click()
{
    // Stored before the selection is judged, so the colour is kept even if OK is then refused with
    // a message.
    if (KeepBgColor->isChecked()) {
        RegistryKey key(QString::fromLatin1(env::Key));
        key.writeInt(QString::fromLatin1(env::BgColor.name), BackColour);
    }
    writeLastQrmPath();
    const int sel = m_paging.selectedIndex;
    // Null when nothing is selected. It points into m_files, so no new search may run while it is
    // in use.
    const BrowserFile *selected = sel >= 0 && sel < int(m_files.size()) ? &m_files[std::size_t(sel)] : nullptr;
    const OkOutcome outcome = DecideOk(BrowserMode, filetype, DragMode != 0, CheckTexture == 1, selected);
    // A message means refusal: the form stays open and BrowseResult keeps its old value.
    if (!outcome.message.isEmpty()) {
        m_messages.show(m_productTitle, outcome.message, MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
        return;
    }
    BrowseResult = outcome.browseResult;
    if (outcome.backToEditMode) {
        m_services.program().SetProgramState(1);
        return;
    }
    // selected is used here without a null check, so DecideOk may give ReadAndClose only for a
    // selected file.
    if (outcome.action == OkOutcome::ReadAndClose) {
        if (m_services.Mai_ReadQrFile)
            m_services.Mai_ReadQrFile(CurrentFolder, selected->name, selected->length);
        m_state.g_LastModelFolder = m_treeFolder;
        hide();
        // Comes last, since the host may delete the form in this call.
        if (unloadRequested)
            unloadRequested();
        return;
    }
    if (outcome.action == OkOutcome::Close)
        done(BrowseResult);
}

void FileSelectForm::CancelCommand_Click()
{
    writeLastQrmPath();
    BrowseResult = 0;
    // Lets a close event that arrives during done() pass to QDialog; otherwise closeEvent would
    // lead back here through closeFromControlBox.
    m_closing = true;
    done(0);
    m_closing = false;
    browserOpen = false;
    if (m_services.EditModeMenu_Click)
        m_services.EditModeMenu_Click();
}

// QDialog calls reject for the Escape key, so Escape also saves the folder and returns to the edit
// mode.
void FileSelectForm::reject() { CancelCommand_Click(); }

void FileSelectForm::closeFromControlBox()
{
    // The parts window is raised before this form goes away, and the unload request comes after
    // the cancel steps, which still use the form.
    if (DragMode != 0 && m_services.program().partsWindowShown())
        m_services.program().raisePartsWindow();
    CancelCommand_Click();
    if (DragMode != 0 && unloadRequested)
        unloadRequested();
}

void FileSelectForm::closeEvent(QCloseEvent *event)
{
    // A form that is closing or already hidden has no cancel steps left to run, so the event takes
    // its normal course.
    if (m_closing || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    // The close box does not close the window directly; the cancel path hides it through done().
    event->ignore();
    closeFromControlBox();
}

} // namespace sora
