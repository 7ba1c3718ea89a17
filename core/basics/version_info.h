#pragma once
// The about box (VersionInfo): the product's name, the graphics mode the
// engine runs in, three notice lines and an OK button. Built afresh at every
// opening.

#include <QDialog>

class QLabel;
class QPushButton;

namespace sora {

class VersionInfo : public QDialog {
    Q_OBJECT
public:
    /// `graphicLibrary` is the engine's answer (Qvi_GetGraphicLibrary): 1
    /// shows the OpenGL text, anything else the 3DR text.
    explicit VersionInfo(int graphicLibrary, QWidget *parent = nullptr);

    /// The about box's menu command (VersionInfoMenu_Click): shows a new box
    /// modally over `parent`, centred on the screen, and returns when it closes.
    static void VersionInfoMenu_Click(QWidget *parent);

    static QString openGlText();
    static QString threeDrText();

    QLabel *NameLabel() const { return m_name; }
    QLabel *GraphicLibLabel() const { return m_graphicLib; }
    QLabel *NoticeLabel(int index) const;
    QPushButton *Command1() const { return m_ok; }

private:
    QLabel *m_name;
    QLabel *m_graphicLib;
    QLabel *m_notice[3];
    QPushButton *m_ok;
};

} // namespace sora
