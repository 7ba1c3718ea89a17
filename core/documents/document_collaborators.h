#pragma once
// What the document commands (new, open, import, save) work with; none is
// owned, all outlive the commands.

namespace sora {

class FileNameDialogs;
class MainInitialisation;
class MainWindowHooks;
class MaterialServices;
class MessagePresenter;
class ProgramContext;
class SubsystemHooks;

struct DocumentCollaborators {
    ProgramContext &context;            ///< working state, start values, temp folder, progress window
    MainWindowHooks &window;            ///< panes, status bar, pointer, program-state switch
    SubsystemHooks &subsystems;         ///< parts hierarchy, palette, views, recent files
    MessagePresenter &messages;         ///< every message box
    MainInitialisation &initialisation; ///< Mai_Initialize before a new or loaded document
    MaterialServices &materials;        ///< default lights, missing textures, colour list
    FileNameDialogs &dialogs;           ///< every file-name dialog
};

} // namespace sora
