#pragma once
// "パーツプロパティ": a parts-palette file's name, preview picture, the size
// of the part it holds and the maker's attributes stored with it, and the
// button that opens the maker's product page. The file is measured without
// being put into the open document.

#include "file_property_dialog.h"

#include <array>

namespace sora {

class Pro_PartsDialog : public FilePropertyDialog {
    Q_OBJECT
public:
    /// Shown under the sizes when the file's part cannot be measured.
    static QString SizeUnreadableText();

    explicit Pro_PartsDialog(FilePropertyServices services, QWidget *parent = nullptr);

    /// Fills the dialog for `FilePath` + `PartsFileName` (`FilePath` ends
    /// with "/"; a missing separator is added); the caller shows it with
    /// exec(). `TabIndex` and `SelectedPartsNo` are accepted and not used.
    /// A file that does not exist shows only its name.
    void InitDialog(int TabIndex, int SelectedPartsNo, const QString &FilePath, const QString &PartsFileName);

    /// 0 width (x), 1 depth (y), 2 height (z).
    QLineEdit &sizeBox(int axis) const { return *m_sizes.at(std::size_t(axis)); }
    QLabel &sizeNote() const { return *m_sizeNote; }

private:
    std::array<QLineEdit *, 3> m_sizes{};
    QLabel *m_sizeNote = nullptr;
};

} // namespace sora
