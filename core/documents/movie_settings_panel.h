#pragma once
// The panel beside the file list of the movie save dialog: the walk path to
// record, the time range in seconds (to a tenth), the frame rate and the
// frame size in pixels. Choosing a path offers its whole length.

#include "core/documents/file_dialogs.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace sora {

class MessagePresenter;
class PixelSizeBoxes;

class MovieSettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumSide = 16;
    static constexpr int MaximumSide = 4096;
    static constexpr int MinimumFrameRate = 1;
    static constexpr int MaximumFrameRate = 120;

    /// Starts with the request's path, times, frame rate and size.
    MovieSettingsPanel(const MovieSaveDialogRequest &request, MessagePresenter &messages, QWidget *parent = nullptr);
    ~MovieSettingsPanel() override;

    /// The settings as the panel shows them, the size boxes checked once
    /// more (as on 保存); the path name is left empty.
    MovieSaveDialogChoice choice() const;

    QComboBox *pathBox() const { return m_path; }
    QDoubleSpinBox *startBox() const { return m_start; }
    QDoubleSpinBox *endBox() const { return m_end; }
    QSpinBox *frameRateBox() const { return m_rate; }
    QLineEdit *widthBox() const;
    QLineEdit *heightBox() const;

private:
    /// The time boxes reach over the whole of path `index`; `endTenths`
    /// (clamped) becomes the end.
    void showPath(int index, int startTenths, int endTenths);

    std::vector<MoviePathEntry> m_paths;
    QComboBox *m_path = nullptr;
    QDoubleSpinBox *m_start = nullptr;
    QDoubleSpinBox *m_end = nullptr;
    QSpinBox *m_rate = nullptr;
    std::unique_ptr<PixelSizeBoxes> m_size;
};

} // namespace sora
