#pragma once
// The document commands against the real engine and the real main-window
// initialisation, with recording stand-ins for the window, the other
// subsystems, the file dialogs and the message boxes. Every file lives below
// the test's own folder.

#include "initialisation_fixture.h"
#include "scripted_dialogs.h"
#include "start_fixture.h"

#include "core/documents/document_commands.h"
#include "core/documents/document_file_writer.h"
#include "core/documents/file_browser.h"
#include "core/documents/material_services.h"
#include "core/basics/path_helpers.h"

#include <QDirIterator>
#include <QFile>

#include <deque>
#include <functional>
#include <optional>

/// A file browser that answers from a script and records how it was called.
class ScriptedBrowser : public sora::FileBrowser {
public:
    // One recorded call, with the caption as it stood at that moment. QrmFileSelect has no size
    // flag or start name, so it leaves `sizeF` 0 and `startName` empty.
    struct Call {
        QString entry, caption;
        int dragF = 0, hideF = 0, sizeF = 0;
        QString startName; ///< ImgFileSelect's `FName` on entry
    };
    // One scripted reply, filled by position as in {1, folder, name, kind}. A `result` of 1 is a
    // choice; the default 0 is a cancel.
    struct Answer {
        int result = 0;
        QString folder, name; ///< QrmFileSelect; ImgFileSelect gives folder + name as its path
        int kind = 2;         ///< ImgFileSelect's file kind
    };

    void setCaption(const QString &text) override { caption = text; }
    void unload() override { ++unloads; }
    bool isOpen() const override { return false; }
    int filetype() const override { return 0; }
    int QrmFileSelect(QString &fpath, QString &FName, int &size, int dragF, int hideF) override
    {
        // The call is recorded before an answer is taken, so it shows up even when the script is
        // empty.
        calls.push_back({QStringLiteral("QrmFileSelect"), caption, dragF, hideF, 0, {}});
        const Answer a = next();
        // The folder is written on a cancel too, so a caller that looks at it without checking the
        // result would be caught.
        fpath = a.folder;
        if (a.result == 1) {
            FName = a.name;
            size = 0;
        }
        // Drag mode returns 2 whatever the script says, but it has used up an answer by then.
        return dragF ? 2 : a.result;
    }
    int ImgFileSelect(QString &FName, int &width, int &height, int &offset, int &ftype, int dragF, int hideF,
                      int sizeF) override
    {
        // `FName` must be recorded here, because a choice overwrites it below.
        calls.push_back({QStringLiteral("ImgFileSelect"), caption, dragF, hideF, sizeF, FName});
        const Answer a = next();
        if (a.result == 1) {
            // Folder and name are joined without a separator, so a scripted folder has to end in a
            // slash: "/lib/TEXTURE/" + "brick.bmp".
            FName = a.folder + a.name;
            width = height = 64;
            offset = 0;
            ftype = a.kind;
        }
        return a.result;
    }
    int BackImageSelect(int &, int &, QString &, bool &) override { return 0; }

