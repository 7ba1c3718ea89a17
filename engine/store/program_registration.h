#pragma once
// The programs an installer registers with the product: wizards (key
// "WIZARD") and plug-ins (key "PLUGIN"). Each key holds the count of
// registered programs and one sub-key per program with its id, name, program
// path and icon. The engine reads its lists of them from here.
//
// The registration lives in the machine-wide root once an installation has
// recorded its version ("VersionInfo" / "CurrentVersion"); without one (a
// build tree run by hand) it is read from the user's root.

#include "store/settings_document.h"

#include <QString>

#include <vector>

namespace qv {

class SettingsStore;

/// One registered program.
struct RegisteredProgram {
    int id = 0;
    QString name;
    QString exePath;
    QString iconPath;
    friend bool operator==(const RegisteredProgram &, const RegisteredProgram &) = default;
};

/// How one kind of program is written down: the key and the value names.
struct RegistrationLayout {
    const char *key;      ///< "WIZARD"
    const char *count;    ///< "WizardNum"
    const char *id;       ///< "WizardID"
    const char *name;     ///< "WizardName"
    const char *exePath;  ///< "ExePath"
    const char *iconPath; ///< "Icon"
};

inline constexpr RegistrationLayout kWizardRegistration{"WIZARD", "WizardNum", "WizardID", "WizardName", "ExePath", "Icon"};
inline constexpr RegistrationLayout kPlugInRegistration{"PLUGIN", "PluginNum", "PluginID", "PluginName", "ExePath",
                                                        "IconPath"};

/// The programs registered in `doc`, in the order of their sub-keys. The
/// count value says how many sub-keys are read (a missing, negative or
/// non-integer count reads as 0; a count beyond the sub-keys reads those
/// there are). A sub-key is left out when its id is missing, not an integer
/// or not above 0, when its name is empty, or when an earlier one has the
/// same id or the same name (names compared without regard to case).
std::vector<RegisteredProgram> ReadRegistration(const SettingsDocument &doc, const RegistrationLayout &layout);

/// The registration as the store holds it now, from the root described
/// above; a relative program or icon path counts from the folder of that
/// root's settings file (so the starter settings can name the programs
/// installed beside them).
std::vector<RegisteredProgram> ReadRegistration(const SettingsStore &store, const RegistrationLayout &layout);

/// `path` as an absolute path: a relative one counts from `settingsFolder`;
/// an absolute or empty one, or any path when the folder is unknown, stays.
QString resolveRegisteredPath(const QString &path, const QString &settingsFolder);

} // namespace qv
