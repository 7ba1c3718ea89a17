#pragma once
// The association list of "ファイルの関連付け": the program's own table of
// programs by extension (the settings key "RunObject") merged with the
// desktop's (the MIME database's extensions and their default applications).
// Extensions are kept whole with their dot (".docx", ".tar.gz").

#include <QString>

#include <vector>

namespace sora {

class DesktopApplications;

struct Association {
    QString extension; ///< with its dot
    QString program;   ///< the program's command line (field codes kept); empty: no program
    bool operator==(const Association &) const = default;
};

/// The program's own table, in the order the settings store keeps it, each
/// name and program trimmed. Empty when the key is missing.
std::vector<Association> readRunObjectTable();
/// Stores `program` for `extension` in the program's own table (an empty
/// program hides the extension); false when it could not be written.
bool writeRunObject(const QString &extension, const QString &program);

/// The desktop's associations: every extension the MIME database knows, with
/// the command of the default application of the type it names, ordered by
/// extension. Extensions whose type no application opens are left out.
std::vector<Association> systemAssociations(const DesktopApplications &applications);

/// The rows of the list. The desktop's extensions first, in their order: an
/// extension the program's table holds (compared without regard to case)
/// shows the table's program, or is left out when that program is empty;
/// otherwise the desktop's. Then the table's other extensions that have a
/// program, in the table's order.
std::vector<Association> mergeAssociations(const std::vector<Association> &own,
                                           const std::vector<Association> &system);

} // namespace sora
