// The table of open texture banks.

#include "mtbhdl.h"

#include <QLoggingCategory>

#include <map>

namespace {

Q_LOGGING_CATEGORY(lcBanks, "qv.banks")

/// The open banks by handle; the next handle is one above the last given.
class OpenBanks {
public:
    int open(qv::TextureBank bank)
    {
        // Stopping one short of the limit keeps m_next++ from overflowing; the 0 reads to callers
        // like a bank that failed to load.
        if (m_next == std::numeric_limits<int>::max())
            return 0;
        // The counter only rises, so a closed handle cannot come to name a newer bank: open,
        // close, open gives 1 and then 2.
        const int handle = m_next++;
        m_banks.emplace(handle, std::move(bank));
        return handle;
    }
    const qv::TextureBank *find(int handle) const
    {
        const auto it = m_banks.find(handle);
        // The pointer leads into a map node, which stays in place while other banks are opened or
        // closed; erasing this handle ends it.
        return it == m_banks.end() ? nullptr : &it->second;
    }
    bool close(int handle) { return m_banks.erase(handle) > 0; }

private:
    std::map<int, qv::TextureBank> m_banks;
    int m_next = 1;
};

OpenBanks &openBanks()
{
    static OpenBanks banks;
    return banks;
}

} // namespace

int OpenMTB(const QString &path)
{
    QString error;
    std::optional<qv::TextureBank> bank = qv::readTextureBank(path, &error);
    if (!bank) {
        qCInfo(lcBanks, "OpenMTB: %s: %s", qPrintable(path), qPrintable(error));
        return 0;
    }
    return openBanks().open(std::move(*bank));
}

int GetTextureData(int handle, qv::TextureBankInfo &info)
{
    const qv::TextureBank *bank = openBanks().find(handle);
    // `info` is both request and answer, so the number is compared before the copy below
    // overwrites it.
    if (!bank || info.textureNumber != bank->info.textureNumber) {
        qCWarning(lcBanks, "GetTextureData: no texture %d in bank %d", info.textureNumber, handle);
        return -1;
    }
    info = bank->info;
    return 0;
}

int CloseMTB(int handle)
{
    if (!openBanks().close(handle)) {
        qCWarning(lcBanks, "CloseMTB: no bank %d", handle);
        return -1;
    }
    return 0;
}

namespace qv {

const TextureBank *openTextureBank(int handle) { return openBanks().find(handle); }

} // namespace qv
