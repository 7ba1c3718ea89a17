/*
 * Fills a QStatusBar with panels, each a frame holding an icon and a text, and keeps them up to
 * date. The constructor makes the widgets and files their pointers in m_panels under the panel
 * key; later changes go through setText, setIcon and setAttribute, which look the panel up there.
 * UpdateStatusPanels chooses icons by program state and hands the tool, selection and shape cases
 * to three helpers, while the two length panels ask the engine for their values. Icon pictures are
 * loaded on first use and kept in m_pictures.
 */
#include "status_bar.h"

#include "core/services/asset_locator.h"
#include "frame/status/status_length_text.h"
#include "qvi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

#include <utility>

namespace sora {

namespace {

// Each string is both the panel's key in m_panels and the object name of its frame, so changing
// one also changes what a widget search by name finds.
const QString Message = QStringLiteral("Message");
const QString CurrentParts = QStringLiteral("CurrentParts");
const QString Status1 = QStringLiteral("Status1");
const QString Status2 = QStringLiteral("Status2");
const QString Status3 = QStringLiteral("Status3");
const QString GridInterval = QStringLiteral("GridInterval");
const QString BaseSize = QStringLiteral("BaseSize");

constexpr int IconSize = 16;

/// The icon of a selected shape's type; empty for a type without one.
QString ShapeIcon(int shapeType)
{
    // Types 0 to 10 run without a gap, and the floor is 99. For other values the empty key makes
    // updateShape leave the icon as it is.
    switch (shapeType) {
    case 0: return QStringLiteral("polygon");
    case 1: return QStringLiteral("sphere");
    case 2: return QStringLiteral("cube");
    case 3: return QStringLiteral("cylindr");
    case 4: return QStringLiteral("pole");
    case 5: return QStringLiteral("ring");
    case 6: return QStringLiteral("revolve");
    case 7: return QStringLiteral("pull");
    case 8: return QStringLiteral("sweep");
    case 9: return QStringLiteral("wall");
    case 10: return QStringLiteral("roof");
    case 99: return QStringLiteral("floor");
    default: return QString();
    }
}

/// The icon of the perspective tool; empty for a tool without one.
QString PerspectiveToolIcon(int perspectiveViewMode)
{
    // Values such as 3, 6 and 7 have no icon; for them updateViewTools leaves "Status3" unchanged.
    switch (perspectiveViewMode) {
    case 1: return QStringLiteral("horzv");
    case 2: return QStringLiteral("vertv");
    case 4: return QStringLiteral("move");
    case 5: return QStringLiteral("look");
    case 8: return QStringLiteral("rotate");
    default: return QString();
    }
}

QString PartsName(int part)
{
    QString name;
    Qvi_GetPartsName(part, name);
    return name;
}

/// Makes `label` as tall as a line of Latin letters and Japanese together,
/// whose glyphs come from a taller fallback font: the bar then keeps one
/// height whatever its panels say. A bar that changed its height would lay
/// the window out again, and the panes above it would draw their scenes
/// again at their new size.
void keepLineHeight(QLabel &label)
{
    // The sample mixes brackets, an accented capital, a descender and Japanese, so the size hint
    // covers the tallest mix. The minimum height stays after clear(), which removes only the text.
    label.setText(QStringLiteral("(0)Ágルート読み込み"));
    label.setMinimumHeight(label.sizeHint().height());
    label.clear();
}

} // namespace

StatusBarPanels::StatusBarPanels(QStatusBar &bar, AssetLocator assets)
    : m_bar(bar)
    , m_assets(std::move(assets))
{
    // addWidget places each panel after the one before, so the order of panelKeys() is the order
    // on the bar.
    for (const QString &key : panelKeys()) {
        // A panel is a frame with a picture (shown once an icon is set) and a text.
        Panel panel;
        panel.frame = new QFrame(&m_bar);
        panel.frame->setObjectName(key);
        panel.picture = new QLabel(panel.frame);
        panel.picture->setFixedSize(IconSize, IconSize);
        panel.picture->hide();
        panel.label = new QLabel(panel.frame);
        keepLineHeight(*panel.label);
        auto *layout = new QHBoxLayout(panel.frame);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(2);
        layout->addWidget(panel.picture);
        layout->addWidget(panel.label, 1);
        // The hash keeps a copy, so the pointers must be set before this line. The copy refers to
        // the same widgets, and the layout needs no field because its frame owns it.
        m_panels.insert(key, panel);
        // The message takes the free width; the others keep to their contents.
        m_bar.addWidget(panel.frame, key == Message ? 1 : 0);
    }
    // Room for a text such as "00000.0inch" keeps these panels from changing width with every new
    // value. It is only a minimum: a longer text can still widen them.
    for (const QString &key : {GridInterval, BaseSize}) {
        QLabel *label = m_panels[key].label;
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000.0inch")));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

QStringList StatusBarPanels::panelKeys()
{
    return {Message, CurrentParts, Status1, Status2, Status3, GridInterval, BaseSize};
}

void StatusBarPanels::ShowStatusMessage(const QString &text)
{
    setText(Message, text);
    // update() would only queue the paint until the event loop runs again.
    m_bar.repaint();
}

void StatusBarPanels::ShowCommandHelp(const QString &key, const CommandHelpState &state)
{
    ShowStatusMessage(CommandHelpText(key, state));
}

void StatusBarPanels::Mai_PrintGridInterval()
{
    // The engine writes through the arguments. The unit is read anew at each call but the panel
    // holds plain text, so a change of unit shows only after this is called again; the same holds
    // for Mai_PrintBaseSize.
    float interval = 0;
    Qvi_GetGridInterval(interval);
    int unit = -1;
    Qvi_GetUnit(unit);
    setText(GridInterval, StatusLengthText(interval, unit));
}

void StatusBarPanels::Mai_PrintBaseSize()
{
    float size = 0;
    Qvi_GetBaseSize(size);
    int unit = -1;
    Qvi_GetUnit(unit);
    setText(BaseSize, StatusLengthText(size, unit));
}

void StatusBarPanels::UpdateStatusPanels(int state, const StatusPanelInputs &inputs)
{
    // These resets run for every state: "Status2" loses the name and raised frame of an earlier
    // selection before a helper may set them again. Icons are not reset, so a state that ends in
    // the default case keeps the old ones. The part name is added after arg(), so a "%1" inside a
    // name stays as it is.
    setAttribute(CurrentParts, 2);
    setText(CurrentParts, QStringLiteral("(%1)").arg(inputs.currentLevel) + PartsName(inputs.currentLevel));
    setAttribute(Status2, 0);
    setText(Status2, QString());

    const QString editIcon = inputs.openWindowMode ? QStringLiteral("wallhol") : QStringLiteral("select");
    // The blank is an icon with a picture file of its own, so the picture label stays visible and
    // panelIcon answers "null" instead of an empty string.
    const QString blank = QStringLiteral("null");
    switch (state) {
    case 0:
    case 15:
        setIcon(Status1, state == 15 ? QStringLiteral("walk") : QStringLiteral("camera1"));
        updateViewTools(state, inputs);
        break;
    case 1:
        setIcon(Status1, editIcon);
        setIcon(Status2, blank);
        setIcon(Status3, blank);
        break;
    case 2:
    case 3:
    case 21:
        setIcon(Status1, editIcon);
        updateSelection(inputs);
        setIcon(Status3, blank);
        break;
    case 4:
    case 5:
        setIcon(Status1, editIcon);
        updateShape(inputs);
        setIcon(Status3, blank);
        break;
    // Unlike the editing states above, this one shows "select" even while openWindowMode is set.
    case 12:
        setIcon(Status1, QStringLiteral("select"));
        setIcon(Status2, blank);
        setIcon(Status3, blank);
        break;
    default:
        break;
    }
}

// Zooming outranks the other tools and shows in both panels. Without it, state 0 with
// orthoViewMode 1 and perspectiveViewMode 8 gives "scroll" and "rotate"; state 15 with the same
// inputs gives "scroll" and "walk".
void StatusBarPanels::updateViewTools(int state, const StatusPanelInputs &inputs)
{
    if (inputs.zoomMode == 1 || inputs.zoomMode == 2) {
        const QString zoom = inputs.zoomMode == 1 ? QStringLiteral("zoomin") : QStringLiteral("zoomout");
        setIcon(Status2, zoom);
        setIcon(Status3, zoom);
        return;
    }
    // A zoom mode above 2 leaves both icons as they are; 0 goes on to the view tools.
    if (inputs.zoomMode > 2)
        return;
    if (inputs.orthoViewMode == 1)
        setIcon(Status2, QStringLiteral("scroll"));
    else if (inputs.orthoViewMode == 2)
        setIcon(Status2, QStringLiteral("drag"));
    const QString tool = state == 15 ? QStringLiteral("walk") : PerspectiveToolIcon(inputs.perspectiveViewMode);
    if (!tool.isEmpty())
        setIcon(Status3, tool);
}

// A group outranks a single part. Only -1 means none, so part 0 counts as selected and reads "(0)"
// followed by its name. The last branch sets no text or attribute and relies on the reset at the
// start of UpdateStatusPanels.
void StatusBarPanels::updateSelection(const StatusPanelInputs &inputs)
{
    if (inputs.multiSelectGroup != -1) {
        setIcon(Status2, QStringLiteral("parts_m"));
        setAttribute(Status2, 2);
        setText(Status2, QStringLiteral("複数選択"));
    } else if (inputs.selectedParts != -1) {
        setIcon(Status2, QStringLiteral("parts_m"));
        setAttribute(Status2, 2);
        setText(Status2, QStringLiteral("(%1)").arg(inputs.selectedParts) + PartsName(inputs.selectedParts));
    } else {
        setIcon(Status2, QStringLiteral("null"));
    }
}

void StatusBarPanels::updateShape(const StatusPanelInputs &inputs)
{
    if (inputs.selectedModel == -1 || inputs.selectedShape == -1) {
        setIcon(Status2, QStringLiteral("null"));
        return;
    }
    // A type without an icon keeps the previous picture, but the name and the raised frame below
    // are set all the same.
    const QString icon = ShapeIcon(inputs.selectedShapeType);
    if (!icon.isEmpty())
        setIcon(Status2, icon);
    setAttribute(Status2, 2);
    QString name;
    Qvi_GetShapeName(inputs.selectedModel, inputs.selectedShape, name);
    setText(Status2, name);
}

QString StatusBarPanels::panelText(const QString &key) const
{
    // value() would give an unknown key a Panel with a null label, which must not be dereferenced;
    // panelIcon and panelAttribute read plain fields and can use it.
    const auto it = m_panels.constFind(key);
    return it == m_panels.constEnd() ? QString() : it->label->text();
}

QString StatusBarPanels::panelIcon(const QString &key) const { return m_panels.value(key).icon; }

int StatusBarPanels::panelAttribute(const QString &key) const { return m_panels.value(key).attribute; }

void StatusBarPanels::setText(const QString &key, const QString &text)
{
    // `key` must be one of panelKeys(), since operator[] inserts a Panel without widgets for any
    // other. The label is hidden only when it is empty and an icon is set; a panel with neither
    // keeps its empty label, whose minimum height holds the bar's height.
    Panel &panel = m_panels[key];
    panel.label->setText(text);
    panel.label->setVisible(!text.isEmpty() || panel.icon.isEmpty());
}

void StatusBarPanels::setIcon(const QString &key, const QString &iconKey)
{
    Panel &panel = m_panels[key];
    panel.icon = iconKey;
    panel.picture->setPixmap(iconPicture(iconKey));
    panel.picture->show();
    // The icon now fills the panel, so an empty label gives up its space; setText shows it again
    // once there is a text.
    panel.label->setVisible(!panel.label->text().isEmpty());
}

void StatusBarPanels::setAttribute(const QString &key, int attribute)
{
    Panel &panel = m_panels[key];
    panel.attribute = attribute;
    panel.frame->setFrameShape(attribute == 2 ? QFrame::Panel : QFrame::NoFrame);
    panel.frame->setFrameShadow(attribute == 2 ? QFrame::Raised : QFrame::Plain);
}

QPixmap StatusBarPanels::iconPicture(const QString &iconKey)
{
    // Each key is loaded once per object and the result is kept whatever it was, so a picture file
    // changed later is not read again.
    auto it = m_pictures.find(iconKey);
    if (it == m_pictures.end()) {
        const QImage image = m_assets.image(QStringLiteral("bitmap/status/") + iconKey + QStringLiteral(".png"),
                                            QSize(IconSize, IconSize));
        it = m_pictures.insert(iconKey, QPixmap::fromImage(image));
    }
    return *it;
}

} // namespace sora
