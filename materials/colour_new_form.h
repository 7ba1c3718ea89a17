#pragma once
// Col_NewForm: the small modal dialog that asks for the name of a new scene
// colour ("新規作成"). OK with an empty name is refused and the dialog stays.

#include <QDialog>

class QLineEdit;

namespace sora {

class MessagePresenter;

class Col_NewForm : public QDialog {
    Q_OBJECT
public:
    /// `messages` must outlive the dialog. The name box starts as "新規色".
    explicit Col_NewForm(MessagePresenter &messages, QWidget *parent = nullptr);

    QLineEdit *NewColorName() const { return m_name; }
    /// The name typed, as OK took it.
    QString name() const;

    void accept() override;

private:
    MessagePresenter &m_messages;
    QLineEdit *m_name;
};

} // namespace sora
