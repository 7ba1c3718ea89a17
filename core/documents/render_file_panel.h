#pragma once
// The panel beside the file list of the ray-tracing snapshot save dialog:
// whether the written file is rendered at once.

#include <QWidget>

class QCheckBox;

namespace sora {

class RenderFilePanel : public QWidget {
    Q_OBJECT
public:
    explicit RenderFilePanel(bool renderNow, QWidget *parent = nullptr);

    /// The switch "すぐにレンダリングする" as it is now.
    bool renderNow() const;

private:
    QCheckBox *m_renderNow = nullptr;
};

} // namespace sora
