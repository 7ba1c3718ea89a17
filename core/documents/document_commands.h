#pragma once
// core/documents: the document commands (new, open, import, save), the file
// writer and preview, the file-name dialogs and their panels.
//
// The document commands of the main window in one place: New, Open, the
// recent-files entries, reading part files, DXF and scripts, Save and Save
// As, the temporary copies for other programs and the questions before the
// program quits. It builds the parts it is not given (file dialogs, the
// materials services, the file writer) and hands out the menu handlers by
// control name, each run inside the program's error trap.

#include "core/documents/document_collaborators.h"
#include "core/documents/document_import.h"
#include "core/documents/document_open.h"
#include "core/documents/document_save.h"
#include "core/documents/file_name_dialogs.h"
#include "core/documents/new_document.h"
#include "core/lifecycle/quit_question.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace sora {

class DocumentFileWriter;
class FileDialogs;
class MaterialServices;

class DocumentCommands {
public:
    /// What the program gives. None is owned; all must outlive the commands.
    /// A null member is replaced by the program's own: QtFileDialogs owned
    /// by `dialogParent`, BasicMaterialServices asking nothing (a missing
    /// texture is dropped; the program gives the materials' services), and
    /// DocumentFileWriter.
    struct Setup {
        ProgramContext &context;
        MainWindowHooks &window;
        SubsystemHooks &subsystems;
        MessagePresenter &messages;
        MainInitialisation &initialisation;
        QWidget *dialogParent = nullptr;
        FileDialogs *fileDialogs = nullptr;
        MaterialServices *materials = nullptr;
        DocumentFileWriter *writer = nullptr;
    };

    explicit DocumentCommands(const Setup &setup);
    ~DocumentCommands();
    DocumentCommands(const DocumentCommands &) = delete;
    DocumentCommands &operator=(const DocumentCommands &) = delete;

    DocumentSave &save() { return *m_save; }
    DocumentOpen &open() { return *m_open; }
    DocumentImport &import() { return *m_import; }
    NewDocument &newDocument() { return *m_new; }
    QuitQuestion &quitQuestion() { return *m_quit; }
    FileNameDialogs &fileNameDialogs() { return *m_fileNameDialogs; }

    using Handler = std::function<void()>;
    using ArrayHandler = std::function<void(int index)>;
    /// The handlers of the single menu commands by control name: "InitMenu",
    /// "OpenMenu", "ReadQrMenu", "ReadDxfMenu", "OpenScriptMenu".
    std::vector<std::pair<QString, Handler>> commandHandlers();
    /// The handlers of the menu arrays: "WriteMenu" (0 Save, 1 Save As,
    /// 2 the current level) and "OpenFileName" (recent files 0..7).
    std::vector<std::pair<QString, ArrayHandler>> arrayHandlers();

private:
    std::unique_ptr<FileDialogs> m_ownDialogs;
    std::unique_ptr<FileNameDialogs> m_fileNameDialogs;
    std::unique_ptr<MaterialServices> m_ownMaterials;
    std::unique_ptr<DocumentFileWriter> m_ownWriter;
    std::unique_ptr<DocumentSave> m_save;
    std::unique_ptr<DocumentOpen> m_open;
    std::unique_ptr<DocumentImport> m_import;
    std::unique_ptr<NewDocument> m_new;
    std::unique_ptr<QuitQuestion> m_quit;
};

} // namespace sora
