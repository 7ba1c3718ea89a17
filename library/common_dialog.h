#pragma once
// CommonDialog: the colour dialog behind a few properties, so that a dialog
// can let the user pick a colour with a handful of lines: set Owner, flags
// and color, call ShowColor, and read color when it answers true. One
// instance serves the whole program (ObjForm owns it); it is not
// re-entrant.

#include <QColor>
#include <QtGlobal>

#include <functional>

class QColorDialog;
class QWidget;

namespace sora {

class CommonDialog {
public:
    /// Option flags of ShowColor.
    enum Flag : qint32 {
        /// Open at `color`; without it the dialog opens at black.
        ColorInit = 0x1,
        /// Open with the custom colours shown. Our dialog always shows them,
        /// with the colour picker beside them.
        FullOpen = 0x2,
    };

    static constexpr int kCustomColourCount = 16;

    /// Runs the prepared dialog and answers its result (QDialog::Accepted or
    /// Rejected). The default one runs it modally (exec()).
    using Runner = std::function<int(QColorDialog &dialog)>;

    CommonDialog();

    /// Shows the colour dialog, modal to Owner, with 16 white custom colours
    /// (custom colours the user made in an earlier call are gone). Confirmed:
    /// `color` becomes the chosen colour and the answer is true. Cancelled or
    /// failed: false, `color` unchanged. Nothing is raised or shown whatever
    /// CancelError holds.
    bool ShowColor();

    /// Colour as 0x00BBGGRR: offered at opening (with ColorInit), the chosen
    /// one after a confirmed ShowColor.
    quint32 color() const { return m_color; }
    void setColor(quint32 bgr) { m_color = bgr & 0x00FFFFFFu; }

    qint32 flags() const { return m_flags; }
    void setFlags(qint32 flags) { m_flags = flags; }

    /// The window the dialog is modal to; may be null.
    QWidget *Owner() const { return m_owner; }
    void setOwner(QWidget *owner) { m_owner = owner; }

    /// Kept for callers that set it; the colour dialog does not consult it.
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool cancelError) { m_cancelError = cancelError; }

    /// Replaces the step that runs the dialog (tests answer it there).
    void setRunner(Runner runner);

    /// 0x00BBGGRR and QColor, both ways.
    static QColor toQColor(quint32 bgr);
    static quint32 fromQColor(const QColor &colour);

private:
    quint32 m_color = 0;
    qint32 m_flags = 0;
    QWidget *m_owner = nullptr;
    bool m_cancelError = false;
    Runner m_runner;
};

} // namespace sora
