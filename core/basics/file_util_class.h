#pragma once
// Facts of a volume (free and total space, kind, readiness, presence) and
// the attributes of a path. A "drive" here is the root folder of a mounted
// volume ("/", "/media/usb/").

#include <QString>

namespace sora {

class FileUtilClass {
public:
    /// MediaType codes.
    enum MediaTypeCode : int {
        MediaUnknown = 0,   ///< kind not determined
        MediaNoRoot = 1,    ///< no such folder
        MediaRemovable = 2,
        MediaFixed = 3,
        MediaRemote = 4,
        MediaCdRom = 5,
        MediaRamDisk = 6,
    };
    /// GetAttribute bits.
    enum AttributeBit : int {
        AttributeReadOnly = 1,
        AttributeHidden = 2,
        AttributeSystem = 4,
        AttributeFolder = 16,
        AttributeArchive = 32,
    };

    /// The root folder the queries work on, with a trailing "/" (empty until set).
    QString Drive() const { return m_drive; }
    /// Sets the root folder; a trailing "/" is added when missing.
    void setDrive(const QString &strNewDrive);

    /// Bytes free for this user on the volume of Drive(); 0 when unknown.
    double FreeSpace() const;
    /// Size of that volume in bytes; 0 when unknown.
    double AllSpace() const;
    /// The kind of volume Drive() is on (MediaTypeCode).
    int MediaType() const;
    /// True when the volume can be read now.
    bool MediaCondition() const;
    /// True when Drive() is the root of a volume mounted on this computer
    /// (the text is compared exactly).
    bool Enabled() const;
    /// The attribute bits of `path`; 0 when it does not exist; -1 when its
    /// folder cannot be read (a volume that is not ready, no permission).
    int GetAttribute(const QString &path) const;

private:
    QString m_drive;
};

/// True when `path` exists with the read-only attribute (GetAttribute).
bool HasReadOnlyAttribute(const QString &path);

} // namespace sora
