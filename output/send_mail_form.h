#pragma once
// The mail dialog "メール送信": the attachment's name, proposed from the
// document's, and whether to pack it as an LHA archive. Made once and only
// hidden between uses, so the option chosen last stays chosen. A name that
// cannot be a file name in the work folder is refused on OK.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

class MessagePresenter;

class SendMailForm : public QDialog {
    Q_OBJECT
public:
    /// `messages` tells why a name is refused; it must outlive the dialog.
    explicit SendMailForm(MessagePresenter &messages, QWidget *parent = nullptr);

    /// Shows the dialog modally. In: `sFileName` the proposed name (empty
    /// keeps the text the box shows). Out: the name in the box, `bCompress`
    /// true when the pack option is chosen, `bNotTexture` always false.
    /// True after OK; false after キャンセル or the close box.
    bool Execute(QString &sFileName, bool &bCompress, bool &bNotTexture);

    /// Why `name` cannot be the attachment's name; empty when it can. Refused:
    /// an empty name, "/", "\", "..", NUL and names over 255 bytes.
    static QString refusal(const QString &name);

    QLineEdit *FileNameText() const { return m_fileName; }
    /// Element 1 packs as LHA, element 0 sends the saved copy as it is.
    QRadioButton *CompressOption(int index) const { return index == 1 ? m_pack : m_plain; }
    QCheckBox *TextureCheck() const { return m_texture; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OKButton_Click();
    void CancelButton_Click();

    MessagePresenter &m_messages;
    QLineEdit *m_fileName = nullptr;
    QRadioButton *m_pack = nullptr;
    QRadioButton *m_plain = nullptr;
    QCheckBox *m_texture = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_result = false;
};

} // namespace sora
