#pragma once
// The wizard data of the open document: every part a wizard made whose wizard
// the engine's list knows, at every level of the hierarchy (a wizard's room
// may sit under a floor), parents before their children. Each call reads the
// document afresh, so the answers always speak of the document as it is.

#include <QString>

#include <vector>

namespace sora {

struct WizardDataEntry {
    int PartsIndex = -1; ///< engine index of the part
    int WizardID = 0;
    QString WizardName;
    QString ExePath;
    friend bool operator==(const WizardDataEntry &, const WizardDataEntry &) = default;
};

class WizardDataList {
public:
    /// Reads the document's wizard data again; answers its count.
    int LoadWizardDataList();
    const std::vector<WizardDataEntry> &entries() const { return m_entries; }

    /// The position of `partsIndex` among the wizard data, -1 when it is not there.
    int GetWizardDataPos(int partsIndex);
    /// The part at `position`, -1 when the position lies outside the list.
    int GetWizardPartsIndex(int position);

private:
    std::vector<WizardDataEntry> m_entries;
};

} // namespace sora
