#pragma once
// The Edit menu's 図面をクリップボードへコピー (CopyClipboard): the pane as
// it is shown, caption and axes included when they are on, put on the
// desktop clipboard as an image. A pane that is not shown gives nothing.

#include "output/output_environment.h"

namespace sora {

class ClipboardCopy {
public:
    explicit ClipboardCopy(const OutputEnvironment &environment) : m_env(environment) {}

    /// CopyClipboard_Click: copies the pane of menu index `index` (as
    /// PaneOfOutputMenuIndex maps it).
    void CopyClipboard_Click(int index);

private:
    OutputEnvironment m_env;
};

} // namespace sora
