#pragma once
// Atr_SetForm, "パーツ属性設定": the attribute of a part's instance group
// (name, number, price, remark and the tally switch 集計対象) edited in four
// boxes and stored on OK as one attribute text (parts/maker_data.h). Linked
// copies share the group and so the attribute. The record also holds the
// maker text and the linked files, which this dialog leaves alone.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;
class ProgramRequests;

class Atr_SetForm : public QDialog {
    Q_OBJECT

public:
    struct Services {
        MessagePresenter &messages;
        ProgramRequests &program;
        /// The title of the dialog's own messages (the program's).
        QString applicationTitle;
    };

    explicit Atr_SetForm(Services services, QWidget *owner = nullptr);

    /// The dialog's load for `part`: the part's group and its attribute, read
    /// afresh. A part without one shows empty boxes and no 削除.
    void load(int part);
    /// Qvb_GetAttrInf: the part's group (-1 none) and the group's attribute
    /// (-1 none, -2 a group the engine refuses); the switch back to 0.
    void Qvb_GetAttrInf(int part);

    /// ShowAttrText: the four fields of the text as read, without their padding.
    void ShowAttrText();
    /// MakeAttrText: the four boxes as one attribute text, each padded to its width.
    QString MakeAttrText() const;

    /// Stores the boxes and the switch on the part's attribute (its group and
    /// attribute made first when it has none) and closes; the dialog stays
    /// open, saying why, when the engine refuses.
    void OKCmd_Click();
    void CancelCmd_Click();
    /// The boxes and the switch as read at the load.
    void RestoreCmd_Click();
    /// Deletes the attribute (text and switch; the maker text and linked
    /// files stay) and closes.
    void DeleteCmd_Click();

    /// The texts of its own messages.
    static QString createFailedText();
    static QString storeFailedText();
    static QString deleteFailedText();

    QLineEdit *AtrNameText() const { return m_boxes[0]; }
    QLineEdit *AtrNoText() const { return m_boxes[1]; }
    QLineEdit *AtrMnyText() const { return m_boxes[2]; }
    QLineEdit *AtrBikouText() const { return m_boxes[3]; }
    QCheckBox *AtrSw() const { return m_tally; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }
    QPushButton *RestoreCmd() const { return m_restore; }
    QPushButton *DeleteCmd() const { return m_delete; }

private:
    void refuse(const QString &text);

    Services m_s;
    int m_part = -1;
    int m_group = -1;
    int m_attribute = -1;
    /// -1: no attribute was read; otherwise the read's status.
    int m_readResult = -1;
    QString m_text;
    int m_tallySwitch = 0;

    std::array<QLineEdit *, 4> m_boxes{};
    QCheckBox *m_tally = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace sora
