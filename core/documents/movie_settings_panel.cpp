/*
 * Lets the user pick a path, a time range, a frame rate and a frame size, and hands them back as
 * one choice. Times are whole tenths of a second outside the panel and seconds in its boxes. Both
 * the constructor and a change of path go through showPath, which fits the time boxes to the
 * length of the path. The combo box index is also the index into m_paths, so the two must keep the
 * same order.
 */
#include "core/documents/movie_settings_panel.h"

#include "core/dialogs/pixel_size_boxes.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

double seconds(int tenths) { return tenths / 10.0; }
// Rounds instead of cutting off, because most tenths have no exact binary form and a product just
// under a whole number would lose a tenth. 12.5 seconds gives 125.
int tenths(const QDoubleSpinBox &box) { return int(std::lround(box.value() * 10)); }

QDoubleSpinBox *timeBox(QWidget &owner, const QString &name)
{
    auto *box = new QDoubleSpinBox(&owner);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" 秒"));
    return box;
}

} // namespace

MovieSettingsPanel::MovieSettingsPanel(const MovieSaveDialogRequest &request, MessagePresenter &messages,
                                       QWidget *parent)
    : QWidget(parent), m_paths(request.paths)
{
    setObjectName(QStringLiteral("MovieSettingsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    auto *form = new QFormLayout;

    m_path = new QComboBox(this);
    m_path->setObjectName(QStringLiteral("MoviePath"));
    for (const MoviePathEntry &entry : m_paths)
        m_path->addItem(entry.name, entry.handle);
    form->addRow(QStringLiteral("軌跡"), m_path);

    m_start = timeBox(*this, QStringLiteral("MovieStart"));
    m_end = timeBox(*this, QStringLiteral("MovieEnd"));
    form->addRow(QStringLiteral("開始時間"), m_start);
    form->addRow(QStringLiteral("終了時間"), m_end);
    // The end never lies before the start.
    connect(m_start, &QDoubleSpinBox::valueChanged, this, [this](double start) { m_end->setMinimum(start); });

    m_rate = new QSpinBox(this);
    m_rate->setObjectName(QStringLiteral("MovieFrameRate"));
    m_rate->setRange(MinimumFrameRate, MaximumFrameRate);
    m_rate->setValue(std::clamp(request.frameRate, MinimumFrameRate, MaximumFrameRate));
    m_rate->setSuffix(QStringLiteral(" フレーム/秒"));
    form->addRow(QStringLiteral("フレームレート"), m_rate);

    m_size = std::make_unique<PixelSizeBoxes>(
        *form, *this, QSize(request.width, request.height), MinimumSide, MaximumSide,
        PixelSizeBoxes::Labels{QStringLiteral("幅"), QStringLiteral("高さ"), QStringLiteral("MovieWidth"),
                               QStringLiteral("MovieHeight")},
        messages);
    layout->addLayout(form);
    layout->addStretch(1);

    // With three paths a requested index of 7 becomes 2. The inner max keeps the upper bound at 0
    // for an empty list, since std::clamp needs bounds in order; the combo box then gets -1 and
    // showPath finds a length of 0.
    const int first = std::clamp(request.pathIndex, 0, std::max(0, int(m_paths.size()) - 1));
    m_path->setCurrentIndex(m_paths.empty() ? -1 : first);
    showPath(first, request.startTenths, request.endTenths);
    // Connected only after the first showPath, so that filling the box and setting its index do
    // not replace the requested times with the whole length of the path.
    connect(m_path, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && size_t(index) < m_paths.size())
            showPath(index, 0, m_paths[size_t(index)].durationTenths);
    });
}

MovieSettingsPanel::~MovieSettingsPanel() = default;

void MovieSettingsPanel::showPath(int index, int startTenths, int endTenths)
{
    // An index outside the list or a negative duration counts as length 0, which holds both time
    // boxes at 0.
    const int length = (index >= 0 && size_t(index) < m_paths.size()) ? std::max(0, m_paths[size_t(index)].durationTenths)
                                                                       : 0;
    const int start = std::clamp(startTenths, 0, length);
    // The ranges come first, since a spin box clamps a new value to its current range. For a path
    // of 125 tenths and a request of 30 to 200, the boxes reach 12.5, the start becomes 3.0 and
    // the end 12.5.
    m_start->setRange(0, seconds(length));
    m_end->setRange(0, seconds(length));
    m_start->setValue(seconds(start));
    // Set by hand because valueChanged stays silent when the start already had this value, while
    // setRange has just put the minimum of the end back to 0.
    m_end->setMinimum(seconds(start));
    m_end->setValue(seconds(std::clamp(endTenths, start, length)));
}

MovieSaveDialogChoice MovieSettingsPanel::choice() const
{
    MovieSaveDialogChoice c;
    const int index = m_path->currentIndex();
    // A handle of -1 tells the caller that no path is selected.
    c.pathHandle = (index >= 0 && size_t(index) < m_paths.size()) ? m_paths[size_t(index)].handle : -1;
    c.startTenths = tenths(*m_start);
    c.endTenths = std::max(c.startTenths, tenths(*m_end));
    c.frameRate = m_rate->value();
    const QSize size = m_size->size();
    c.width = size.width();
    c.height = size.height();
    return c;
}

QLineEdit *MovieSettingsPanel::widthBox() const { return m_size->widthBox(); }
QLineEdit *MovieSettingsPanel::heightBox() const { return m_size->heightBox(); }

} // namespace sora
