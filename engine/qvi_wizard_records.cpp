// The wizard records of parts, the wizard scripts and the house they describe.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/script_merge.h"
#include "io/script_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

/// Every live part below the whole scene.
std::vector<int> allParts()
{
    std::vector<int> parts = scn().subtreeOrder(0);
    // The walk starts with part 0, the whole scene, which is not a part to count or delete.
    // Erasing the first entry relies on the list holding at least that one.
    parts.erase(parts.begin());
    return parts;
}

} // namespace

int Qvi_LoadWizardScript(int part, QString &path, int)
{
    // Cleared before anything can fail, so after a failed load Qvi_GetHouseInfo reports no house
    // instead of the one from an earlier script.
    eng().houseInfo.reset();
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(part < 0 || !constPartAt(part), -1);
        QV_FAIL_IF(path.isEmpty(), -1);
        // The caller's string is made absolute before reading, so it is changed even when the
        // script then cannot be read.
        path = QFileInfo(path).absoluteFilePath();
        QString error;
        std::optional<qv::LoadedScript> script = qv::readScriptFile(path, &error);
        if (!script) {
            qCWarning(lcQvi, "Qvi_LoadWizardScript: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        QV_FAIL_IF(!qv::mergeScript(scn(), part, *script), -1);
        // The merge may bring in textures, so the missing flag is worked out again for every
        // texture of the scene, not just the new ones.
        scn().editTextures().forEach(
            [](int, qv::Texture &t) { t.missing = eng().resolveFile(t.fileName).isEmpty(); });
        eng().houseInfo = script->house;
        return 0;
    });
}

int Qvi_GetHouseInfo(float &wallThickness, float &wallHeight, float &floorHeight)
{
    const std::optional<qv::HouseInfo> &house = eng().houseInfo;
    // A negative size means not given and must skip the unit conversion: with metres as display
    // unit, -1 mm would otherwise come out as -0.001.
    const auto shown = [](float mm) { return mm < 0 ? -1.0f : eng().fromMm(mm); };
    wallThickness = house ? shown(house->wallThickness) : -1.0f;
    wallHeight = house ? shown(house->wallHeight) : -1.0f;
    floorHeight = house ? shown(house->floorHeight) : -1.0f;
    // 1 tells that no house is known; the three sizes are then set to -1 all the same.
    return house ? 0 : 1;
}

int Qvi_SetWizard(int part, int id, QString &name, QString &exePath, QString &paramPath)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(part == 0 || !constPartAt(part) || id <= 0, -1);
        qv::WizardRecord record{id, name, exePath, std::nullopt};
        // An empty path, or one that names no file, is no error: the record is stored without
        // parameters.
        if (!paramPath.isEmpty() && QFileInfo(paramPath).isFile()) {
            QFile file(paramPath);
            QV_FAIL_IF(file.size() > qv::kMaxWizardParams, -1);
            QV_FAIL_IF(!file.open(QIODevice::ReadOnly), -1);
            // One byte beyond the limit is asked for, so a file that grew after the size test
            // shows up as too long instead of being cut silently.
            QByteArray bytes = file.read(qv::kMaxWizardParams + 1);
            QV_FAIL_IF(bytes.size() > qv::kMaxWizardParams || file.error() != QFileDevice::NoError, -1);
            record.params = std::move(bytes);
        }
        // The record is replaced only after the file was read in full, so a failure keeps the
        // part's earlier one.
        partAt(part)->wizard = std::move(record);
        return 0;
    });
}

int Qvi_GetWizard(int part, int &id, QString &name, QString &exePath, QString &paramPath)
{
    return guarded(__func__, -1, [&] {
        const qv::Part *p = constPartAt(part);
        QV_FAIL_IF(!p || !p->wizard, -1);
        const qv::WizardRecord &record = *p->wizard;
        QString written;
        if (record.params && !paramPath.isEmpty()) {
            written = QFileInfo(paramPath).absoluteFilePath();
            QSaveFile file(written);
            QV_FAIL_IF(!file.open(QIODevice::WriteOnly), -2);
            // QSaveFile puts the file in place only on commit, so a failed write leaves an
            // existing file intact. The outputs are set after this, and on -2 the caller's values
            // are unchanged.
            QV_FAIL_IF(file.write(*record.params) != record.params->size() || !file.commit(), -2);
        }
        id = record.id;
        name = record.name;
        exePath = record.exePath;
        // Empty when no parameter file was written, which tells the caller that there is none to
        // read.
        paramPath = written;
        return 0;
    });
}

int Qvi_GetWizardPartsID(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, 0);
    // This is the part's own wizardId field, not the id inside the record that Qvi_SetWizard
    // stores. A part that does not exist gives 0, not -1.
    return p->wizardId;
}

int Qvi_GetWizardPartsNumEx(int id)
{
    if (id <= 0)
        return 0;
    int count = 0;
    for (int part : allParts())
        count += Qvi_GetWizardID(part) == id ? 1 : 0;
    return count;
}

int Qvi_DeleteWizParts2(int part)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part) || Qvi_GetWizardID(part) <= 0, -1);
    return Qvi_DeleteParts(part);
}

int Qvi_ReArrangeParts()
{
    int deleted = 0;
    // Children before their parents: a wizard part that only held empty ones is empty too.
    const std::vector<int> parts = allParts();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const qv::Part *p = constPartAt(*it);
        // A part whose deletion fails is not counted, and it also keeps its parent, whose child
        // list is then not empty.
        if (p && p->wizard && p->children.empty() && !scn().model(p->model)
            && Qvi_DeleteParts(*it) == 0)
            ++deleted;
    }
    return deleted;
}
