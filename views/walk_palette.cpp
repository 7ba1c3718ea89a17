#include "views/walk_palette.h"

#include "core/start/program_context.h"
#include "views/click_focus_guard.h"
#include "views/walk_state.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace sora {

namespace {

QString indexed(const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Which control array a widget belongs to, and its index there.
enum class Part { None, Method, Image2, Knob, Button, Text, Joy, Chooser };
const char *const kPart = "walkPart";
const char *const kIndex = "walkIndex";

void tag(QWidget *w, Part part, int index = 0)
{
    w->setProperty(kPart, int(part));
    w->setProperty(kIndex, index);
}

// The design texts of the value boxes, until a walk method writes its own.
const char *const kDesignText[4] = {"150", "0", "60", "50"};

constexpr int PanelHeight = 110;
constexpr int BaseWidth = 400;
constexpr int PlayBaseWidth = WalkPalette::PaletteWidth - WalkPalette::SubPaletteWidth;
constexpr int SliderCoverLeft = 219;
constexpr int SliderCoverWidth = 60;

} // namespace

WalkPalette::WalkPalette(QWidget &panel, WalkState &walk, MotionState &motion, ProgramContext &context,
                         const AssetLocator &assets, WalkPaletteHooks hooks, WalkSliderHooks sliderHooks)
    : m_walk(walk)
    , m_assets(assets)
    , m_hooks(std::move(hooks))
    , m_sliders(*this, walk, motion, context, std::move(sliderHooks))
{
    build(panel);
    // Made at run time with the chooser; the quit takes both away by name.
    m_sliderTimer = new QTimer(&panel);
    m_sliderTimer->setObjectName(QStringLiteral("SliderTimer"));
    m_sliderTimer->setInterval(RepeatInterval);
    connect(m_sliderTimer, &QTimer::timeout, this, &WalkPalette::SliderTimer_Timer);
}

WalkPalette::~WalkPalette() = default;

QLabel *WalkPalette::label(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->installEventFilter(this);
    return l;
}

void WalkPalette::build(QWidget &panel)
{
    // Left: the base with the methods and the sliders; what lies on it comes later, so above it.
    m_subPalette[0] = label(&panel, indexed("WalkSubPalette", 0));
    m_subPalette[0]->setGeometry(0, 0, BaseWidth, PanelHeight);
    m_sliderCover = label(&panel, QStringLiteral("WalkSubSlyderPalette"));
    m_sliderCover->setGeometry(SliderCoverLeft, 0, SliderCoverWidth, PanelHeight);
    for (int i = 0; i < int(m_methodCombo.size()); ++i) {
        m_methodCombo[i] = label(&panel, indexed("MethodCombo", i));
        m_methodCombo[i]->setMouseTracking(true);
        tag(m_methodCombo[i], Part::Method, i);
    }
    m_pollingChk = new QCheckBox(&panel);
    m_pollingChk->setObjectName(QStringLiteral("PollingChk"));
    connect(m_pollingChk, &QCheckBox::clicked, this, [this](bool on) {
        if (m_hooks.PollingChk_Click)
            m_hooks.PollingChk_Click(on ? 1 : 0);
    });
    m_image2 = label(&panel, QStringLiteral("Image2"));
    tag(m_image2, Part::Image2);
    for (int k = 0; k < 4; ++k) {
        m_text[k] = new QLineEdit(QString::fromLatin1(kDesignText[k]), &panel);
        m_text[k]->setObjectName(indexed("WalkSliderText", k));
        m_text[k]->setAlignment(Qt::AlignRight);
        m_text[k]->setFrame(false);
        m_text[k]->setTextMargins(0, 0, 0, 0);
        // Taken by a click only: the arrow keys walk until the user types here.
        m_text[k]->setFocusPolicy(Qt::ClickFocus);
        m_text[k]->installEventFilter(this);
        tag(m_text[k], Part::Text, k);
    }
    for (int i = 0; i < int(m_button.size()); ++i) {
        m_button[i] = label(&panel, indexed("WalkPaletteBtn", i));
        tag(m_button[i], Part::Button, i);
    }
    for (int k = 0; k < 4; ++k) {
        m_knob[k] = label(&panel, indexed("WalkSlider", k));
        tag(m_knob[k], Part::Knob, k);
    }
    m_sliderCover->lower();

    // Right: the joystick's sub-palette and the play-back base in their own container.
    m_palette = new QWidget(&panel);
    m_palette->setObjectName(QStringLiteral("WalkPalette"));
    m_palette->resize(PaletteWidth, PanelHeight);
    m_subPalette[1] = label(m_palette, indexed("WalkSubPalette", 1));
    m_subPalette[1]->setGeometry(0, 0, SubPaletteWidth, PanelHeight);
    m_subPalette[2] = label(m_palette, indexed("WalkSubPalette", 2));
    m_subPalette[2]->setGeometry(SubPaletteWidth, 0, PlayBaseWidth, PanelHeight);
    for (int i = 0; i < int(m_joyBtn.size()); ++i) {
        m_joyBtn[i] = label(m_palette, indexed("WalkJoyBtn", i));
        tag(m_joyBtn[i], Part::Joy, i);
    }
    m_subPalSelect = label(m_palette, QStringLiteral("WalkSubPalSelect"));
    tag(m_subPalSelect, Part::Chooser);
    // A click on the box (or any control but a value box) leaves the focus
    // where the walk keys go.
    new ClickFocusGuard(panel);
}

void WalkPalette::showPicture(QLabel *target, const QString &relPath)
{
    if (!target)
        return;
    if (relPath.isEmpty()) {
        target->clear();
        return;
    }
    const QString path = m_assets.find(relPath);
    const QImage picture = path.isEmpty() ? QImage() : QImage(path);
    if (!picture.isNull())
        target->setPixmap(QPixmap::fromImage(picture));
}

void WalkPalette::Mai_InitWalkPalette()
{
    showPicture(m_subPalette[0], QStringLiteral("bitmap/WALKBASE1.bmp"));
    showPicture(m_subPalette[1], QStringLiteral("bitmap/WALKBASE2_1.bmp"));
    showPicture(m_subPalette[2], QStringLiteral("bitmap/WALKBASE3.bmp"));
    showPicture(m_joyBtn[0], QStringLiteral("bitmap/walkjoy0.bmp"));
    showPicture(m_joyBtn[1], QStringLiteral("bitmap/walkleft1.bmp"));
    showPicture(m_joyBtn[2], QStringLiteral("bitmap/walkright1.bmp"));
    for (QLabel *knob : m_knob)
        showPicture(knob, QStringLiteral("bitmap/WALKKNOB.bmp"));
    m_walk.WalkSubPaletteMode = 1;
}

// ---- the slider buttons and the repeat

QString WalkPalette::pictureOfButton(int index)
{
    if (index < 0 || index > 7)
        return {};
    return index % 2 == 0 ? QStringLiteral("bitmap/palwrkc06.bmp") : QStringLiteral("bitmap/palwrkc07.bmp");
}

void WalkPalette::WalkPaletteBtn_MouseDown(int index)
{
    if (m_sliderTimer)
        m_sliderTimer->setInterval(RepeatInterval);
    if (index >= 0 && index < int(m_button.size()))
        showPicture(m_button[index], pictureOfButton(index));
    m_repeatAction = index;
    if (m_sliderTimer)
        m_sliderTimer->start();
}

void WalkPalette::WalkPaletteBtn_MouseUp(int index)
{
    if (m_sliderTimer) {
        m_sliderTimer->stop();
        m_sliderTimer->setInterval(RepeatInterval);
    }
    if (index >= 0 && index < int(m_button.size()))
        m_button[index]->clear();
}

void WalkPalette::setSliderRepeat(bool on, int action)
{
    if (!m_sliderTimer)
        return;
    if (!on) {
        m_sliderTimer->stop();
        m_sliderTimer->setInterval(RepeatInterval);
        return;
    }
    // A held key repeats its key-down: the running repeat keeps its pace.
    if (m_sliderTimer->isActive() && m_repeatAction == action)
        return;
    m_repeatAction = action;
    m_sliderTimer->setInterval(RepeatInterval);
    m_sliderTimer->start();
}

void WalkPalette::SliderTimer_Timer() { m_sliders.SliderTimer_Timer(m_repeatAction); }

void WalkPalette::setRepeatInterval(int ms)
{
    if (m_sliderTimer)
        m_sliderTimer->setInterval(ms);
}

// ---- the sub-palette chooser

void WalkPalette::WalkSubPalSelect_MouseDown()
{
    showPicture(m_subPalSelect, m_walk.WalkSubPaletteMode == 1 ? QStringLiteral("bitmap/palwrkc15.bmp")
                                                                : QStringLiteral("bitmap/palwrkc16.bmp"));
}

void WalkPalette::WalkSubPalSelect_MouseUp()
{
    if (m_subPalSelect)
        m_subPalSelect->clear();
}

void WalkPalette::WalkSubPalSelect_Click()
{
    if (m_walk.WalkSubPaletteMode == 1) {
        showPicture(m_subPalette[1], QStringLiteral("bitmap/WALKBASE2_2.bmp"));
        m_subPalette[1]->raise();
        if (m_subPalSelect)
            m_subPalSelect->raise();
        m_walk.WalkSubPaletteMode = 2;
    } else {
        showPicture(m_subPalette[1], QStringLiteral("bitmap/WALKBASE2_1.bmp"));
        m_subPalette[1]->lower();
        m_walk.WalkSubPaletteMode = 1;
    }
    if (m_subPalSelect)
        m_subPalSelect->clear();
}

// ---- WalkPaletteView and the sliders' face

void WalkPalette::setSliderText(int k, const QString &text)
{
    if (k >= 0 && k < 4)
        m_text[k]->setText(text);
}

QString WalkPalette::sliderText(int k) const { return k >= 0 && k < 4 ? m_text[k]->text() : QString(); }

void WalkPalette::setKnobTop(int k, float top)
{
    if (k >= 0 && k < 4)
        m_knob[k]->move(m_knob[k]->x(), qRound(top));
}

float WalkPalette::knobTop(int k) const { return k >= 0 && k < 4 ? float(m_knob[k]->y()) : 0.0f; }

void WalkPalette::setMethodPicture(int method, const QString &relPath)
{
    if (method >= 0 && method < int(m_methodCombo.size()))
        showPicture(m_methodCombo[method], relPath);
}

void WalkPalette::setThresholdCovered(bool covered)
{
    if (covered) {
        showPicture(m_sliderCover, QStringLiteral("bitmap/WALKBASE2_3.bmp"));
        m_sliderCover->raise();
        m_text[3]->setEnabled(false);
        m_text[3]->raise();
    } else {
        m_sliderCover->clear();
        m_sliderCover->lower();
        m_text[3]->setEnabled(true);
    }
}

void WalkPalette::setPollingChecked(bool on)
{
    // A click sends the box's change; setting it here sends none.
    m_pollingChk->setChecked(on);
}

void WalkPalette::setJoyButtonPicture(int index, const QString &relPath)
{
    if (index >= 0 && index < int(m_joyBtn.size()))
        showPicture(m_joyBtn[index], relPath);
}

QSize WalkPalette::joyStickSize() const { return m_joyBtn[0]->size(); }

// ---- events

bool WalkPalette::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->property(kPart).isValid())
        return QObject::eventFilter(watched, event);
    if (Part(w->property(kPart).toInt()) == Part::Text)
        return textEvent(w, event);
    return mouseEvent(w, event);
}

