#include "parts/tree_window_form.h"

#include "core/basics/keep_on_top.h"
#include "core/start/working_state.h"
#include "parts/tree_image_list.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_listing.h"
#include "parts/tree_view.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace sora {

namespace {

/// The design size of the client area (4200 x 5565 twips).
constexpr QSize kDesignSize(280, 371);

} // namespace

Lev_WindowForm::Lev_WindowForm(WorkingState &state, const TreeItemFacts &facts, const PartsTreeHooks &hooks,
                               const AssetLocator *assets, QWidget *parent)
    : QWidget(parent, Qt::Tool),
      m_state(state),
      m_images(assets ? std::make_unique<TreeImageList>(*assets) : nullptr),
      m_tv(new PartsTreeView(this)),
      m_context{*m_tv, m_tree, state, facts, hooks},
      m_maintenance(std::make_unique<PartsTreeMaintenance>(m_context))
{
    setObjectName(QStringLiteral("Lev_WindowForm"));
    setWindowTitle(QStringLiteral("パーツ階層図"));
    m_tv->setObjectName(QStringLiteral("TV"));
    m_tv->setImageList(m_images.get());

    auto *label1 = new QLabel(QStringLiteral("パーツ名"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("Label2"));
    // List1: the shape list of the selected part or group; never shown.
    m_shapeList = new QListWidget(this);
    m_shapeList->setObjectName(QStringLiteral("List1"));
    m_shapeList->hide();
    m_maintenance->setShapeList(m_shapeList);

    auto *names = new QHBoxLayout;
    names->addWidget(label1);
    names->addWidget(m_nameLabel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(names);
    layout->addWidget(m_tv, 1);
    resize(kDesignSize);
}

Lev_WindowForm::~Lev_WindowForm() = default;

QString Lev_WindowForm::listingPath() const
{
    return m_state.g_TempFolder.isEmpty() ? QString() : LevelListing::path(m_state.g_TempFolder);
}

void Lev_WindowForm::Form_Load()
{
    m_tree.g_LevItemVisible = TreeItemSettings::read();
    Qvb_FormInit();
    m_state.g_ModelAdded = 0;
    SetWindowPos(HwndTopmost);
}

void Lev_WindowForm::Qvb_FormInit()
{
    m_maintenance->readListingOf(0);
    m_tree.g_GroupNodeCounter = 0;
    m_maintenance->builder().Lev_BuildTree(true, 1);
    m_tv->selectNode(m_tv->firstNode());
    m_context.Lev_UpdateMenuState(0);
    // The nodes built anew carry their plain icons.
    m_tree.g_LevelIconNode.clear();
    m_tree.g_SelectedIconNode.clear();
    m_maintenance->Lev_RefreshPartsIcons(m_state.g_CurrentLevel, m_state.g_SelectedParts);
}

void Lev_WindowForm::Qvb_AddDir(int part)
{
    m_maintenance->readListingOf(part);
    m_maintenance->builder().Lev_BuildTree(false, 1);
}

void Lev_WindowForm::Qvb_AddDir2(int part)
{
    m_maintenance->readListingOf(part);
    m_maintenance->builder().Lev_MergeLevelFile();
}

void Lev_WindowForm::SetWindowPos(int insertAfter)
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    KeepOnTop(this, insertAfter);
}

void Lev_WindowForm::PartsEnd_Click() { close(); }

void Lev_WindowForm::closeEvent(QCloseEvent *event)
{
    // The listing is the window's own; a missing file is no error. The
    // window is not lowered first: it is going.
    if (const QString path = listingPath(); !path.isEmpty())
        QFile::remove(path);
    event->accept();
    emit closed();
}

} // namespace sora
