#pragma once
// ATR_TOTAL, "パーツリスト出力": the parts list of the counted parts (集計対象)
// of the whole house, of the level shown or of the selected part, written as
// a CSV or a fixed-column text file (output/attribute_tally.h). The engine
// lists the attribute texts into the run's temp folder; equal texts are
// counted as one entry. The spreadsheet option (表計算ソフト起動) fills a copy
// of the user's .xlsx template with the list and hands it to the desktop's
// spreadsheet program; without one, it says where the filled copy is. The
// status bar then says what was written.

#include "output/attribute_tally.h"
#include "output/excel_link_settings.h"
#include "output/xlsx/xlsx_sheet_fill.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

class MessagePresenter;

class ATR_TOTAL : public QDialog {
    Q_OBJECT

public:
    /// The output options, as OutOption's indexes.
    enum Output { Spreadsheet = 0, Csv = 1, Text = 2 };

    struct Services {
        MessagePresenter &messages;
        /// Etc_SelectTextSaveFile: the save dialog; true when a name was
        /// chosen (`path` holds it).
        std::function<bool(QString &path)> selectTextSaveFile;
        /// g_TempFolder: where the engine's listing goes.
        QString tempFolder;
        /// The title of the dialog's messages (the program's).
        QString applicationTitle;
        /// Etc_SelectSheetMasterFile: the template open dialog; true when a
        /// file was chosen (`path` holds it).
        std::function<bool(QString &path)> selectSheetMasterFile;
        /// Qvb_GetExcelPath: the desktop's spreadsheet program, empty when
        /// there is none (SpreadsheetDesktop::defaultProgram).
        std::function<QString()> findSpreadsheetProgram;
        /// Hands the filled workbook to the spreadsheet program; true when it
        /// started (SpreadsheetDesktop::open).
        std::function<bool(const QString &file)> openSpreadsheet;
        /// The install folder, ending in "/": the default template lies below it.
        QString installDir;
        /// Where the filled copies of the template are kept.
        QString sheetFolder;
        /// The status bar, told what a tally wrote (may be empty).
        std::function<void(const QString &text)> showStatus = {};
    };

    explicit ATR_TOTAL(Services services, QWidget *owner = nullptr);

    /// The load: the whole house chosen; the stored template and cells
    /// shown; the spreadsheet output chosen when the desktop has a
    /// spreadsheet program, else CSV (the spreadsheet offered all the same);
    /// the level option only
    /// below the root level `currentLevel`, the part option only with a
    /// selected part `selectedParts` (-1 none).
    void load(int currentLevel, int selectedParts);

    /// OutOption_Click: the path box's label, button and contents follow the output chosen.
    void OutOption_Click(int index);
    /// RefaCmd_Click: 参照 asks for the template, 設定 for the output file.
    void RefaCmd_Click();
    /// Lists, counts and writes the chosen part of the house; the dialog
    /// closes once the file is written or nothing was there to count.
    void OKCmd_Click();
    void CancelCmd_Click();

    /// Qvb_Total: the engine's listing read into the list (kind 0 whole
    /// house, 1 level, 2 part); an empty one is said. False when the
    /// listing cannot be read.
    bool Qvb_Total(int kind);
    /// Qvb_FileOut / Qvb_CSVOut: the list written to the trimmed path box;
    /// false when the user kept the existing file or it could not be written
    /// (which is said).
    bool Qvb_FileOut();
    bool Qvb_CSVOut();
    /// Qvb_ExelLink: fills a copy of the template in the path box with the
    /// list (SendTallyToSheet) and hands it to the spreadsheet program, or,
    /// when the desktop has none, says where the copy is. False, with a
    /// message, when the template is missing, empty, of the old binary
    /// format or unreadable, the cells do not fit the sheet or the copy
    /// cannot be written; the dialog then stays open.
    bool Qvb_ExelLink();
    /// The filled copy of the last Qvb_ExelLink; empty before.
    const QString &filledWorkbook() const { return m_filled; }
    /// The template path remembered from the settings.
    const QString &TemplatePath() const { return m_templatePath; }

    const TallyList &tally() const { return m_tally; }
    /// "~attotal.tmp" in the temp folder.
    QString ListingPath() const;

    /// The texts of the dialog's messages.
    static QString noFileNameText();
    static QString noPartsText(int kind);
    static QString overwriteText();
    static QString writeFailedText(const QString &path);
    static QString listingFailedText();
    static QString noTemplateText();
    static QString sheetFillText(SheetFillResult result, const QString &path);
    static QString cellsOutsideText();
    static QString notOpenedText(const QString &path);
    /// The progress window's text while a workbook is filled, and the status
    /// bar's after the user stopped it.
    static QString fillingText();
    static QString stoppedText();
    /// The filled copy's place, when no program on the desktop opens it.
    static QString filledNotOpenedText(const QString &path);
    /// The status bar after a tally that wrote `path` with `entries` entries.
    static QString writtenStatusText(const QString &path, int entries);

    QRadioButton *PartsOption(int i) const { return m_parts[std::size_t(i)]; }
    QRadioButton *OutOption(int i) const { return m_outputs[std::size_t(i)]; }
    QLabel *Label1() const { return m_pathLabel; }
    QLineEdit *PathText() const { return m_path; }
    QPushButton *RefaCmd() const { return m_browse; }
    QGroupBox *Frame1() const { return m_sheetFrame; }
    QLineEdit *RowCol(int i) const { return m_rowCol[std::size_t(i)]; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int chosenParts() const;
    int chosenOutput() const;
    bool writeOutput(const QByteArray &bytes);
    /// The link as the path box and the four boxes show it.
    TallySheetLink shownLink() const;
    void showLink(const TallySheetLink &link);
    /// A name for the next filled copy of `templatePath` in the sheet folder.
    QString newCopyPath(const QString &templatePath) const;
    void tell(const QString &text, bool warning = true);
    void status(const QString &text);

    Services m_s;
    int m_currentLevel = 0;
    int m_selectedParts = -1;
    TallyList m_tally;
    QString m_templatePath;
    QString m_sheetProgram;
    QString m_filled;

    std::array<QRadioButton *, 3> m_parts{};
    std::array<QRadioButton *, 3> m_outputs{};
    QLabel *m_pathLabel = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QGroupBox *m_sheetFrame = nullptr;
    std::array<QLineEdit *, 4> m_rowCol{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
