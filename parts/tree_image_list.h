#pragma once
// The pictures of the parts tree's icons (the hierarchy window's image list):
// one 16 x 16 picture per icon number of tree_icons.h, shipped in the share
// folder's "bitmap/tree/". A missing picture shows the asset placeholder.

#include <QHash>
#include <QIcon>
#include <QString>

namespace sora {

class AssetLocator;

class TreeImageList {
public:
    /// Pictures are looked up through `assets`, which must outlive the list.
    explicit TreeImageList(const AssetLocator &assets);

    /// The asset name of icon `number` ("bitmap/tree/part.png"); empty for a
    /// number that has no picture (0 and the gaps 32, 45, 46).
    static QString fileName(int number);

    /// The icon `number`, read once and kept; a null icon for a number
    /// without a picture.
    QIcon icon(int number) const;

private:
    const AssetLocator &m_assets;
    mutable QHash<int, QIcon> m_icons;
};

} // namespace sora
