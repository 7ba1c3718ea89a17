#pragma once
// core/services: the in-process sibling services (the progress message and the
// sound player) and the locator of the shipped pictures, cursors and sounds.
//
// The progress-message service: the small window that shows the start-up's
// progress and the "please wait" texts of long loads and hand-overs. It keeps
// the methods its callers use (GetData, setData, SetProgressRange,
// SetProgressPos, ...), runs inside the program and is never refused: the
// start-up and the error exit use the same service.
//
// State: a data code (0 idle; the caller that opens the display sets a code
// above 0, which tells later callers that a display is running), a range
// and a position always inside it. Every call after Exit() does nothing.

#include <QString>

#include <memory>

namespace sora {

class ProgressMessageWindow;

/// `base` + `status` as a bar position: the sum, held at the limits of a
/// 32-bit integer instead of overflowing.
qint32 progressPositionFrom(qint32 base, qint32 status);

class ProgressMessage {
public:
    ProgressMessage();
    ~ProgressMessage();
    ProgressMessage(const ProgressMessage &) = delete;
    ProgressMessage &operator=(const ProgressMessage &) = delete;

    /// The data code set last with setData: above 0 while a display is running.
    qint32 GetData() const;
    /// Sets the data code; 0 also puts the bar back to the start of its range.
    void setData(qint16 code);

    /// The bar's position, always inside the range.
    qint32 GetProgressPos() const;
    /// Sets the range (the two ends in either order); the position is kept
    /// inside it.
    void SetProgressRange(qint16 from, qint16 to);
    /// Moves the bar; a position outside the range is held at its nearer end.
    void SetProgressPos(qint32 position);

    /// Shows that the program is starting ("ソラベルタ2004を起動しています。"),
    /// with the bar when `withBar`.
    void ShowBridgeMessageTo3D(bool withBar);
    /// Shows that the floor-plan program is starting, with the bar when `withBar`.
    void ShowBridgeMessageToVuzire(bool withBar);
    /// Shows `text` (line feeds break lines), with the bar when `withBar`.
    void ShowBridgeMessage(const QString &text, bool withBar);
    /// Hides the window; the data code and the bar stay as they are.
    void HideBridgeMessage();
    /// Closes the window for good: later calls do nothing.
    void Exit();

    /// Whether the window is up, and what it shows (for callers and tests).
    bool isShown() const;
    QString shownText() const;
    bool barShown() const;
    qint32 rangeMinimum() const { return m_minimum; }
    qint32 rangeMaximum() const { return m_maximum; }
    bool hasExited() const { return m_exited; }
    /// The window, null until something was first shown and after Exit().
    ProgressMessageWindow *window() const { return m_window.get(); }

    /// The texts of the fixed messages.
    static QString startingText();
    static QString startingFloorPlanText();

private:
    void show(const QString &text, bool withBar);
    void updateBar();

    std::unique_ptr<ProgressMessageWindow> m_window;
    qint32 m_data = 0;
    qint32 m_minimum = 0;
    qint32 m_maximum = 100;
    qint32 m_position = 0;
    bool m_exited = false;
};

} // namespace sora
