#pragma once
// The wait window (WaitForm) shown while a wizard's result or a batch output
// is produced: "ファイルを読み込んでいます。しばらくお待ちください。" or the
// caller's text. Not modal; its callers show, refresh and close it.

#include <QWidget>

class QLabel;

namespace sora {

struct StartValues;

class WaitForm : public QWidget {
    Q_OBJECT
public:
    /// `iconPath`: the current wizard's icon file (empty: no icon). Opening
    /// the window marks a wizard started with /U as finished
    /// (g_StartWizardPending of `start`).
    WaitForm(StartValues &start, const QString &iconPath, QWidget *parent = nullptr);

    /// Shows `text` in place of the standard text.
    void SetLabel(const QString &text);

    static QString standardText();

    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }

private:
    QLabel *m_label1;
    QLabel *m_label2;
};

} // namespace sora
