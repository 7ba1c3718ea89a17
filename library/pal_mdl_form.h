#pragma once
// Pal_MdlForm: the parts palette's DXF import choices for the whole run:
// which entity kinds a DXF file placed from the palette is read with, and
// the unit of its coordinates. Read from "Palette" at start-up and written
// back at quit; no command edits them.

#include "core/documents/file_dialogs.h"

namespace sora {

struct Pal_MdlForm {
    int Pal_Dxf_face = 1; ///< 3D faces read (1) or skipped (0)
    int Pal_Dxf_poly = 1; ///< polyface meshes
    int Pal_Dxf_mesh = 1; ///< polygon meshes
    int Pal_Dxf_unit = 1; ///< 0 mm, 1 cm, 2 m, 3 inch

    /// The choices as the DXF reader takes them.
    DxfImportOptions options() const { return {Pal_Dxf_face, Pal_Dxf_poly, Pal_Dxf_mesh, Pal_Dxf_unit}; }
};

} // namespace sora
