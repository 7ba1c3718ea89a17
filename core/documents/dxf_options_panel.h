#pragma once
// The panel beside the file list of the DXF open dialog: which entities the
// import reads and the length unit the file is drawn in.

#include "core/documents/file_dialogs.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace sora {

class DxfOptionsPanel : public QWidget {
    Q_OBJECT
public:
    /// Starts from `options`; a unit outside 0..3 shows 1 (cm).
    explicit DxfOptionsPanel(const DxfImportOptions &options, QWidget *parent = nullptr);

    /// The switches (0 or 1) and the unit as chosen now.
    DxfImportOptions options() const;

private:
    QCheckBox *m_face = nullptr;
    QCheckBox *m_poly = nullptr;
    QCheckBox *m_mesh = nullptr;
    QComboBox *m_unit = nullptr;
};

} // namespace sora
