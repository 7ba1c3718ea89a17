#pragma once
// The frame the palette's file property dialogs share: the file name, the
// file's picture fitted in its box, the five maker boxes and the button that
// opens the maker's product page, and OK.

#include <QDialog>
#include <QPoint>
#include <QUrl>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace sora {

class AssetLocator;
class MessagePresenter;
class ProgramRequests;
struct EnvironmentValues;

/// What the palette's file property dialogs work with; none is owned, all
/// outlive the dialog.
struct FilePropertyServices {
    const AssetLocator &assets;           ///< the share folder's "Product" (the page address)
    const EnvironmentValues &environment; ///< g_LengthFormat
    MessagePresenter &messages;           ///< an address that is no web page
    ProgramRequests &program;             ///< opens the product page
};

class FilePropertyDialog : public QDialog {
    Q_OBJECT
public:
    /// The picture box's side in pixels (1470 twips).
    static constexpr int kPictureBox = 98;

    QLineEdit &fileNameBox() const { return *m_fileName; }
    QLabel &pictureLabel() const { return *m_picture; }
    /// 0 maker, 1 name, 2 model number, 3 price, 4 remark.
    QLineEdit &makerBox(int index) const { return *m_makerBoxes.at(std::size_t(index)); }
    QPushButton &productPageButton() const { return *m_productPage; }
    QPushButton &okButton() const { return *m_ok; }
    /// The picture as fitted: its place in the dialog and whether it was shrunk.
    QRect pictureRect() const { return m_pictureRect; }
    bool pictureStretched() const { return m_stretched; }

    /// GoCGICmd: opens the product page of the maker (or name) and model number.
    void GoCGICmd_Click();

protected:
    /// `pictureOrigin`: the picture box's top left in pixels.
    FilePropertyDialog(FilePropertyServices services, const QString &title, QPoint pictureOrigin,
                       QWidget *parent);

    /// Empties the picture and the maker boxes and shows `fileName`.
    void clearFrame(const QString &fileName);
    /// Shows `picture` fitted in the box (nothing for a null picture).
    void showPicture(const QImage &picture);
    /// The product-page address is read again (the share folder may change).
    void readProductId();
    /// The grid beside the picture that a dialog fills with its own rows
    /// (row 0 holds the file name); the maker rows follow them.
    QGridLayout &rows() const { return *m_rows; }
    /// Adds the five maker rows after the dialog's own rows.
    void addMakerRows();
    /// A read-only box with `label` in column 0 of `row`.
    QLineEdit *addRow(int row, const QString &label, const QString &objectName, const QString &labelName = {});

    FilePropertyServices m_s;

private:
    void updateProductPageButton();

    QPoint m_origin;
    QLineEdit *m_fileName = nullptr;
    QLabel *m_picture = nullptr;
    QGridLayout *m_rows = nullptr;
    std::array<QLineEdit *, 5> m_makerBoxes{};
    QPushButton *m_productPage = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_productId;
    QRect m_pictureRect;
    bool m_stretched = false;
};

} // namespace sora
