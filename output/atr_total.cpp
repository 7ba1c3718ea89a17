/*
 * Totals the attributes of parts and writes the list as text, as CSV or into a copy of a
 * spreadsheet template. load() prepares the choices, and OKCmd_Click() drives the rest: the engine
 * writes a temporary listing, Qvb_Total() reads it into m_tally, and one of the three output
 * methods works from m_tally alone. The listing is therefore removed once the output step is over,
 * or earlier if the run ends sooner. Failures and a declined overwrite keep the dialog open, while
 * a finished output or an empty tally closes it.
 */
#include "output/atr_total.h"

#include "core/basics/message_presenter.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/long_work.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "output/tally_sheet_values.h"
#include "qvi.h"

#include <QDateTime>

#include <algorithm>
#include <QDir>

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

namespace sora {

namespace {

QRadioButton *addOption(QWidget *parent, QBoxLayout *layout, const char *name, int index, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    // The index becomes part of the object name, as in "PartsOption(0)".
    option->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    layout->addWidget(option);
    return option;
}

} // namespace

QString ATR_TOTAL::noFileNameText() { return QStringLiteral("ファイル名を入力してください"); }

QString ATR_TOTAL::noPartsText(int kind)
{
    return kind == 0 ? QStringLiteral("集計可能なパーツがありません。")
                     : QStringLiteral("指定した階層には集計可能なパーツがありません。");
}

QString ATR_TOTAL::overwriteText() { return QStringLiteral("ファイルが存在します。\n上書きしてもよろしいですか"); }

QString ATR_TOTAL::writeFailedText(const QString &path)
{
    return QStringLiteral("ファイルに書き込めませんでした。\n") + path;
}

QString ATR_TOTAL::listingFailedText() { return QStringLiteral("パーツの一覧を作成できませんでした。"); }

QString ATR_TOTAL::noTemplateText() { return QStringLiteral("ファイルが存在しません。"); }


// The caller passes the path the message is about: the copy when it could not be written,
// otherwise the template. It is appended after arg() has run, so a "%1" inside a path stays as it
// is.
QString ATR_TOTAL::sheetFillText(SheetFillResult result, const QString &path)
{
    const QString sheet = QString::fromLatin1(excel_link::SheetName);
    switch (result) {
    case SheetFillResult::Filled: return {};
    case SheetFillResult::LegacyWorkbook:
        return QStringLiteral("旧形式（.xls）の帳票マスターは使えません。\n.xlsx 形式で保存したものを指定してください。\n")
               + path;
    case SheetFillResult::NotAWorkbook:
        return QStringLiteral("帳票マスターを表計算ファイル（.xlsx）として読めません。\n") + path;
    case SheetFillResult::NoSuchSheet:
        return QStringLiteral("帳票マスターにシート「%1」がありません。\n").arg(sheet) + path;
    case SheetFillResult::SheetUnreadable:
        return QStringLiteral("帳票マスターのシート「%1」を読めません。\n").arg(sheet) + path;
    case SheetFillResult::SheetTooLarge:
        // The limit is held in bytes and shown in whole megabytes: 67108864 would read as 64.
        return QStringLiteral("帳票マスターのシート「%1」が大きすぎます（展開して %2 MB まで）。\n")
                   .arg(sheet)
                   .arg(kMaxTemplateSheetSize / (1024 * 1024))
               + path;
    case SheetFillResult::CopyNotWritten: return QStringLiteral("集計表を書き込めませんでした。\n") + path;
    case SheetFillResult::Stopped: return stoppedText();
    }
    // Reached only by a value outside the listed results.
    return {};
}

QString ATR_TOTAL::cellsOutsideText() { return QStringLiteral("出力する行または列が表計算シートの範囲を超えています。"); }

QString ATR_TOTAL::fillingText() { return QStringLiteral("集計表を作成しています..."); }

QString ATR_TOTAL::stoppedText() { return QStringLiteral("集計表の作成を中止しました。"); }

QString ATR_TOTAL::filledNotOpenedText(const QString &path)
{
    return QStringLiteral("集計表を次のファイルに書き込みました。\n%1\n\n"
                          "表計算ファイル（.xlsx）を開くソフトが見つからないため、開いていません。")
        .arg(path);
}

QString ATR_TOTAL::writtenStatusText(const QString &path, int entries)
{
    // The count is filled in first, so a percent sign in the path is not taken for a place marker.
    return QStringLiteral("パーツリスト（%1 件）を書き込みました: %2").arg(entries).arg(path);
}

QString ATR_TOTAL::notOpenedText(const QString &path)
{
    return QStringLiteral("表計算ソフトを起動できませんでした。\n集計表は次のファイルに書き込まれています。\n") + path;
}

ATR_TOTAL::ATR_TOTAL(Services services, QWidget *owner) : QDialog(owner), m_s(std::move(services))
{
    setObjectName(QStringLiteral("ATR_TOTAL"));
    setWindowTitle(QStringLiteral("属性集計"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    auto *options = new QHBoxLayout;
    auto *partsFrame = new QGroupBox(QStringLiteral("集計対象"), this);
    partsFrame->setObjectName(QStringLiteral("PartsFrame"));
    auto *partsColumn = new QVBoxLayout(partsFrame);
    m_parts[0] = addOption(partsFrame, partsColumn, "PartsOption", 0, QStringLiteral("全体を集計"));
    m_parts[1] = addOption(partsFrame, partsColumn, "PartsOption", 1, QStringLiteral("表示中の階層以下を集計"));
    m_parts[2] = addOption(partsFrame, partsColumn, "PartsOption", 2, QStringLiteral("選択中のﾊﾟｰﾂ以下を集計"));
    options->addWidget(partsFrame);
    auto *outFrame = new QGroupBox(QStringLiteral("出力先"), this);
    outFrame->setObjectName(QStringLiteral("OutFrame"));
    auto *outColumn = new QVBoxLayout(outFrame);
    m_outputs[0] = addOption(outFrame, outColumn, "OutOption", 0, QStringLiteral("表計算ソフト起動"));
    m_outputs[1] = addOption(outFrame, outColumn, "OutOption", 1, QStringLiteral("ＣＳＶ形式で出力"));
    m_outputs[2] = addOption(outFrame, outColumn, "OutOption", 2, QStringLiteral("テキスト出力"));
    options->addWidget(outFrame);
    layout->addLayout(options);
    // Each frame's options exclude one another (they share no parent layout group otherwise).
    auto *partsGroup = new QButtonGroup(this);
    auto *outGroup = new QButtonGroup(this);
    // The button ids equal the array indexes, the same numbers that chosenParts() and
    // chosenOutput() return.
    for (int i = 0; i < 3; ++i) {
        partsGroup->addButton(m_parts[std::size_t(i)], i);
        outGroup->addButton(m_outputs[std::size_t(i)], i);
    }

    auto *pathRow = new QHBoxLayout;
    m_pathLabel = new QLabel(QStringLiteral("ﾌｧｲﾙ名"), this);
    m_pathLabel->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("PathText"));
    m_path->setMinimumWidth(320);
    // Lets eventFilter() see when the box gets the focus.
    m_path->installEventFilter(this);
    m_pathLabel->setBuddy(m_path);
    pathRow->addWidget(m_pathLabel);
    pathRow->addWidget(m_path, 1);
    m_browse = addNamedButton(this, pathRow, "RefaCmd", QStringLiteral("設定"));
    layout->addLayout(pathRow);

    m_sheetFrame = new QGroupBox(QStringLiteral("表計算ソフト出力の環境設定"), this);
    m_sheetFrame->setObjectName(QStringLiteral("Frame1"));
    auto *cells = new QHBoxLayout(m_sheetFrame);
    const char *labels[] = {"開始：", "行", "列", "合計：", "行", "列"};
    int label = 0;
    // Takes the next caption and moves the shared counter on, so the order of the calls decides
    // which caption lands where.
    const auto addLabel = [&] {
        auto *text = new QLabel(QString::fromUtf8(labels[label]), m_sheetFrame);
        text->setObjectName(QStringLiteral("Label2(%1)").arg(label++));
        cells->addWidget(text);
    };
    // Boxes 0 to 3 are start row, start column, total row and total column. An even i first adds a
    // heading, and each box is followed by its unit: i = 0 uses captions 0 and 1, i = 1 uses 2, i
    // = 2 uses 3 and 4, i = 3 uses 5.
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0)
            addLabel();
        auto *box = new QLineEdit(m_sheetFrame);
        box->setObjectName(QStringLiteral("RowCol(%1)").arg(i));
        box->setMaximumWidth(60);
        cells->addWidget(box);
        addLabel();
        m_rowCol[std::size_t(i)] = box;
    }
    layout->addWidget(m_sheetFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = addNamedButton(this, buttons, "OKCmd", QStringLiteral("OK"));
    m_cancel = addNamedButton(this, buttons, "CancelCmd", QStringLiteral("ｷｬﾝｾﾙ"));
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    // The clicked signal comes from the user and not from setChecked(), which is why load() calls
    // OutOption_Click() itself.
    for (int i = 0; i < 3; ++i)
        connect(m_outputs[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { OutOption_Click(i); });
    connect(m_browse, &QPushButton::clicked, this, [this] { RefaCmd_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
}

// Expects the level on display and the selected part, with -1 for no part. The order matters: the
// template path must be remembered before OutOption_Click() runs, because that call fills the path
// box from it or blanks the box for CSV.
void ATR_TOTAL::load(int currentLevel, int selectedParts)
{
    m_currentLevel = currentLevel;
    m_selectedParts = selectedParts;
    setWindowTitle(QStringLiteral("パーツリスト出力"));
    m_parts[0]->setChecked(true);
    // The search is optional; without it, or when it finds nothing, the empty name means that no
    // program can open the workbook.
    m_sheetProgram = m_s.findSpreadsheetProgram ? m_s.findSpreadsheetProgram().trimmed() : QString();
    // The program fills the workbook itself: the spreadsheet output is
    // offered whether or not the desktop has a program to open it with.
    // Without stored settings the install's template is shown, and
    // remembered so that choosing the spreadsheet again shows it again.
    const std::optional<TallySheetLink> stored = TallySheetLink::load(m_s.installDir);
    const TallySheetLink link = stored.value_or(TallySheetLink::defaults(m_s.installDir));
    m_templatePath = link.file;
    showLink(link);
    // Without a program to open it, CSV stays the first choice.
    const int first = m_sheetProgram.isEmpty() ? Csv : Spreadsheet;
    m_outputs[std::size_t(first)]->setChecked(true);
    OutOption_Click(first);
    // At level 0 the second choice would total from the same root as the first, so it is switched
    // off.
    if (currentLevel == 0)
        m_parts[1]->setEnabled(false);
    // Without a selected part the third choice has no root to start from.
    if (selectedParts == -1)
        m_parts[2]->setEnabled(false);
}

void ATR_TOTAL::OutOption_Click(int index)
{
    const bool sheet = index == Spreadsheet;
    m_pathLabel->setText(sheet ? QStringLiteral("帳票ﾏｽﾀｰ") : QStringLiteral("出力ﾌｧｲﾙ"));
    m_browse->setText(sheet ? QStringLiteral("参照") : QStringLiteral("設定"));
    // The box is refilled at each click, so a path typed before is dropped. Blanking it for the
    // file outputs keeps the template's path from being left there as the file to write.
    if (sheet)
        m_path->setText(m_templatePath);
    else
        m_path->clear();
    m_sheetFrame->setEnabled(sheet);
}

void ATR_TOTAL::RefaCmd_Click()
{
    const auto &select = chosenOutput() == Spreadsheet ? m_s.selectSheetMasterFile : m_s.selectTextSaveFile;
    if (!select)
        return;
    QString path;
    // The chooser reports through its return value whether a path was picked; on false the box
    // keeps its text.
    if (select(path))
        m_path->setText(path);
}

// Reads the four boxes in the order showLink() fills them; the two must stay in step. A text that
// is no number gives 0, so OKCmd_Click() runs its range check on the boxes before calling this.
TallySheetLink ATR_TOTAL::shownLink() const
{
    TallySheetLink link;
    link.file = m_path->text();
    link.startRow = m_rowCol[0]->text().toInt();
    link.startColumn = m_rowCol[1]->text().toInt();
    link.sumRow = m_rowCol[2]->text().toInt();
    link.sumColumn = m_rowCol[3]->text().toInt();
    return link;
}

void ATR_TOTAL::showLink(const TallySheetLink &link)
{
    m_path->setText(link.file);
    const int numbers[] = {link.startRow, link.startColumn, link.sumRow, link.sumColumn};
    for (std::size_t i = 0; i < 4; ++i)
        m_rowCol[i]->setText(QString::number(numbers[i]));
}

int ATR_TOTAL::chosenParts() const
{
    for (int i = 0; i < 3; ++i)
        if (m_parts[std::size_t(i)]->isChecked())
            return i;
    // The same choice load() starts with, used when no button is checked.
    return 0;
}

int ATR_TOTAL::chosenOutput() const
{
    for (int i = 0; i < 3; ++i)
        if (m_outputs[std::size_t(i)]->isChecked())
            return i;
    return Csv;
}

// The engine writes to this path and Qvb_Total() reads from it, so both must take it from here.
QString ATR_TOTAL::ListingPath() const { return m_s.tempFolder + QStringLiteral("/~attotal.tmp"); }

void ATR_TOTAL::OKCmd_Click()
{
    // A path of blanks names no file either.
    if (m_path->text().trimmed().isEmpty()) {
        m_s.messages.show(QStringLiteral("ファイル名チェック"), noFileNameText(), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    const int output = chosenOutput();
    if (output == Spreadsheet) {
        // In the order of the m_rowCol boxes, since the loop below pairs them by index.
        const int defaults[] = {*excel_link::StartR.defaultValue, *excel_link::StartC.defaultValue,
                                *excel_link::SumR.defaultValue, *excel_link::SumC.defaultValue};
        // Done before any work starts, so that shownLink() later reads checked numbers; each row
        // or column is held to 1 to 32767.
        for (std::size_t i = 0; i < 4; ++i)
            CheckIntRange(*m_rowCol[i], defaults[i], 1, 32767, m_s.messages);
    }
    const int kind = chosenParts();
    // The whole is totalled from root 0; with the second choice and level 12 on display the root
    // is 12, and the third choice starts at the selected part.
    const int root = kind == 0 ? 0 : kind == 1 ? m_currentLevel : m_selectedParts;
    const QString listing = ListingPath();
    // The listing is read only if the engine wrote it. An unwritten and an unreadable listing get
    // the same message, and whatever was left on disk is removed.
    if (Qvi_AttributeInfFileOut(root, listing) != 0 || !Qvb_Total(kind)) {
        QFile::remove(listing);
        m_s.messages.show(m_s.applicationTitle, listingFailedText(), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    // Qvb_Total() has already told the user that there are no parts, so the dialog just closes
    // without writing an output.
    if (m_tally.entryCount() == 0) {
        QFile::remove(listing);
        accept();
        return;
    }
    if (output == Spreadsheet) {
        // The settings are kept even when the template turns out to be unusable.
        shownLink().save();
        // False covers a refused template, a failed fill and a stop by the user; the dialog then
        // stays open for another try.
        const bool filled = Qvb_ExelLink();
        QFile::remove(listing);
        if (filled)
            accept();
        return;
    }
    // Both writers return false after a declined overwrite or a write error, and the dialog stays
    // open with the path still in its box.
    const bool written = output == Text ? Qvb_FileOut() : Qvb_CSVOut();
    QFile::remove(listing);
    if (written) {
        status(writtenStatusText(m_path->text().trimmed(), m_tally.entryCount()));
        accept();
    }
}

void ATR_TOTAL::CancelCmd_Click() { reject(); }

// False means only that the listing could not be opened. An empty tally still returns true after
// its message, and the caller tells the two apart by the entry count. The file closes on return,
// before the caller removes it.
bool ATR_TOTAL::Qvb_Total(int kind)
{
    // Emptied first, so a listing that fails to open does not leave the entries of an earlier run.
    m_tally = TallyList();
    QFile file(ListingPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_tally = TallyList::of(readAttributeListing(file.readAll()));
    if (m_tally.entryCount() == 0)
        m_s.messages.show(m_s.applicationTitle, noPartsText(kind), MessagePresenter::Icon::None,
                          MessagePresenter::Buttons::Ok);
    return true;
}

bool ATR_TOTAL::Qvb_FileOut() { return writeOutput(m_tally.text()); }

bool ATR_TOTAL::Qvb_CSVOut() { return writeOutput(m_tally.csv()); }

bool ATR_TOTAL::writeOutput(const QByteArray &bytes)
{
    const QString target = m_path->text().trimmed();
    const QFileInfo existing(target);
    // The question is asked only for a file with content; an existing file of 0 bytes is replaced
    // without it.
    if (existing.exists() && existing.size() > 0
        && m_s.messages.show(m_s.applicationTitle, overwriteText(), MessagePresenter::Icon::None,
                             MessagePresenter::Buttons::OkCancel)
               != MessagePresenter::Answer::Ok)
        return false;
    // QSaveFile writes beside the target and replaces it at commit(), so a failed write leaves the
    // former file as it was. The byte count and the commit are both checked, since a full disk may
    // show up at either.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_s.messages.show(m_s.applicationTitle, writeFailedText(target), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return false;
    }
    return true;
}

void ATR_TOTAL::status(const QString &text)
{
    if (m_s.showStatus)
        m_s.showStatus(text);
}

void ATR_TOTAL::tell(const QString &text, bool warning)
{
    m_s.messages.show(m_s.applicationTitle, text, warning ? MessagePresenter::Icon::Warning : MessagePresenter::Icon::None,
                      MessagePresenter::Buttons::Ok);
}

// Names a copy that does not exist yet. For "master.v2.xlsx" the stem is "master.v2", an
// underscore and the current date and time, and the suffix stays "xlsx"; a template without a
// suffix gets "xlsx".
QString ATR_TOTAL::newCopyPath(const QString &templatePath) const
{
    const QFileInfo source(templatePath);
    const QString suffix = source.suffix().isEmpty() ? QStringLiteral("xlsx") : source.suffix();
    const QString stem = source.completeBaseName() + u'_'
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir folder(m_s.sheetFolder);
    QString path = folder.filePath(stem + u'.' + suffix);
    // Two copies within the same second would share a name, so the later one gets "_2", then "_3",
    // until the name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(stem + QStringLiteral("_%1.").arg(n) + suffix);
    return path;
}

// Checks run from cheap to costly: template, cell range, then the fill. The folder is made only
// after the first two pass, so a refusal there leaves nothing behind. True means the copy was
// written, whether or not a program could open it.
bool ATR_TOTAL::Qvb_ExelLink()
{
    const QString templatePath = m_path->text().trimmed();
    const QFileInfo source(templatePath);
    if (!source.isFile() || source.size() == 0) {
        tell(noTemplateText(), false);
        return false;
    }
    // SendTallyToSheet: the list's cells, into a copy; the template itself is only read.
    const std::vector<SheetValue> values = TallySheetValues(m_tally, shownLink());
    if (!SheetValuesFit(values)) {
        tell(cellsOutsideText());
        return false;
    }
    QDir().mkpath(m_s.sheetFolder);
    const QString copy = newCopyPath(templatePath);
    // A large template takes a while: it is filled beside the interface,
    // which shows how far it is and can stop it.
    WorkProgress progress;
    // Stays in force if the work ends without setting a result, which is then treated like a stop.
    SheetFillResult result = SheetFillResult::Stopped;
    // The work captures local variables by reference, so it relies on this call not returning
    // before the work has ended.
    RunLongWork(this, QStringLiteral("パーツリスト出力"), progress, [&] {
        progress.startStage(fillingText(), 1000);
        result = FillSheetCopy(templatePath, copy, QString::fromLatin1(excel_link::SheetName), values,
                               [&progress](qint64 done, qint64 total) {
                                   // Scales the progress to the 1000 steps of the stage: 3 of 12
                                   // gives 250. The maximum with 1 avoids a division by zero when
                                   // the total is 0.
                                   progress.setDone(done * 1000 / std::max<qint64>(total, 1));
                                   // Returning false asks the fill to stop, which comes back as
                                   // the Stopped result handled below.
                                   return !progress.stopRequested();
                               });
    });
    if (result == SheetFillResult::Stopped) {
        // The user's own choice: no box, the status bar says it, the dialog stays.
        status(stoppedText());
        return false;
    }
    if (result != SheetFillResult::Filled) {
        tell(sheetFillText(result, result == SheetFillResult::CopyNotWritten ? copy : templatePath));
        return false;
    }
    // Set only after a complete fill, so it does not name a copy that was stopped or failed.
    m_filled = copy;
    status(writtenStatusText(copy, m_tally.entryCount()));
    if (m_sheetProgram.isEmpty()) {
        // Nothing on the desktop opens workbooks: the user is told where it is.
        tell(filledNotOpenedText(copy), false);
    } else if (!m_s.openSpreadsheet || !m_s.openSpreadsheet(copy)) {
        // The list is written all the same; the user is told where it is.
        tell(notOpenedText(copy));
    }
    return true;
}

bool ATR_TOTAL::eventFilter(QObject *watched, QEvent *event)
{
    // PathText_GotFocus: the whole path is selected, once the click that gave the focus is done.
    if (watched == m_path && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_path, [box = m_path] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace sora
