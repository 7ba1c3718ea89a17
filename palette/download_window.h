#pragma once
// The window a fetch shows ("ダウンロード"): what is fetched and where it
// goes, the state line, the progress bar with the byte count, OK and ｷｬﾝｾﾙ.
// It opens asking ("ダウンロードしますか？", OK starts the fetch) unless the
// user chose to start at once (the check box "次回から自動的にダウンロードを
// 開始する", the setting AutoDownload). It follows a DownloadTransfer;
// closing it or pressing ｷｬﾝｾﾙ cancels it.

#include "palette/download_transfer.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sora {

class DownloadWindow : public QDialog {
    Q_OBJECT
public:
    /// `paletteKind` picks the kind line, `tabName` and `folder` are shown as
    /// they are, `address` decoded. `automatic`: the fetch starts without
    /// asking (the check box is ticked and OK disabled).
    DownloadWindow(DownloadTransfer &transfer, int paletteKind, const QString &tabName, const QString &address,
                   const QString &folder, bool automatic, QWidget *parent = nullptr);

    /// The state line's texts.
    static QString askingText() { return QStringLiteral("ダウンロードしますか？"); }
    static QString preparingText() { return QStringLiteral("ダウンロードの準備をしています..."); }
    static QString runningText() { return QStringLiteral("ダウンロードを実行しています..."); }
    static QString completedText() { return QStringLiteral("ダウンロードを完了しました"); }
    static QString failedText() { return QStringLiteral("ダウンロードに失敗しました"); }
    /// The line below the destination that says where the item goes.
    static QString destinationNote()
    {
        return QStringLiteral("現在メイン画面で選択中のパレットに保存されます。保存先を変更する場合は、"
                              "いったんｷｬﾝｾﾙを押してメイン画面でパレットを選択し直して下さい。");
    }
    /// The kind line: "カラーパレット　　－", "テクスチャパレット－", "パーツパレット　　－".
    static QString kindText(int paletteKind);
    /// The byte line: "1024 / 20480 Byte 完了 (5%)"; without a known size "1024 Byte 完了".
    static QString byteText(qint64 received, qint64 total);

    /// Shows the name fetched in the caption: "ダウンロード - " + name.
    void setItemName(const QString &name);

    QLabel *MessageLabel() const { return m_message; }
    QLabel *ByteLabel() const { return m_bytes; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }
    QCheckBox *AutoDownloadCheck() const { return m_auto; }

signals:
    /// OK was pressed: the fetch is to start.
    void startRequested();
    /// The user ticked or cleared the check box.
    void autoDownloadChanged(bool automatic);

protected:
    void reject() override;

private:
    void showState(DownloadTransfer::State state);
    void showProgress(qint64 received, qint64 total);

    DownloadTransfer &m_transfer;
    QLabel *m_message = nullptr;
    QLabel *m_bytes = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QCheckBox *m_auto = nullptr;
};

} // namespace sora
