#pragma once
// SoundForm, "効果音の設定": the four sound files of a part's action, one for
// each moment of it (the forward run starts, ends, the way back starts,
// ends), each typed or chosen with "参照...". The names are read from the
// engine when the dialog opens; OK writes all four back (also the rows an
// action of one key greys out, unchanged), "元に戻す(&U)" shows the names
// read at opening again and キャンセル writes nothing. Whether the sounds
// play is the action's sound switch, which the schedule editor keeps.
//
// The dialog sees key presses before its controls: Alt+U moves the focus to
// 元に戻す without pressing it, and every other key, U with Shift or Ctrl
// included, reaches the text boxes as typed.

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace sora {

class SoundForm : public QDialog {
    Q_OBJECT
public:
    /// Etc_SelectSoundFile over `owner`: the chosen file, nothing when cancelled.
    using SelectSoundFile = std::function<std::optional<QString>(QWidget *owner)>;

    static constexpr int kSoundCount = 4;

    /// An empty `selectSoundFile` makes "参照..." choose nothing.
    explicit SoundForm(SelectSoundFile selectSoundFile, QWidget *parent = nullptr);
    ~SoundForm() override;

    static QString defaultCaption() { return QStringLiteral("効果音の設定"); }

    /// SoundSet: opens the dialog modally on the action of group `model`,
    /// which has `keyCount` keys, and returns when it closes.
    void SoundSet(int model, int keyCount);
    /// The opening's first steps without running the dialog: the four names
    /// (and their numbers) read from the engine and shown; with one key only
    /// the first row can be edited.
    void loadSounds(int model, int keyCount);

    void RefButton_Click(int index);
    void OKCmd_Click();
    void RestoreCmd_Click();
    void CancelCmd_Click();

    QLineEdit &FileNameText(int index) const { return *m_fileNameText[size_t(index)]; }
    QPushButton &RefButton(int index) const { return *m_refButton[size_t(index)]; }
    QPushButton &OKCmd() const { return *m_ok; }
    QPushButton &RestoreCmd() const { return *m_restore; }
    QPushButton &CancelCmd() const { return *m_cancel; }

    /// Escape and the close box: キャンセル.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    /// ShowSoundFiles: the names read at opening into the four boxes.
    void ShowSoundFiles();

    SelectSoundFile m_selectSoundFile;
    int m_SoundModel = -1;
    std::array<QString, kSoundCount> m_SoundFiles;
    std::array<int, kSoundCount> m_SoundParams{};
    std::array<QLineEdit *, kSoundCount> m_fileNameText{};
    std::array<QPushButton *, kSoundCount> m_refButton{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
