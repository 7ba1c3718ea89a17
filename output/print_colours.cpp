/*
 * Replaces four engine colours in the constructor and puts them back in the destructor, so the
 * panes must be drawn while the object is in scope.
 */
#include "output/print_colours.h"
#include "core/start/program_numbers.h"

#include "qvi.h"

namespace sora {

namespace {
}

PrintColoursHold::PrintColoursHold()
{
    // All four are read before the first is changed.
    Qvi_GetBackColor(OrthographicPanes, m_background);
    Qvi_GetAxisColor(m_axis);
    Qvi_GetGridColor(m_grid);
    Qvi_GetOrthoForeColor(m_fore);
    Qvi_SetBackColor(OrthographicPanes, Background);
    Qvi_SetAxisColor(Axis);
    Qvi_SetGridColor(Grid);
    Qvi_SetOrthoForeColor(Fore);
}

PrintColoursHold::~PrintColoursHold()
{
    Qvi_SetBackColor(OrthographicPanes, m_background);
    Qvi_SetAxisColor(m_axis);
    Qvi_SetGridColor(m_grid);
    Qvi_SetOrthoForeColor(m_fore);
}

} // namespace sora