    std::vector<Call> calls;
    std::deque<Answer> answers;
    QString caption;
    int unloads = 0;

private:
    // Takes the answers in the order they were queued. With none left it gives a default Answer,
    // result 0, which the callers see as a cancel.
    Answer next()
    {
        if (answers.empty())
            return {};
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

/// The window as the document commands see it.
class DocumentWindow : public RecordingWindow {
public:
    void ShowCommandHelp(const QString &key) override { helpKeys.append(key); }
    // Each true adds one, but a single false drops the level to 0 whatever it was. A test that
    // finds 0 therefore knows that no busy call came after the last release.
    void setBusyCursor(bool busy) override { busy ? ++busyLevel : busyLevel = 0; }
    void RefreshPanes() override { ++refreshes; }
    void Form_Resize() override { ++formResizes; }
    bool isWindowVisible() const override { return true; }

    QStringList helpKeys;
    int busyLevel = 0;
    int refreshes = 0;
    int formResizes = 0;
};

// Records the calls the commands make to the other subsystems and answers their queries from plain
// fields, which a test sets before it runs a command.
class DocumentSubsystems : public RecordingSubsystems {
public:
    // Index and path go into one string, so a document put at the head of the list reads "0:"
    // followed by its path.
    void AddRecentFile(int index, const QString &path) override { recent.append(QString::number(index) + u':' + path); }
    void LoadRecentFilesMenu() override { ++recentMenuLoads; }
    void SetPartsLayerMode(int mode) override { layerModes.push_back(mode); }
    // Gives back the mode set last, or 0 while none has been set. Clearing `layerModes` in a test
    // therefore also resets this answer to 0.
    int partsLayerMode() const override { return layerModes.empty() ? 0 : layerModes.back(); }
    void Prt_Deselect() override { ++deselects; }
    void SetPartHandleControl(int part) override { handleParts.push_back(part); }
    int Mdl_GetTargetParts() const override { return targetPart; }
    std::array<float, 3> g_AllocateBasePoint() const override { return basePoint; }
    bool partsWindowShown() const override { return treeShown; }
    void Lev_RefreshTree() override { treeCalls << QStringLiteral("refresh"); }
    void Lev_RebuildTreeAtLevel(int level) override { treeCalls << QStringLiteral("rebuild %1").arg(level); }
    void Col_FillColorList() override { ++colourLists; }

    QStringList recent;
    bool treeShown = false;
    // Refreshes and rebuilds share one list, so a test can check their order as well as their
    // number.
    QStringList treeCalls;
    int recentMenuLoads = 0;
    std::vector<int> layerModes;
    int deselects = 0;
    std::vector<int> handleParts;
    int targetPart = -1;
    std::array<float, 3> basePoint{0, 0, 0};
    int colourLists = 0;
};

/// The missing-texture question, answered from a script.
class ScriptedMaterials : public sora::MaterialServices {
public:
    void Lit_ResetDefaultLights() override
    {
        ++lightResets;
        QString name;
        // Asks for the top light again after each deletion, since the light the loop stood on is
        // gone; it ends when the engine reports a negative index.
        for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetTopLightIndex(name))
            Qvi_DelLight(l);
        for (const char *n : {"デフォルト光源", "補助光源"}) {
            QString lightName = QString::fromUtf8(n);
            qv::LightRecord r;
            Qvi_SetLight(Qvi_CreateLight(), r, lightName);
        }
    }
    sora::TextureQueryAnswer ShowTexQueryForm(int texture, const QString &image) override
    {
        asked.append(image);
        // An unscripted question is answered with DiscardThis, so a test that queues nothing still
        // runs to its end.
        const sora::TextureQueryAnswer a = answers.empty() ? sora::TextureQueryAnswer::DiscardThis : answers.front();
        if (!answers.empty())
            answers.pop_front();
        Qvi_DeleteTexture(texture);
        return a;
    }

    int lightResets = 0;
    QStringList asked;
    std::deque<sora::TextureQueryAnswer> answers;
};

// Base of the document tests. SetUp leaves an initialised engine, an empty documents folder and
// ready commands; tests that need another writer call makeCommands again.
class DocumentTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // Set before the initialisation object is built, so the code is in place when
        // Mai_Initialize runs.
        context->g_RegistClass.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
        initialisation = std::make_unique<sora::MainInitialisation>(
            sora::MainInitialisation::Collaborators{context->g_RegistClass, context->environment, context->state,
                                                    context->tempFolder, nullptr, window, subsystems},
            sora::PaneTargets{&panes[0], &panes[1], &panes[2], &panes[3]});
        ASSERT_TRUE(initialisation->Mai_Initialize(0).ok());
        documentsFolder = folder() + QStringLiteral("/documents");
        QDir().mkpath(documentsFolder);
        // Set after Mai_Initialize, so the test's own folder is the one in force when the commands
        // are built.
        context->state.g_PersonalFolder = documentsFolder;
        makeCommands();
    }
    void TearDown() override
    {
        // The commands were given the initialisation object, so they go first; the engine's
        // drawing ends once both are gone, and the base class cleans up last.
        commands.reset();
        initialisation.reset();
        Qvi_TerminateDraw();
        StartTest::TearDown();
    }

    /// The commands, with `writer` in place of the program's own when given.
    void makeCommands(sora::DocumentFileWriter *writer = nullptr)
    {
        // Without this reset, make_unique would build the new commands while the old ones were
        // still alive.
        commands.reset();
        commands = std::make_unique<sora::DocumentCommands>(sora::DocumentCommands::Setup{
            *context, window, subsystems, messages, *initialisation, nullptr, &dialogs, &materials, writer});
    }

    /// A top-level part named `name` holding one cuboid, placed at `x` mm.
    static int addPart(const QString &name, float x, int parent = 0)
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = name;
        Qvi_SetPartsName(part, n);
        Vector3 at{x, 0, 0}, rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 loc{}, size{500, 400, 300};
        Qvi_SetShapeOffset(model, shape, loc, rot, size);
        return part;
    }

    /// The parts below `part` as "name@x" lines, depth-first.
    static QStringList partTree(int part = 0, const QString &indent = QString())
    {
        QStringList lines;
        for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            QString name;
            Qvi_GetPartsName(child, name);
            Vector3 at, rot, size;
            Qvi_GetPartsOffset(child, at, rot, size);
            // The shape count follows the position, so a part "机" at 250 with one cuboid gives
            // "机@250/1". Y, Z, rotation and size are left out, and a change in those alone does
            // not show.
            lines << indent + name + u'@' + QString::number(double(at.x)) + u'/'
                         + QString::number(Qvi_GetShapeNum(Qvi_GetPartsModelIndex(child)));
            // Children come straight after their parent, with one more space of indent for each
            // level.
            lines << partTree(child, indent + u' ');
        }
        return lines;
    }

    // The bytes of a file. A file that cannot be opened gives the same empty array as an empty
    // one.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    /// Every file name in `dir`, hidden ones included.
    static QStringList filesIn(const QString &dir)
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QString docPath(const char *name) const { return documentsFolder + u'/' + QString::fromUtf8(name); }

    /// Marks the open document modified, as any edit does.
    void edit() { context->state.g_DocumentModified = 1; }

    /// Saves the open scene as `path` through Save As; the result.
    int saveAs(const QString &path, const QString &comment = QString())
    {
        // The dialog's answer has to be queued before the command runs, as the command asks for
        // the name while it saves. A result of 0 means the file was written.
        dialogs.chooseModel(path, comment);
        return commands->save().Mai_WriteQrFile(sora::SaveAs);
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : messages.shown)
            texts << m.text;
        return texts;
    }

    DocumentWindow window;
    DocumentSubsystems subsystems;
    ScriptedDialogs dialogs;
    ScriptedMaterials materials;
    std::array<CountingPane, 4> panes;
    std::unique_ptr<sora::MainInitialisation> initialisation;
    std::unique_ptr<sora::DocumentCommands> commands;
    QString documentsFolder;
};
