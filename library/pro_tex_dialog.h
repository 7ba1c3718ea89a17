#pragma once
// "テクスチャプロパティ": a texture-palette file's name and picture, how a
// texture bank's texture is pasted (repeat counts or size), the maker's
// attributes stored in the bank, and the product-page button.

#include "file_property_dialog.h"

namespace sora {

class CurrentPaletteTexture;

class Pro_TexDialog : public FilePropertyDialog {
    Q_OBJECT
public:
    /// `current`: the program's one current palette texture, which
    /// InitDialog makes the file shown.
    Pro_TexDialog(FilePropertyServices services, CurrentPaletteTexture &current, QWidget *parent = nullptr);

    /// Fills the dialog for `FilePath` + `texFileName` (`FilePath` ends with
    /// "/"; a missing separator is added) and makes that file the current
    /// palette texture; the caller shows it with exec(). `TabIndex` and
    /// `SelectedTexNo` are accepted and not used. A file that does not exist
    /// shows only its name.
    void InitDialog(int TabIndex, int SelectedTexNo, const QString &FilePath, const QString &texFileName);

    /// 貼付方法: how a bank's texture is pasted.
    QLineEdit &pasteMethodBox() const { return *m_harituke; }

private:
    CurrentPaletteTexture &m_current;
    QLineEdit *m_harituke = nullptr;
};

} // namespace sora
