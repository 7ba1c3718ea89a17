/*
 * Wires the document commands together once and then passes menu clicks on to them. The
 * constructor first settles the services, taking each from the setup or creating it, then bundles
 * them in DocumentCollaborators and builds the commands, which lean on one another. The handler
 * lists pair a menu control's name with a function that runs the command's click method under
 * RunTrapped.
 */
#include "core/documents/document_commands.h"

#include "core/documents/basic_material_services.h"
#include "core/documents/document_file_writer.h"
#include "core/basics/fatal_error.h"
#include "core/start/program_context.h"
#include "core/documents/qt_file_dialogs.h"

#include <QPointer>
#include <QWidget>

namespace sora {

DocumentCommands::DocumentCommands(const Setup &setup)
{
    FileDialogs *dialogs = setup.fileDialogs;
    if (!dialogs) {
        // The member keeps the replacement alive for the commands; it stays null when the caller
        // gave its own dialogs, which are then not deleted here. Materials and writer follow the
        // same pattern.
        m_ownDialogs = std::make_unique<QtFileDialogs>(setup.dialogParent, &setup.messages);
        dialogs = m_ownDialogs.get();
    }
    m_fileNameDialogs = std::make_unique<FileNameDialogs>(*dialogs, setup.context.state, setup.context.g_RegistClass);

    MaterialServices *materials = setup.materials;
    if (!materials) {
        // Without the materials' question every missing texture is dropped.
        m_ownMaterials = std::make_unique<BasicMaterialServices>(setup.context.state, BasicMaterialServices::Ask());
        materials = m_ownMaterials.get();
    }
    DocumentFileWriter *writer = setup.writer;
    if (!writer) {
        m_ownWriter = std::make_unique<DocumentFileWriter>();
        writer = m_ownWriter.get();
    }

    const DocumentCollaborators c{setup.context, setup.window,  setup.subsystems,   setup.messages,
                                  setup.initialisation, *materials, *m_fileNameDialogs};
    // Saving comes first because opening and quitting are handed it, then opening, which import
    // and new documents are handed. The members are declared in this order too, so destruction
    // runs backwards and a command goes before the one it was given.
    m_save = std::make_unique<DocumentSave>(c, *writer);
    m_open = std::make_unique<DocumentOpen>(c, *m_save);
    m_import = std::make_unique<DocumentImport>(c, *m_open);
    m_new = std::make_unique<NewDocument>(c, *m_open);
    m_quit = std::make_unique<QuitQuestion>(c, *m_save);
}

// Defined here, where the classes the header only declares are complete, as unique_ptr needs to
// delete them.
DocumentCommands::~DocumentCommands() = default;

// The handlers capture `this`, so they must not be called once the object is gone.
std::vector<std::pair<QString, DocumentCommands::Handler>> DocumentCommands::commandHandlers()
{
    auto trapped = [](const char *place, Handler handler) {
        return [place = QString::fromLatin1(place), handler] { RunTrapped(place, handler); };
    };
    return {
        {QStringLiteral("InitMenu"), trapped("MainWindow.InitMenu_Click", [this] { m_new->InitMenu_Click(); })},
        {QStringLiteral("OpenMenu"), trapped("MainWindow.OpenMenu_Click", [this] { m_open->OpenMenu_Click(); })},
        {QStringLiteral("ReadQrMenu"), trapped("MainWindow.ReadQrMenu_Click", [this] { m_import->ReadQrMenu_Click(); })},
        {QStringLiteral("ReadDxfMenu"),
         trapped("MainWindow.ReadDxfMenu_Click", [this] { m_import->ReadDxfMenu_Click(); })},
        {QStringLiteral("OpenScriptMenu"),
         trapped("MainWindow.OpenScriptMenu_Click", [this] { m_import->OpenScriptMenu_Click(); })},
    };
}

std::vector<std::pair<QString, DocumentCommands::ArrayHandler>> DocumentCommands::arrayHandlers()
{
    // trapped() wraps functions without an argument, so each handler here sets up the trap itself
    // and carries the index in.
    return {
        {QStringLiteral("WriteMenu"),
         [this](int index) {
             RunTrapped(QStringLiteral("MainWindow.WriteMenu_Click"), [this, index] { m_save->WriteMenu_Click(index); });
         }},
        {QStringLiteral("OpenFileName"),
         [this](int index) {
             RunTrapped(QStringLiteral("MainWindow.OpenFileName_Click"),
                        [this, index] { m_open->OpenFileName_Click(index); });
         }},
    };
}

} // namespace sora