bool WalkPalette::mouseEvent(QWidget *w, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF at = mouse->position();
    const int i = w->property(kIndex).toInt();
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    switch (Part(w->property(kPart).toInt())) {
    case Part::Method:
        if (press && m_hooks.MethodCombo_MouseDown)
            m_hooks.MethodCombo_MouseDown(i);
        else if (release && m_hooks.MethodCombo_MouseUp)
            m_hooks.MethodCombo_MouseUp(i);
        else if (!press && !release && m_hooks.MethodCombo_MouseMove)
            m_hooks.MethodCombo_MouseMove(i);
        return true;
    case Part::Image2:
        if (release && w->rect().contains(at.toPoint()) && m_hooks.Image2_Click)
            m_hooks.Image2_Click();
        return true;
    case Part::Knob:
        if (press)
            m_sliders.WalkSlider_MouseDown(i, float(at.y()));
        else if (release)
            m_sliders.WalkSlider_MouseUp(i);
        else
            m_sliders.WalkSlider_MouseMove(i, float(at.y()));
        return true;
    case Part::Button:
        if (press)
            WalkPaletteBtn_MouseDown(i);
        else if (release)
            WalkPaletteBtn_MouseUp(i);
        return true;
    case Part::Joy:
        if (press && m_hooks.WalkJoyBtn_MouseDown)
            m_hooks.WalkJoyBtn_MouseDown(i, float(at.x()), float(at.y()));
        else if (release && m_hooks.WalkJoyBtn_MouseUp)
            m_hooks.WalkJoyBtn_MouseUp(i);
        else if (!press && !release && m_hooks.WalkJoyBtn_MouseMove)
            m_hooks.WalkJoyBtn_MouseMove(i, float(at.x()), float(at.y()));
        return true;
    case Part::Chooser:
        if (press) {
            WalkSubPalSelect_MouseDown();
        } else if (release) {
            const bool inside = w->rect().contains(at.toPoint());
            WalkSubPalSelect_MouseUp();
            if (inside)
                WalkSubPalSelect_Click();
        }
        return true;
    default:
        return false;
    }
}

bool WalkPalette::textEvent(QWidget *w, QEvent *event)
{
    const int k = w->property(kIndex).toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
        m_sliders.WalkSliderText_GotFocus(k);
        break;
    case QEvent::FocusOut:
        m_sliders.WalkSliderText_LostFocus(k);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_sliders.WalkSliderText_KeyDown(k, 13);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace sora
