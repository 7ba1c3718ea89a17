#pragma once
// What the part property dialog asks of the rest of the program. A hook left
// empty does nothing (a question gets the answer in brackets).

#include "core/start/program_requests.h"
#include "qvi.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace sora {

struct PartPropertyHooks : AsksProgram {
    using AsksProgram::AsksProgram;

    // ---- the parts tree
    /// The part's tree node shows its new name.
    std::function<void(int part)> renamePartsNode;

    // ---- the floor tabs and layer lists

    // ---- re-editing a part made by a wizard or a plug-in
    /// GetPlugInExePath: the program of the plug-in with this id ("" none).
    std::function<QString(int wizardId)> GetPlugInExePath;
    /// GetWizardExePath: the program of the wizard with this id ("" none).
    std::function<QString(int wizardId)> GetWizardExePath;
    /// The plug-in that made the part runs again on its parameters and
    /// replaces the part by its result (Qvi_GetWizard, Qvb_PlugInExeute);
    /// the new part, or -1 when nothing was replaced.
    std::function<int(int part)> reEditWithPlugIn;
    /// The wizard that made the part starts again on its parameters
    /// (g_ReEditPartsID, Mai_PreBackWizard, Mai_ExeWizard2 in re-edit mode).
    std::function<void(int part, int wizardId)> reEditWithWizard;

    // ---- the product-information page
    /// ReadProductId: the page's address from the share folder ("" none:
    /// the product-page button stays disabled).
    std::function<QString()> ReadProductId;
};

} // namespace sora
