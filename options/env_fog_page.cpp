/*
 * Lets the user pick one of four fog patterns and a density, and moves both between the controls
 * and the engine. The load step reads mode and density from the engine, and the update step sends
 * them back. In between, the slider and the number box mirror each other: an accepted number moves
 * the slider, and a user action on the slider rewrites the box text. FogOption_Click keeps the
 * enabled states and the picture in line with the pattern, both for clicks and at the end of a
 * load.
 */
#include "options/env_fog_page.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/start/environment_values.h"
#include "options/env_main_form.h"
#include "options/env_number_box.h"

#include "qvi.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

// The index is the engine's fog mode, and also the index of the option button and of the picture
// in the stack.
constexpr std::array<const char16_t *, 4> FogCaptions{u"フォグなし", u"パターン１", u"パターン２", u"パターン３"};
/// The exponential patterns' parameters every opening gives the engine.
constexpr float FogExpScale = 3.5f;
constexpr float FogExpFloor = 0.05f;

// Two decimals match the slider, whose steps are hundredths.
QString densityText(float density) { return FormatNumber(density, QStringLiteral("0.00")); }

} // namespace

QString FogPatternPicture(int mode) { return QStringLiteral("fogpattern%1.png").arg(mode); }

EnvFogPage::EnvFogPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QHBoxLayout(&page);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("濃さの変化のしかた："), &page));
    for (int mode = 0; mode < 4; ++mode) {
        // All four options share the page as parent, so Qt treats them as one exclusive group.
        auto *option = new QRadioButton(QString::fromUtf16(FogCaptions[std::size_t(mode)]), &page);
        option->setObjectName(QStringLiteral("FogOption%1").arg(mode));
        m_options[std::size_t(mode)] = option;
        left->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, mode] { FogOption_Click(mode); });
    }
    left->addStretch();
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    m_pictures = new QStackedWidget(&page);
    m_pictures->setObjectName(QStringLiteral("FogPictures"));
    const QString folder = form.services().environment.g_BitmapFolder;
    for (int mode = 0; mode < 4; ++mode) {
        auto *picture = new QLabel(m_pictures);
        picture->setObjectName(QStringLiteral("FogPicture%1").arg(mode));
        // A picture file that can't be read gives a null pixmap. The label then stays empty, but
        // it still takes its place in the stack, so the indexes keep matching the modes.
        picture->setPixmap(QPixmap(QDir(folder).filePath(FogPatternPicture(mode))));
        m_pictures->addWidget(picture);
    }
    right->addWidget(m_pictures);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("薄く"), &page));
    m_slider = new QSlider(Qt::Horizontal, &page);
    m_slider->setObjectName(QStringLiteral("FogSlider"));
    m_slider->setRange(0, 100);
    sliderRow->addWidget(m_slider);
    sliderRow->addWidget(new QLabel(QStringLiteral("濃く"), &page));
    right->addLayout(sliderRow);
    auto *densityRow = new QHBoxLayout;
    densityRow->addWidget(new QLabel(QStringLiteral("フォグの濃さ："), &page));
    auto *density = new QLineEdit(&page);
    density->setObjectName(QStringLiteral("FogDensityText"));
    densityRow->addWidget(density);
    densityRow->addStretch();
    right->addLayout(densityRow);
    right->addStretch();
    layout->addLayout(right);

    m_density = new EnvNumberBox(
        *RangeLimitedInput::real(*density, 0, 0, 1, QStringLiteral("####0.00"), m_form.services().messages),
        form.okCommand(), EnvNumberBox::Enter::PressesOk);
    // An accepted 0.35 puts the slider at 35. Rounding is needed because most hundredths have no
    // exact float value, and cutting off could land one step too low. setValue emits neither of
    // the two signals connected below, so the box is not rewritten in turn.
    m_density->setAccepted([this](float value) { m_slider->setValue(int(std::lround(value * 100))); });
    // A click or a drag on the slider, not a value set by the page.
    connect(m_slider, &QSlider::actionTriggered, this, [this] { FogSlider_Click(); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { FogSlider_Click(); });

    form.setGroupSteps(EnvGroup::Fog, [this] { Env_LoadFog(); }, [this] { Env_UpdateFog(); });
    connect(&form, &Env_MainForm::pageSelected, this, [this](int selected) {
        if (selected == EnvFogPageIndex)
            m_pictures->setCurrentIndex(selectedMode());
    });
}

QLineEdit &EnvFogPage::fogDensityText() const { return m_density->box(); }
int EnvFogPage::pictureInFront() const { return m_pictures->currentIndex(); }

// The fallback to the loaded mode gives callers a mode in 0 to 3 even when no option is checked.
int EnvFogPage::selectedMode() const
{
    for (int mode = 0; mode < 4; ++mode)
        if (m_options[std::size_t(mode)]->isChecked())
            return mode;
    return m_loadedMode;
}

void EnvFogPage::Env_LoadFog()
{
    // The mode indexes the option array and the picture stack, so it is clamped first: an engine
    // mode of 7 is treated as 3.
    const int mode = std::clamp(Qvi_GetFogMode(), 0, 3);
    m_loadedMode = mode;
    m_pictures->setCurrentIndex(mode);
    m_options[std::size_t(mode)]->setChecked(true);
    float density = 0;
    Qvi_GetFogDensity(density);
    m_density->show(density, densityText(density));
    m_slider->setValue(int(std::lround(density * 100)));
    // setChecked does not emit clicked, so the handler is called by hand. It has to follow the
    // check above, because it reads the buttons to decide whether the density controls are
    // enabled.
    FogOption_Click(mode);
    Qvi_SetFogExpParam(FogExpScale, FogExpFloor);
}

void EnvFogPage::FogOption_Click(int mode)
{
    // Patterns 2 and 3 are the ones that use the density. The test reads the buttons and not the
    // argument, which works for a click because Qt has already checked the button when it emits
    // clicked.
    const bool exponential = m_options[2]->isChecked() || m_options[3]->isChecked();
    m_density->box().setEnabled(exponential);
    m_slider->setEnabled(exponential);
    m_pictures->setCurrentIndex(mode);
}

void EnvFogPage::FogSlider_Click()
{
    // actionTriggered comes before the slider takes its new position.
    const int value = m_slider->sliderPosition();
    // The conversion to float comes before the division: position 35 gives 0.35, where integer
    // division would give 0.
    m_density->box().setText(densityText(float(value) / 100));
}

void EnvFogPage::Env_UpdateFog()
{
    Qvi_SetFogMode(selectedMode());
    // A density typed and never checked (Enter presses OK) is checked now.
    m_density->checkIfEdited();
    // The density goes to the engine for every pattern, also when its controls are disabled. It is
    // read after the check above, so that a number just typed is included.
    Qvi_SetFogDensity(m_density->value());
}

} // namespace sora
