// Qt's own texts after the start-up's translation step: the standard buttons
// and the file dialog read Japanese, its listing too, whatever the machine's
// locale; without the translation file the start goes on with one warning and
// Qt's texts as they were.

#include "core/documents/file_dialog_panel.h"
#include "core/documents/file_dialogs.h"
#include "core/start/qt_translations.h"
#include "message_capture.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// A new box is built for each call, so the text reflects the translations installed at that
// moment. The box is never shown, and button() finds a button because that same one was just
// requested.
QString buttonText(QMessageBox::StandardButton which)
{
    QMessageBox box;
    box.setStandardButtons(which);
    return box.button(which)->text();
}

// Without the native dialog Qt builds its own widgets, which can be found by object name. A label
// that is not found yields a readable text instead of a null access, so the comparison reports the
// name.
QString fileDialogLabel(const char *name)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

// The dialog is left in its default open mode, which is why its button box has an Open button.
QString fileDialogButton(QDialogButtonBox::StandardButton which)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    const QPushButton *button = buttons ? buttons->button(which) : nullptr;
    return button ? button->text() : QStringLiteral("(no button)");
}

TEST(QtTranslations, AMissingFileLeavesQtsTextsWithOneWarning)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Compared with itself later, not with a fixed English text, so the test holds whichever
    // translation is already active.
    const QString before = buttonText(QMessageBox::Yes);
    sora::test::MessageCapture capture;
    EXPECT_FALSE(sora::InstallQtTranslations(*qApp, empty.path()));
    // Exactly one warning is required, so both silence and repeated warnings fail.
    EXPECT_EQ(capture.inCategory(QStringLiteral("sora.translations")).size(), 1);
    EXPECT_EQ(buttonText(QMessageBox::Yes), before);
}

// The text is a function and not a string because the table is filled before main() creates the
// application; the widgets may be built only once the test runs.
struct TextCase {
    const char *name;
    std::function<QString()> text;
    const char *japanese;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream &operator<<(std::ostream &os, const TextCase &c) { return os << c.name; }

// The translation is installed once for the suite, before its first test. The result is kept in a
// static member that each test asserts, so a missing translation file is reported as such and not
// as a list of wrong texts.
class QtTextsInJapanese : public testing::TestWithParam<TextCase> {
protected:
    static void SetUpTestSuite() { installed = sora::InstallQtTranslations(*qApp); }
    static inline bool installed = false;
};

TEST_P(QtTextsInJapanese, AfterTheStartUpsTranslationStep)
{
    ASSERT_TRUE(installed) << "qtbase_ja.qm in Qt's translations folder";
    EXPECT_EQ(GetParam().text(), QString::fromUtf8(GetParam().japanese));
}

// The ampersand before a letter marks the keyboard shortcut and belongs to the text compared. The
// label names are the object names Qt gives the widgets inside its dialog.
const TextCase kTexts[] = {
    {"Yes", [] { return buttonText(QMessageBox::Yes); }, "はい(&Y)"},
    {"No", [] { return buttonText(QMessageBox::No); }, "いいえ(&N)"},
    {"Cancel", [] { return buttonText(QMessageBox::Cancel); }, "キャンセル"},
    {"LookIn", [] { return fileDialogLabel("lookInLabel"); }, "アドレス:"},
    {"FileName", [] { return fileDialogLabel("fileNameLabel"); }, "ファイル名(&N):"},
    {"FilesOfType", [] { return fileDialogLabel("fileTypeLabel"); }, "ファイルの種類:"},
    {"Open", [] { return fileDialogButton(QDialogButtonBox::Open); }, "開く(&O)"},
};

INSTANTIATE_TEST_SUITE_P(Texts, QtTextsInJapanese, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

/// The program's file dialog lists a folder and a file with their type, size
/// and date in Japanese, whatever the locale the suite runs under (CI's is C).
TEST_F(QtTextsInJapanese, FileDialogListsTypesSizesAndDatesInJapanese)
{
    ASSERT_TRUE(installed);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile file(folder.path() + QStringLiteral("/a.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("BM", 2) == 2);
    // Closed before the dialog is built, so both bytes are on disk when the listing reads the
    // size.
    file.close();

    QFileDialog dialog;
    sora::PrepareFileDialog(dialog, sora::FileDialogRequest{QStringLiteral("開く"), folder.path(), {}, {}, {}});
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel *listing = view->model();
    // Looks the row up by name on each call, since rows can move while the listing fills; -1 means
    // not there yet.
    const auto row = [&](const QString &name) {
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < listing->rowCount(root); ++r)
            if (listing->index(r, 0, root).data().toString() == name)
                return r;
        return -1;
    };
    // Qt reads folders in the background, so the rows appear only while events are processed. The
    // wait ends as soon as both names are listed, after 30 seconds at the latest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(QStringLiteral("sub")) >= 0 && row(QStringLiteral("a.bmp")) >= 0; }, 30000));
    const QModelIndex root = view->rootIndex();
    // Columns of Qt's file listing: 1 is the size, 2 the type, 3 the date of change.
    const auto cell = [&](const QString &name, int column) { return listing->index(row(name), column, root).data().toString(); };

    EXPECT_EQ(cell(QStringLiteral("sub"), 2), QStringLiteral("フォルダ"));
    // The expected size and date come from the Japanese locale itself, so they follow Qt's own
    // formatting and do not rest on the locale of the run.
    EXPECT_EQ(cell(QStringLiteral("a.bmp"), 1), QLocale(QLocale::Japanese).formattedDataSize(2));
    EXPECT_TRUE(cell(QStringLiteral("a.bmp"), 2).contains(QStringLiteral("画像"))) << cell(QStringLiteral("a.bmp"), 2).toStdString();
    const QDateTime modified = QFileInfo(file).lastModified();
    EXPECT_EQ(cell(QStringLiteral("a.bmp"), 3), QLocale(QLocale::Japanese).toString(modified, QLocale::ShortFormat));
}

} // namespace
