#pragma once
// Col_MainForm: the colour dialog. It shows one colour (the working record of
// the scene colour list) with a live sample and lets the user change it with
// sliders, number boxes and the system colour dialog, restore it, and, on a
// scene colour, preview it in the panes. In the all-colours mode it switches
// between scene colours, applies edits to each (更新), makes new ones and
// deletes unused ones; in the colour-file modes OK saves the colour with its
// sample picture as a colour file. The opening operation (the colours
// session) sets the mode, runs exec() and handles what follows.

#include "core/dialogs/edit_dialog_protocol.h"

#include "scene/records.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace sora {

class ColourSampleView;
class ColourList;
class CommonDialog;
class EditDialogButtons;
class MessagePresenter;
class ProgramRequests;

/// What the dialog needs of the running program.
struct ColourDialogServices {
    /// The holders a colour's uses are counted in before it is deleted.
    std::function<int()> holderMask;
    /// The perspective pane's background (0x00BBGGRR), the sample's plain background.
    std::function<int()> sampleBackground;
    /// GetSaveDir: the folder chooser opened on `start`; empty when cancelled.
    std::function<QString(const QString &start)> chooseSaveFolder;
    /// The title of the messages about a colour file that cannot be saved.
    QString messageTitle;
};

class Col_MainForm : public QDialog, private EditDialogSteps {
    Q_OBJECT
public:
    /// How the dialog was opened: every scene colour (name list, 更新, 新規
    /// and 削除); one scene colour from the menu; a new or an edited scene
    /// colour from the palette's "使用中" tab; a new or an edited colour file.
    enum class Mode { AllColours, OneColour, NewSceneColour, EditSceneColour, NewColourFile, EditColourFile };

    /// `list` (the scene colours and the working record), `colours` and
    /// `messages` must outlive the dialog.
    Col_MainForm(ColourDialogServices services, ProgramRequests &program, ColourList &list, CommonDialog &colours, MessagePresenter &messages,
                 QWidget *parent = nullptr);
    ~Col_MainForm() override;

    /// OpenUsingPaletteFromMenu's set-up: the scene colour whose engine
    /// index is `requested` is shown (the first when none is, which is
    /// always so for a negative index). A negative index opens every
    /// colour, another one that colour alone. Afterwards exec() shows the
    /// dialog.
    void openFromMenu(int requested);
    /// OpenUsingPalette's set-up on list entry `entry`: openType 0 a new
    /// scene colour the caller has just made and appended, 1 a scene colour
    /// to edit. Afterwards exec().
    void openUsingPalette(int openType, int entry);
    /// OpenFilePalette's set-up: openType 0 a new colour file in `folder`
    /// (ending in "/") starting as the first scene colour, 1 the file
    /// `fileName` there, whose colour the caller has read into the working
    /// record under `colourName`. Afterwards exec(); OK saves the file.
    void openFilePalette(int openType, const QString &folder, const QString &fileName,
                         const QString &colourName = QString());

    Mode mode() const { return m_mode; }
    /// Col_CurrentColor: the colour as edited so far.
    const qv::ColourRecord &currentColour() const { return m_current; }
    /// Col_SavedColor: the colour as it was loaded.
    const qv::ColourRecord &savedColour() const { return m_saved; }
    /// The engine index of the colour shown, -1 when the scene has none.
    int currentIndex() const;
    /// The colour's name as the dialog leaves it (the name box outside the all-colours mode).
    QString currentName() const;
    /// The colour file OK saved; empty before.
    QString savedFilePath() const { return m_savedFilePath; }
    /// Col_PreviewApplied: the engine holds the edited colour for a look.
    bool previewApplied() const { return m_previewApplied; }
    /// Col_ColorEdited: a value was changed and not applied with 更新.
    bool colourEdited() const { return m_colourEdited; }
    /// True once the dialog ended with OK.
    bool confirmed() const { return m_confirmed; }

