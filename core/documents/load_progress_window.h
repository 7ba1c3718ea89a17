#pragma once
// The progress window's "please wait" text while a file is read: shown when
// the progress service is active and no other display is running, hidden
// again (and its data code reset) when the object goes.

namespace sora {

class ProgramContext;

class LoadProgressWindow {
public:
    explicit LoadProgressWindow(ProgramContext &context);
    ~LoadProgressWindow();
    LoadProgressWindow(const LoadProgressWindow &) = delete;
    LoadProgressWindow &operator=(const LoadProgressWindow &) = delete;

    /// True when this object opened the window.
    bool shown() const { return m_shown; }

private:
    ProgramContext &m_context;
    bool m_shown = false;
};

} // namespace sora
