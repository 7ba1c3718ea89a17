#pragma once
// Mdl_GridForm: the section editor's one-number dialog. Its caption tells
// its use: "グリッド間隔" asks for the grid interval, "角度入力" for the angle
// the selected points are turned by. OK hands the number to the editor and
// closes; a 0 is ignored and the dialog stays open.

#include <QDialog>

#include <functional>

class QLineEdit;

namespace sora {

class MessagePresenter;
class RangeLimitedInput;

class GridForm : public QDialog {
    Q_OBJECT
public:
    enum class Use {
        GridInterval,  ///< "グリッド間隔": 0.0001 .. 100000, "####0.0000"
        RotationAngle, ///< "角度入力": 0 .. 360 degrees, "####0.00"
    };
    /// Receives the accepted value at OK (Shp_SetGridSize or Shp_Rotate).
    using Apply = std::function<void(double value)>;

    /// The dialog for `use`, its box showing `text`. `messages` outlives it.
    GridForm(Use use, const QString &text, MessagePresenter &messages, Apply apply, QWidget *parent = nullptr);
    ~GridForm() override;

    Use use() const { return m_use; }
    /// The title of the dialog's own message boxes (the application's title).
    void setMessageTitle(const QString &title) { m_messageTitle = title; }
    /// ScaleValue.
    QLineEdit &valueBox() const { return *m_value; }

    /// OKCmd: a value within the use's range is applied and the dialog
    /// closes; 0 does nothing; any other value is refused with a message
    /// and the dialog stays open.
    void accept() override;

private:
    /// ScaleValue_LostFocus: the box's range check.
    void checkBox();

    Use m_use;
    MessagePresenter &m_messages;
    Apply m_apply;
    QLineEdit *m_value = nullptr;
    RangeLimitedInput *m_check = nullptr;
    QString m_messageTitle;
    float m_lastValue = 0.1f; ///< LastValue: what a text that is no number gives back
};

} // namespace sora