    /// ValueSlider: index 0..6, 8, 9; null for another index.
    QSlider *valueSlider(int index) const;
    /// ValueText: index 0..6, 8, 10; null for another index.
    QLineEdit *valueText(int index) const;
    QComboBox *ColorName() const { return m_colorName; }
    QLineEdit *ColorNameText() const { return m_colorNameText; }
    QCheckBox *CheckerModeCheck() const { return m_checker; }
    QPushButton *RefCmd() const { return m_refCmd; }
    QPushButton *UpdateCmd() const { return m_updateCmd; }
    QPushButton *NewCmd() const { return m_newCmd; }
    QPushButton *DeleteCmd() const { return m_deleteCmd; }
    QLineEdit *SaveFileName() const { return m_saveFileName; }
    QLineEdit *SaveFilePath() const { return m_saveFilePath; }
    QPushButton *PathRefCmd() const { return m_pathRefCmd; }
    EditDialogButtons &buttons() const { return *m_buttons; }
    ColourSampleView &PreviewPicture() const { return *m_sample; }

    /// The dialog's steps, as its buttons run them.
    void PreviewCmd_Click();
    void ResetCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void UpdateCmd_Click();
    void DeleteCmd_Click();
    void RefCmd_Click();
    /// 新規: asks for a name (Col_NewForm) and makes a scene colour of it
    /// holding the values shown; the colour left goes back to its saved values.
    void NewCmd_Click();
    /// Col_NewNamedColor: the scene colour `name` made from the values shown,
    /// appended to the name list and shown.
    void Col_NewNamedColor(const QString &name);
    /// The name typed into the name list (Enter or leaving it) renames the
    /// colour shown; an empty name is refused.
    void ColorName_LostFocus();
    /// The file name typed takes the ".qrc" extension (NormaliseColourFileName).
    void SaveFileName_LostFocus();
    /// パス: the folder chooser on the save folder; the folder chosen gets a "/".
    void PathRefCmd_Click();

    void reject() override;

private:
    // EditDialogSteps
    void saveValues() override;
    void showValues() override;
    void readControls() override;
    bool valuesAcceptable() override;
    void applyValues() override;
    void previewed() override;
    void recallSaved() override;
    void finished(bool accepted) override;

    void buildControls();
    /// Form_Load: the list (rebuilt when empty), the sample, the name list
    /// standing on the entry of engine colour `requested`.
    void load(int requested);
    /// Buttons, name controls, colour-file rows, caption and height of `mode`.
    void setMode(Mode mode);
    bool sceneColourMode() const;
    bool fileMode() const;
    bool saveColourFile();
    void Col_ShowColor();
    void Col_UpdateSample();
    void Col_DrawSample();
    void Col_UpdateColor();
    void TypeOption_Click(int type);
    void ValueSlider_Change(int slider);
    void ValueText_LostFocus(int box);
    /// The value of row `box` (a text box index) into the record, and the
    /// level triples rebuilt after a colour component.
    void setRowValue(int box, float value);
    void rebuildLevels();
    float boxNumber(int box) const;
    void ColorName_Click(int entry);
    void loadEntry(int entry);
    void writeEntry(const qv::ColourRecord &record);
    void edited();
    void updateDeleteEnabled();

    ColourDialogServices m_services;
    ProgramRequests &m_program;
    ColourList &m_list;
    CommonDialog &m_colours;
    MessagePresenter &m_messages;
    EditDialogProtocol m_protocol{*this};
    Mode m_mode = Mode::AllColours;
    qv::ColourRecord &m_current; ///< the list's working record
    qv::ColourRecord m_saved;
    QString m_savedName;
    QString m_savedFileName;
    QString m_savedFolder;
    QString m_editedFilePath;  ///< the colour file opened for editing
    QString m_savedFilePath;
    bool m_previewApplied = false;
    bool m_colourEdited = false;
    bool m_confirmed = false;
    bool m_controlEvents = true;
    bool m_sampleReady = false;
    bool m_nameTyped = false;

    std::array<QSlider *, 10> m_sliders{};
    std::array<QLineEdit *, 11> m_texts{};
    QComboBox *m_colorName = nullptr;
    QLineEdit *m_colorNameText = nullptr;
    QCheckBox *m_checker = nullptr;
    QPushButton *m_refCmd = nullptr;
    QPushButton *m_updateCmd = nullptr;
    QPushButton *m_newCmd = nullptr;
    QPushButton *m_deleteCmd = nullptr;
    QLabel *m_reflectivityLabel = nullptr;
    QLineEdit *m_saveFileName = nullptr;
    QLineEdit *m_saveFilePath = nullptr;
    QPushButton *m_pathRefCmd = nullptr;
    QWidget *m_fileRows = nullptr;
    ColourSampleView *m_sample = nullptr;
    EditDialogButtons *m_buttons = nullptr;
};

} // namespace sora
