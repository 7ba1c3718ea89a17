#pragma once
// The engine's flat interface. The program reaches the engine only through
// these functions. Conventions:
//  - indexes are 32-bit; -1 means "none" and ends a Top/Next enumeration;
//    part 0 is the whole scene;
//  - lengths cross this interface in the display unit chosen by Qvi_SetUnit,
//    angles in degrees;
//  - a bad index or argument logs the function's name and returns the
//    failure value its callers expect; nothing here crashes on bad input.

#include "geometry/profile_params.h"
#include "geometry/vec.h"
#include "scene/records.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <QString>

#include <array>
#include <functional>
#include <vector>

using Vector3 = qv::Vec3;

namespace qv {
class ColourSampleTarget;
class DrawTarget;
}

// ---------------------------------------------------------------- settings store
// Two roots: 0 machine-wide (read-only, the install's share folder), 1 the
// user's (XDG config folder). Root 1 is in force unless 0 is selected.

/// Sets the product code; the product root is derived from it. Returns 0.
int Qvi_RegSetProductCode(int productCode);
/// Selects the root (0 or 1) for the following open, check-key and delete-key calls.
int Qvi_RegSetDefaultRoot(int root);
/// Opens a key below the product root, creating it when missing. Returns a handle > 0, or 0 on failure.
int Qvi_RegOpenKey(const QString &keyName);
int Qvi_RegCloseKey(int handle);
/// 0 when the key exists under the current root, 1 when missing.
int Qvi_RegCheckKey(const QString &keyName);
/// 0 when the value exists, 1 when missing (or the handle is bad).
int Qvi_RegCheckValue(int handle, const QString &valueName);
/// Reads an integer value into `value`; 0 on success, non-zero leaves `value` unchanged.
int Qvi_RegGetValueLong(int handle, const QString &valueName, int &value);
/// Reads a string value into `value`; 0 on success, non-zero leaves `value` unchanged.
int Qvi_RegGetValueString(int handle, const QString &valueName, QString &value);
int Qvi_RegSetValueLong(int handle, const QString &valueName, int value);
/// 0 on success.
int Qvi_RegSetValueString(int handle, const QString &valueName, const QString &value);
/// 0 when the value was deleted, non-zero when there was none.
int Qvi_RegDeleteValue(int handle, const QString &valueName);
/// Deletes the key and its values under the current root; 0 on success.
int Qvi_RegDeleteKey(const QString &keyName);
/// 0 and the value's name and data (as a string) at `index`; 1 when there is none.
int Qvi_RegEnumValueString(int handle, int index, QString &name, QString &data);
/// 0 and the name of the sub-key at `index`; non-zero when there is none.
int Qvi_RegEnumKeyString(int handle, int index, QString &name);
/// 0 and the folder that holds the settings file of `root` (0 or 1), without
/// a trailing "/"; 1 for another root or when that folder is not known.
int Qvi_RegGetRootFolder(int root, QString &folder);

// ---------------------------------------------------------------- installed wizards and plug-ins
// The engine's lists of the programs registered in the settings keys "WIZARD"
// and "PLUGIN" (store/program_registration.h: which root, which entries
// count). Every call answers from the registration as the settings hold it
// now; *FirstNum starts a walk. Names are matched without regard to case.

/// `id` the first wizard's id, -1 when none.
/// 0 when the list holds a wizard, 1 when it is empty.
int Qvi_GetWizardFirstNum(int &id);
/// The display name of the wizard with `id`; 1 and an empty name when the
/// list does not know it.
int Qvi_GetWizardName(int id, QString &name);
/// The program of the wizard called `name`; `name` comes back as the list
/// spells it. 1 and an empty path (the name untouched) when there is none.
int Qvi_GetWizardExePathforName(QString &name, QString &exePath);
/// The icon file of the wizard called `name`; 1 and an empty path when there is none.
int Qvi_GetWizardIconforName(const QString &name, QString &iconPath);
/// `id` the first plug-in's id, -1 when none.
/// 0 when the list holds a plug-in, 1 when it is empty.
int Qvi_GetPlugInFirstNum(int &id);
/// The id of the plug-in after the one the last *FirstNum/*NextNum call
/// answered; -1 and 1 at the end.
int Qvi_GetPlugInNextNum(int &id);
int Qvi_GetPlugInName(int id, QString &name);
/// The program of the plug-in with `id`; 1 and an empty path when there is none.
int Qvi_GetPlugInExePath(int id, QString &exePath);
int Qvi_GetPlugInExePathforName(QString &name, QString &exePath);
/// The id of the plug-in called `name`, -1 when there is none.
int Qvi_GetPlugInNumforName(const QString &name);

// ---------------------------------------------------------------- engine life
/// Opens the engine, or empties the scene again when it is open (a new
/// document); pane bindings, unit and settings stay. Returns 0.
int Qvi_Initialize();
/// Closes the scene. Returns 0.
int Qvi_Terminate();
/// 1: the engine draws through OpenGL.
int Qvi_GetGraphicLibrary();
/// Non-zero: one pixel format is shared by every pane. Stored; returns 0.
int Qvi_SetReusePixelFormatFlag(int flag);
int Qvi_GetReusePixelFormatFlag();

// ---------------------------------------------------------------- units
/// 0 mm, 1 cm, 2 m, 3 inch, 4 shaku; any other code means mm. Returns 0.
int Qvi_SetUnit(int unitCode);
int Qvi_GetUnit(int &unitCode);

// ---------------------------------------------------------------- parts
int Qvi_GetChildPartsNum(int part);
/// The i-th child (from 0), -1 when there is none.
int Qvi_GetChildPartsIndex(int part, int i);
/// Parent of a part, -1 for part 0 or a bad index.
int Qvi_GetParentPartsIndex(int part);
/// Walk of the top-level parts (the children of part 0), -1 at the end.
int Qvi_GetTopPartsIndex();
int Qvi_GetNextPartsIndex();
/// Number of parts, part 0 included.
int Qvi_GetPartsNum();
/// New empty child of `parent`; its index, -1 on failure.
int Qvi_CreateChildParts(int parent);
/// Deletes a part with everything below it (never part 0); 0 on success.
int Qvi_DeleteParts(int part);
/// Moves `part` with everything below it under `newParent`, last among its
/// children. The part keeps its place in the world: its offset is taken
/// over into the new parent's space (location exactly; rotation and size as
/// far as an offset can hold them, which is exact unless a parent between
/// them is sized unevenly and turned). Its children, group and switches go
/// with it unchanged. 0 on success; -1, and nothing changes, for part 0, a
/// bad index, or a new parent that is the part itself or lies below it.
int Qvi_MoveParts(int part, int newParent);
/// An offset given in the world (location in the display unit, rotation in
/// degrees, size as the object keeps it) becomes the same placement in the own
/// space of `part` (the space its children's and its shapes' offsets are in),
/// as the panes show it now: a shape or part placed there with the answer
/// appears where the world offset says, however the part and the parts above
/// it are moved, turned and sized (exact unless an unevenly sized part is also
/// turned). Part 0 leaves the offset as it is. 0; -1, with nothing changed,
/// for a bad part or a value that is not finite.
int Qvi_WorldOffsetToParts(int part, Vector3 &location, Vector3 &rotation, Vector3 &size);
int Qvi_GetPartsName(int part, QString &name);
int Qvi_SetPartsName(int part, QString &name);
/// Location in the parent's space (display unit), rotation (degrees), size
/// factors. 0 on success; non-zero for part 0 (the scene has no offset) or a bad index.
int Qvi_GetPartsOffset(int part, Vector3 &location, Vector3 &rotation, Vector3 &size);
int Qvi_SetPartsOffset(int part, Vector3 &location, Vector3 &rotation, Vector3 &size);
/// corner 0/1: minimum/maximum of the part's box in its parent's space (part 0:
/// the whole scene); 2/3: minimum/maximum of its own box before its offset.
int Qvi_GetPartsBoundary(int part, int corner, Vector3 &point);
/// 0 drawn/1... : 1 = the part is drawn, 0 hidden. Part -1 puts back every
/// display change that actions made since the walk-through began (their
/// journal is then emptied; parts the user hid stay hidden); returns 0.
int Qvi_SetPartsDisp(int part, int displayed);
int Qvi_GetPartsDisp(int part, int &displayed);
/// Triangles drawn by the part and its displayed descendants (the displayed
/// shapes of their groups); 0 for a bad index.
int Qvi_GetPartsPrimitiveNum(int part);
int Qvi_GetPartsHandleControlSW(int part, int &move, int &rotate, int &size);
int Qvi_SetPartsHandleControlSW(int part, int move, int rotate, int size);
/// The id of the wizard that made the part: its wizard record's when it has
/// one (Qvi_SetWizard), else its wizard-parts id; 0 none or a bad index.
int Qvi_GetWizardID(int part);
/// Clears the wizard-parts id of the part and every part below it (their
/// wizard records stay). 0; -1 for a bad index.
int Qvi_ClearWizardPartsID(int part);
/// Makes `part` the editing level; 0 when accepted.
int Qvi_SetCurrentParts(int part);
/// The part that receives new objects; -1 none.
int Qvi_SetAllocateLayer(int part);
int Qvi_SetPartsColor(int part, int colour);
int Qvi_GetPartsColor(int part, int &colour);
/// The part's layer-listing switch: 1 when the part is offered as a layer
/// (floor tabs and layer lists), else 0.
int Qvi_GetPartsLayerDispSW(int part, int &listed);
/// Sets the layer-listing switch; any non-zero value is kept as 1.
int Qvi_SetPartsLayerDispSW(int part, int listed);
/// The editing level (Qvi_SetCurrentParts) and the part that receives new
/// objects (Qvi_SetAllocateLayer; -1 none).
int Qvi_GetCurrentParts();
int Qvi_GetAllocateLayer();

// ---------------------------------------------------------------- compatibility records of parts
// What a part carries for the sibling interior design program (see
// qv::PartCompatibility): six parameters and a light, each present or not.
// Copies, pastes, part files and documents keep them; nothing else reads them.

/// 0 and the part's parameters in `params`; 1 when it has none, -1 for a bad
/// part (`params` is then left as it was).
int Qvi_GetIDParam2(int part, qv::CompatParams &params);
/// Gives the part these parameters; 0, or -1 for a bad part.
int Qvi_SetIDParam2(int part, const qv::CompatParams &params);
/// The part has no parameters any more; 0, or -1 for a bad part.
int Qvi_ClearIDParam(int part);
/// 0 and the part's light in `light`; 1 when it has none, -1 for a bad part
/// (`light` is then left as it was).
int Qvi_GetIDLight(int part, qv::CompatLight &light);
/// Gives the part this light; 0, or -1 for a bad part.
int Qvi_SetIDLight(int part, const qv::CompatLight &light);
/// The part has no light any more; 0, or -1 for a bad part.
int Qvi_ClearIDLight(int part);

// ---------------------------------------------------------------- draw types of parts
// How each part is drawn (qv::Part::drawType, codes in qv::drawTypes): 0
// follows the parent (part 0: normal), c > 0 shows every shape of the part in
// scene colour c, -1 normal, -2 translucent, -3 grey, -4 emissive, -5
// inverted, -6 wireframe, -7 hidden for now. The codes take effect only while
// the scene's switch is on; documents keep both.

/// Non-zero when the parts' draw types take effect.
int Qvi_GetPartsDrawTypeEnabled();
/// Turns the parts' draw types on (non-zero) or off (0). Returns 0.
int Qvi_SetPartsDrawTypeEnabled(int on);
/// 0 and the part's own code in `code`; -1 for a bad part (`code` is then
/// left as it was).
int Qvi_GetPartsDrawType(int part, int &code);
/// Gives the part a code; `reserved` is ignored (pass 0). 0 on success, -1
/// for a bad part, -2 for a code that names nothing (below -7, or a colour
/// index that is not a live colour of 1 or more).
int Qvi_SetPartsDrawType(int part, int code, int reserved);

// ---------------------------------------------------------------- instance groups
/// The part's instance group, -1 when it has none.
int Qvi_GetPartsModelIndex(int part);
int Qvi_CreateModel();
/// Makes `model` the part's group; 0 on success.
int Qvi_AddModel(int part, int model);
/// The part lets go of its instance group and draws none any more. The
/// other parts that draw the group (linked copies, or parts given it with
/// Qvi_AddModel) keep it as it is; a group that no part draws afterwards is
/// deleted. So moving a group to another part is Qvi_AddModel on the new
/// owner followed by Qvi_DivorceModel on the old one. 0 on success; -1, and
/// nothing changes, for a bad part or a part without a group.
int Qvi_DivorceModel(int part);
int Qvi_DeleteModel(int model);
int Qvi_GetShapeNum(int model);
/// Number of parts that draw the group (more than 1: linked copies).
int Qvi_GetParentPartsNum(int model);
/// The i-th part that draws the group, -1 when none.
int Qvi_GetModelParentPartsIndex(int model, int i);
int Qvi_GetModelName(int model, QString &name);
int Qvi_SetModelName(int model, QString &name);

// ---------------------------------------------------------------- attribute records of instance groups
// A group may hold one attribute record: a maker text, an attribute text of
// at most 256 UTF-16 code units (longer texts are cut; the maker text alike
// at 256), a tally switch, 0 or 1 (any other value is kept as 1), and the
// linked files below. A record is made on its own and then attached; it goes
// with its group when the group is deleted for good, is copied with the group
// by copies, pastes and part files (a linked copy shares the group and so the
// record), and is saved with the group. A record of no group is not saved.
// Record index -2 is what the program gets for a bad group: like any other
// index that names no record it fails the functions below.

/// The group's record: -1 when it has none, -2 for a bad group.
int Qvi_GetAttributeIndex(int model);
/// A new record of no group, empty with the switch 0; its index, -1 on failure.
int Qvi_CreateAttribute();
/// Attaches the record to the group; 0, also when it was attached already.
/// -1 for a bad group or record, or a record another group holds.
int Qvi_AddAttribute(int model, int attribute);
/// The record's attribute text and tally switch; 0, or -1 when nothing can
/// be read (a bad record; the outputs are then left as they were). A record
/// whose attribute was deleted answers an empty text and 0.
int Qvi_GetAttribute(int attribute, QString &text, int &tally);
/// Sets the record's attribute text and tally switch; 0, or -1 for a bad record.
int Qvi_SetAttribute(int attribute, const QString &text, int tally);
/// Deletes the record's attribute: the text becomes empty and the switch 0;
/// the maker text and the linked files stay. A record left with nothing is
/// taken from its group and deleted. 0, or -1 for a bad record.
int Qvi_DelAttributeInf(int attribute);
/// Writes the attribute listing of `root` (0 the whole scene) and every part
/// below it to `path` (docs/formats/attotal.md): the attribute text of each
/// part whose group's record has the switch 1, once per part; an empty file
/// when none has. The file is complete or untouched. 0, or -1 for a bad root
/// or a file that cannot be written.
int Qvi_AttributeInfFileOut(int root, const QString &path);
/// The record's maker text; 0, or -1 for a bad record (`maker` left as it was).
int Qvi_GetMakerAttribute(int attribute, QString &maker);
/// Sets the record's maker text; 0, or -1 for a bad record.
int Qvi_SetMakerAttribute(int attribute, const QString &maker);

// ---------------------------------------------------------------- shapes
/// New shape of the type's default size (1000 mm each way) in the group; its index, -1 on failure.
int Qvi_CreateShape(int model, int shapeType);
/// Number of shapes left in the group, negative on failure.
int Qvi_DeleteShape(int model, int shape);
int Qvi_GetShapeType(int model, int shape);
int Qvi_GetShapeName(int model, int shape, QString &name);
int Qvi_SetShapeName(int model, int shape, QString &name);
/// Location in the part's space and size (the shape's width, depth and
/// height) in the display unit, rotation in degrees.
int Qvi_GetShapeOffset(int model, int shape, Vector3 &location, Vector3 &rotation, Vector3 &size);
/// 0; -1 and the shape as it was for a bad index, a number that is not finite,
/// a location beyond the file limit or a size that is not above 0 on every
/// axis or is beyond that limit (the rule scripts follow).
int Qvi_SetShapeOffset(int model, int shape, Vector3 &location, Vector3 &rotation, Vector3 &size);
/// corner 0/1: minimum/maximum of the shape's box in the part's space.
int Qvi_GetShapeBoundary(int model, int shape, int corner, Vector3 &point);
int Qvi_GetShapeHandleControlSW(int model, int shape, int &move, int &rotate, int &size);
int Qvi_SetShapeHandleControlSW(int model, int shape, int move, int rotate, int size);
int Qvi_SetShapeColor(int model, int shape, int colour);
int Qvi_GetShapeColor(int model, int shape, int &colour);
// The parameter records of spheres, cylinders and cones, prisms and pyramids
// (geometry/shape_params.h). A set answers 0, or -1 and leaves the shape as it
// was for a shape of another type or a record the mesh builders cannot take
// as it is: division counts below the least a builder makes (a sphere 2 either
// way, a cylinder 3, a prism 3 corners) or above 512, angles that are not
// finite or beyond +-720 degrees, a ratio that is not finite or outside 0..1,
// a section switch other than 0 or 1.
int Qvi_GetSphereParameter(int model, int shape, int &verticalDivisions, int &horizontalDivisions,
                           float &verticalStart, float &verticalEnd, float &horizontalStart,
                           float &horizontalEnd, int &sectionType);
int Qvi_SetSphereParameter(int model, int shape, int verticalDivisions, int horizontalDivisions,
                           float &verticalStart, float &verticalEnd, float &horizontalStart,
                           float &horizontalEnd, int sectionType);
int Qvi_GetCylinderParameter(int model, int shape, float &topRatio, int &divisions, float &startAngle,
                             float &endAngle, int &sectionType);
int Qvi_SetCylinderParameter(int model, int shape, float &topRatio, int divisions, float &startAngle,
                             float &endAngle, int sectionType);
int Qvi_GetPoleParameter(int model, int shape, float &topRatio, int &cornerCount, int &sectionType);
int Qvi_SetPoleParameter(int model, int shape, float &topRatio, int cornerCount, int sectionType);
// Rings, polyhedra, walls and roofs, the same way (records and ranges in
// geometry/shape_params.h and geometry/shape_mesh.h: acceptsParams). A ring's
// divisions run from 3 to 512 either way; a wall's opening type is 0 none,
// 1 door, 2 window, its four fractions (of the wall's length X and height Z)
// lie within 0..1 and an opening as large as the whole wall is refused; a
// roof's type is 0 hip or 1 gable, its fractions within 0..1; every switch is
// 0 or 1.
int Qvi_GetRingParameter(int model, int shape, float &innerRatio, int &sectionDivisions, int &rotationDivisions,
                         float &sectionStart, float &sectionEnd, float &rotationStart, float &rotationEnd,
                         int &sectionType);
int Qvi_SetRingParameter(int model, int shape, float &innerRatio, int sectionDivisions, int rotationDivisions,
                         float &sectionStart, float &sectionEnd, float &rotationStart, float &rotationEnd,
                         int sectionType);
/// A polyhedron's switches: smoothing (normals averaged across faces at
/// shared corners) and back faces hidden (neither drawn nor picked).
int Qvi_GetPolygonParameter(int model, int shape, int &smoothing, int &backFacesHidden);
int Qvi_SetPolygonParameter(int model, int shape, int smoothing, int backFacesHidden);
/// A wall's opening and switches: opening type, width, height, left and sill
/// fractions, section switch (1 = the wall's ends closed), inner offset switch
/// (1 = the +Y face shorter by the thickness at each end).
int Qvi_GetWallParameter(int model, int shape, int &openingType, float &width, float &height, float &left,
                         float &sill, int &sectionType, int &innerOffset);
int Qvi_SetWallParameter(int model, int shape, int openingType, float &width, float &height, float &left,
                         float &sill, int sectionType, int innerOffset);
/// A roof's form: type, X and Y fractions of the top, the gable's board
/// thickness (a fraction of the size across its band) and its direction
/// switch (1 = band along Y).
int Qvi_GetRoofParameter(int model, int shape, int &roofType, float &xFraction, float &yFraction, float &thickness,
                         int &direction);
int Qvi_SetRoofParameter(int model, int shape, int roofType, float &xFraction, float &yFraction, float &thickness,
                         int direction);
// The profile shapes: solids of revolution, extrusions and sweeps
// (geometry/profile_params.h). Profiles are polylines in unit-normalised
// coordinates with one smooth flag (1 smooth, 0 corner) per point; a sweep's
// route points lie in the shape's unit space. A get fills the first `count`
// entries of the arrays and fails when `count` is negative, above the
// shape's count or above an array's size. A set takes the first `count`
// entries and answers 0, or -1 and leaves the shape as it was for a shape of
// another type, a count outside 2..4096 or above an array's size, or a
// record geometry/profile_mesh.h's acceptsParams refuses.
int Qvi_GetRevolvePointNum(int model, int shape, int &count);
/// Divisions 2..80; the start within +-360, the end within 360 of it either
/// way (equal angles: a full turn); smoothing around the axis and the section
/// switch 0 or 1.
int Qvi_GetRevolveParameter(int model, int shape, int &divisions, float &startAngle, float &endAngle,
                            int &smoothing, int &sectionType, int count, std::vector<qv::ProfilePoint> &points,
                            std::vector<int> &flags);
int Qvi_SetRevolveParameter(int model, int shape, int divisions, float &startAngle, float &endAngle, int smoothing,
                            int sectionType, int count, const std::vector<qv::ProfilePoint> &points,
                            const std::vector<int> &flags);
int Qvi_GetPullPointNum(int model, int shape, int &count);
int Qvi_GetPullParameter(int model, int shape, int &sectionType, int count, std::vector<qv::ProfilePoint> &points,
                         std::vector<int> &flags);
int Qvi_SetPullParameter(int model, int shape, int sectionType, int count, const std::vector<qv::ProfilePoint> &points,
                         const std::vector<int> &flags);
/// The route's count first, then the profile's.
int Qvi_GetSweepPointNum(int model, int shape, int &routeCount, int &profileCount);
int Qvi_GetSweepParameter(int model, int shape, int &sectionType, int routeCount, std::vector<Vector3> &routePoints,
                          std::vector<int> &routeFlags, int profileCount, std::vector<qv::ProfilePoint> &points,
                          std::vector<int> &flags);
int Qvi_SetSweepParameter(int model, int shape, int sectionType, int routeCount,
                          const std::vector<Vector3> &routePoints, const std::vector<int> &routeFlags,
                          int profileCount, const std::vector<qv::ProfilePoint> &points, const std::vector<int> &flags);
/// The route alone.
int Qvi_GetSweepPoint(int model, int shape, int routeCount, std::vector<Vector3> &routePoints,
                      std::vector<int> &routeFlags);
int Qvi_SetSweepPoint(int model, int shape, int routeCount, const std::vector<Vector3> &routePoints,
                      const std::vector<int> &routeFlags);
/// Number of primitives (faces) of the shape; 0 for a bad shape.
int Qvi_GetPrimitiveListNum(int model, int shape);
/// The name of face `face` (0 ..) of the shape: "面" and its number from 1.
/// 0 on success; negative when there is no such face.
int Qvi_GetPrimitiveName(int model, int shape, int face, QString &name);
/// The texture of one face, -1 when the face has none of its own. 0 on
/// success; negative when there is no such face.
int Qvi_GetPrimitiveTexture(int model, int shape, int face, int &texture);

// ---------------------------------------------------------------- colours
int Qvi_CreateColor();
int Qvi_DelColor(int colour);
int Qvi_GetColor(int colour, qv::ColourRecord &record, QString &name);
int Qvi_SetColor(int colour, qv::ColourRecord &record, QString &name);
int Qvi_GetTopColorIndex(QString &name);
int Qvi_GetNextColorIndex(QString &name);
/// The colour the colour commands and samples act on; -1 for none. Fails
/// (-1) for an index naming no colour. Back to none when the colour is
/// deleted or the scene is replaced.
int Qvi_SetCurrentColor(int colour);
/// The current colour, -1 for none.
int Qvi_GetCurrentColor();
/// The number of colour slots: every colour's index is below it (one past
/// the highest index in use; 0 without colours).
int Qvi_GetMaxColorNum();
/// Holders of colour references for Qvi_GetColorUsedNumEx, as mask bits.
enum QviColourHolder {
    QviHolderScene = 1,   ///< live parts (colour, temporary colour), shapes and faces
    QviHolderBuffer = 2,  ///< the object buffer's copy, while that colour is unchanged
    QviHolderDeleted = 4, ///< the deleted objects an undo would bring back
    QviHolderBackup = 8,  ///< the part and shape backups of the colour and move commands
};
/// The references to `colour` held by the holders of `holders`; -1 for a
/// colour that is not there.
int Qvi_GetColorUsedNumEx(int colour, int holders);
/// The references to `colour` held anywhere (every holder): a colour with
/// uses must not be deleted. -1 for a colour that is not there.
int Qvi_GetColorUsedNum(int colour);
/// Writes a colour file (docs/formats/qrc.md): the sample `picture` first,
/// then `record` and `name`, in one go through a temporary file beside
/// `path`. 0 on success; -1 refused (a null picture, a value that is no
/// finite number, a name over 65,536 bytes), -2 not written. `path` is
/// left as it was on failure.
int Qvi_SaveColorFile(const QString &path, const QImage &picture, const qv::ColourRecord &record,
                      const QString &name);
/// Reads the record and name of the colour file `path`, whose colour data
/// starts at `offset` (the picture's length as Qvi_GetBmpSize reports it).
/// 0 on success; -1 for a missing, truncated, damaged or newer-version file
/// or another offset: `record` and `name` are then left as they were.
int Qvi_LoadColorFile(const QString &path, int offset, qv::ColourRecord &record, QString &name);

// ---------------------------------------------------------------- colour samples
// A colour painted as a lit ball for the colour dialog and the palette. One
// target is open at a time; the values, the checker switch and the plain
// background stay from one opening to the next.

/// Opens `target` for samples of width x height pixels (1 to 4096 each),
/// in place of any target open before. 0, or -1 for a null target or a bad size.
int Qvi_InitColorSample(qv::ColourSampleTarget *target, int width, int height);
/// Closes `target` when it is the open one (0); -1 otherwise. Call it before
/// the target goes.
int Qvi_TermColorSample(qv::ColourSampleTarget *target);
/// Sets one group of the sample's values: kind 0 ambient (a, b, c), 1 colour,
/// 2 reflection, 3 emission, 4 opacity (a), 7 highlight (a). -1 for another kind.
int Qvi_SetColorSample(int kind, float a, float b, float c);
/// The plain background (0x00BBGGRR) shown while the checker is off.
int Qvi_SetColorSampleBack(int colour);
/// 1 puts the checker board behind the sample, 0 the plain background; -1 for another value.
int Qvi_SetCheckerMode(int on);
/// 1 while the checker is on (the default), else 0.
int Qvi_GetCheckerMode();
/// Paints the sample with the values set and shows it on the open target.
/// 0, or -1 when no target is open.
int Qvi_DrawColorSample();

// ---------------------------------------------------------------- textures
/// New texture for an image file; its index, negative on failure.
int Qvi_CreateTexture(const QString &fileName);
int Qvi_DeleteTexture(int texture);
int Qvi_SetShapeTexture(int model, int shape, int texture);
int Qvi_GetShapeTexture(int model, int shape, int &texture);
int Qvi_SetPartsTexture(int part, int texture);
/// The part's own texture, -1 when it has none. 0 on success; -1 for a bad part.
int Qvi_GetPartsTexture(int part, int &texture);
int Qvi_RemovePartsTexture(int part);
int Qvi_RemoveShapeTexture(int model, int shape);
/// Removes the texture of face `face` of the shape (it shows the shape's again).
int Qvi_RemovePrimitiveTexture(int model, int shape, int face);
/// Gives face `face` of the shape a texture of its own (-1: none, it shows
/// the shape's). 0 on success; -1 for a bad face or texture.
int Qvi_SetPrimitiveTexture(int model, int shape, int face, int texture);
/// Compute the texture coordinates of a part (the shapes of its group that
/// show the part's texture, over the part's box), a shape (over its box) or
/// one face (over the face's box) from the record of the texture set there
/// (see Qvi_SetTextureInfo); call after setting a texture or its record.
/// 0 on success (also for a part without a group); -1 for a bad index or
/// when no texture is set there.
int Qvi_CalcPartsTexture(int part);
int Qvi_CalcShapeTexture(int model, int shape);
int Qvi_CalcPrimitiveTexture(int model, int shape, int face);
int Qvi_GetTextureFilename(int texture, QString &fileName);
/// How the texture is laid on: mapping mode (method 0 planar, 1 cylinder,
/// 2 sphere, 3 box; + 4 when width and height are one tile's size rather
/// than repeat counts), direction (0 Z, 1 Y, 2 X), width and height (sizes
/// in the display unit), flags (1 shaded, 2 black transparent, 4 seal),
/// reverse (0 none, 1 horizontal, 2 vertical, 3 both), rotation in degrees.
/// A new texture has 0, 0, 1, 1, 1, 0, 0. 0 on success, -1 for a bad texture.
int Qvi_GetTextureInfo(int texture, int &mode, int &direction, float &width, float &height, int &flags,
                       int &reverse, float &rotation);
/// Sets the values above; -1 (nothing changed) for a bad texture or a value
/// out of range (width and height must be above 0, numbers finite).
int Qvi_SetTextureInfo(int texture, int mode, int direction, float width, float height, int flags, int reverse,
                       float rotation);
/// Textures whose image was not found, with the image file name; -1 at the end.
int Qvi_GetUnloadedImageTop(QString &fileName);
int Qvi_GetUnloadedImageNext(QString &fileName);
int Qvi_ClearUnloadedTexture(int reserved);
/// Gives the texture another image file (a relative name is searched); 0 on
/// success, non-zero when the texture is gone or no such image is found.
int Qvi_ChangeTextureImage(int texture, const QString &fileName);

// ---------------------------------------------------------------- lights
// A light's position crosses this interface in the display unit, like every
// length; inside (and in documents and light files) it is in mm.
// The limits (qv::kMaxLights, qv::kMaxLightsOn) are in scene/records.h.
namespace qv {
/// Qvi_OnLight's answer when kMaxLightsOn lights are on already (the light stays off).
inline constexpr int kLightLimitReached = 1;
}

/// A new light, switched on when fewer than kMaxLightsOn are on; -1 when the
/// scene holds kMaxLights. In a scene without lights the first two are a new
/// document's pair ("デフォルト光源", "補助光源", qv::newSceneLight); later
/// ones are parallel lights of colour and ambient 0.8.
int Qvi_CreateLight();
int Qvi_DelLight(int light);
int Qvi_GetLight(int light, qv::LightRecord &record, QString &name);
int Qvi_SetLight(int light, qv::LightRecord &record, QString &name);
int Qvi_GetTopLightIndex(QString &name);
int Qvi_GetNextLightIndex(QString &name);
/// The largest number of lights the scene may hold (qv::kMaxLights).
int Qvi_GetMaxLightNum();
/// 1 when the light is on.
int Qvi_GetLightSwitch(int light);
/// 0 when the light is on (also when it was on already); -1 for a bad light;
/// qv::kLightLimitReached when qv::kMaxLightsOn other lights are on: the
/// light stays off.
int Qvi_OnLight(int light);
int Qvi_OffLight(int light);
/// 1 switches every light on (the first qv::kMaxLightsOn in index order), 0 off.
int Qvi_TurnLights(int on);
int Qvi_OffAllLights();
/// The light the light commands act on and the panes mark; -1 none (the
/// default after a load).
int Qvi_SetCurrentLight(int light);
int Qvi_GetCurrentLight();
/// Moves a point or spot light by the drag from `previous` to `point`
/// (scene points of that pane, Qvi_GetVirtualCoordinates) in the pane's
/// plane: top x,y; front x,z; side y,z; perspective in the plane through
/// the light facing the eye. Turns a parallel light about the scene's
/// centre instead: its direction in the top pane, its elevation in the
/// others; its position stays the unit vector of its angles. 0, or -1 for
/// a bad light or pane.
int Qvi_MoveLight(int pane, int light, Vector3 &point, Vector3 &previous);
/// The view from the light: the eye at the light (a parallel light: out
/// along its direction from the scene's centre, far enough to show the
/// scene), `direction` where it shines (a point light: towards the scene's
/// centre), tilt 0, `distance` to the scene's centre. `unused` is left as
/// it is. 0, or -1 for a bad light.
int Qvi_GetLightView(int light, Vector3 &eye, Vector3 &direction, float &unused, float &tilt, float &distance);
/// Writes every light (record, name, switch) to a light-setting file (.mlt)
/// through a temporary file. `scope` -1 and `reserved` 0. 0 on success.
int Qvi_SaveLightFile(const QString &path, int scope, int reserved);
/// Replaces the scene's lights with the file's (order and switches as
/// stored, at most kMaxLightsOn on). A missing, damaged or newer file
/// changes nothing and answers non-zero. 0 on success.
int Qvi_LoadLightFile(const QString &path, int scope, int reserved);

// ---------------------------------------------------------------- views and panes
/// Binds pane 0..3 to the program's drawing surface. Returns 0.
int Qvi_InitDraw(qv::DrawTarget *target, int pane);
int Qvi_TerminateDraw();
/// Pixel sizes of panes 0..3.
int Qvi_SetClippingVolume(int w0, int h0, int w1, int h1, int w2, int h2, int w3, int h3);
/// Draws the pane now. The result is above 0 while part actions are playing.
int Qvi_Draw(int pane);
/// Draws pane 0..3 as the screen shows it, into an image of `width` x
/// `height` pixels: the pane's view over the surface's real size (its scale
/// kept, unlike Qvi_RenderPaneImage), with `samples` per pixel (0 or 1: none; at most
/// 16). Each pane keeps its own off-screen framebuffer. A null image when
/// drawing is impossible.
QImage Qvi_PaintPaneImage(int pane, int width, int height, int samples);
/// Draws several panes as Qvi_PaintPaneImage does, pane `panes[i]` at
/// `sizes[i]` pixels into `images[i]` (a null image where drawing failed),
/// side by side on threads of their own when the scene is large enough to
/// gain by it. 0, or -1 (no images) for no panes, a bad pane, size or samples.
int Qvi_PaintPaneImages(const QList<int> &panes, const QList<QSize> &sizes, int samples, QList<QImage> &images);
/// Draws a pane off-screen at any size with `samples` per pixel (0 or 1:
/// none; at most 16); a null image when drawing is impossible. A pane's own
/// picture asks for the samples the pane draws with; written images for 4.
QImage Qvi_RenderPaneImage(int pane, int width, int height, int samples = 4);
/// A number that stays the same while Qvi_PaintPaneImage would draw the same
/// picture of pane 0..3: it changes with the scene, the pane's view and size
/// (for pane 3 the current view), the drawing switches and the selection.
/// A kept picture of the pane is good while the number stays. 0 on success.
int Qvi_GetPaneDrawStamp(int pane, quint64 &stamp);
/// kind 0: the current view (handle 0); 1: registered views (handle);
/// a walk path's handle (2 or more): key `handle` of that path (see walk
/// paths below). Eye and distance in the display unit.
int Qvi_GetView(int kind, int handle, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                float &distance, QString &name);
int Qvi_SetView(int kind, int handle, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                float &distance, QString &name);
/// Registers a view; its handle.
int Qvi_CreateView(Vector3 &eye, Vector3 &direction, float angle, float tilt, float distance,
                   QString &name);
/// Kind 1: registers a view with the current view's pose and an empty name
/// and answers its handle. Handles of the other views never change; a
/// deleted view's handle may be given again. A walk path's handle: appends
/// a key with the current view's pose, an empty name and time value 0, and
/// answers its number. -1 for anything else.
int Qvi_CreateView(int kind);
/// Kind 1: deletes registered view `handle`; a walk path's handle: deletes
/// key `handle` of it (later keys move down one). 0, or -1.
int Qvi_DeleteView(int kind, int handle);
/// Kind 0: the current view's name, 0. Kind 1: the first registered view's
/// handle and name. Kind 2: the first walk path's handle and name (its key
/// 0's, empty while it has no key). -1 when the list is empty.
int Qvi_GetViewNameTop(int kind, QString &name);
/// The next of the list Qvi_GetViewNameTop(kind) began, -1 after the last.
int Qvi_GetViewNameNext(int kind, QString &name);
/// Back to the default views: the oblique perspective view and the
/// orthographic panes' centre and scale.
int Qvi_ViewInitialize();
/// Fits the scene below the editing level into the perspective pane: the eye
/// backs off along the current direction, which every mode keeps (callers
/// that want the default direction call Qvi_ViewInitialize first). At
/// `factor` 1 the scene's bounding sphere fits the pane; the factor scales
/// that distance (above 1 shows more around it), but the eye never comes so
/// close that a corner of the scene's box leaves the pane.
int Qvi_ViewWholePerspective(int mode, int reserved, float factor);
/// Fits the scene below the editing level into the orthographic panes.
int Qvi_ViewWholeOrthogonal(int mode);
int Qvi_ViewWholeOrthogonalEx(int mode, float factor);
/// The centre shared by the orthographic panes.
int Qvi_GetTheCenter(Vector3 &centre);
int Qvi_SetTheCenter(Vector3 &centre);
/// Scale of the orthographic panes: display units per pixel.
int Qvi_GetUnitFactor(float &factor);
int Qvi_SetUnitFactor(float factor);
/// The world width and height a pane shows.
int Qvi_GetVirtualWindowSize(int pane, float &width, float &height);
/// The world point under a pane pixel; for the orthographic panes it lies in
/// front of everything, so that a pick from it along the pane's direction meets what is seen.
int Qvi_GetVirtualCoordinates(int pane, float &x, float &y, Vector3 &point);
/// The pixel of a world point in a pane; non-zero when it is behind the eye.
int Qvi_GetPosInWindow(int pane, Vector3 &point, int &x, int &y);
int Qvi_SetShadingMode(int mode);
int Qvi_GetShadingMode(int &mode);
int Qvi_SetTextureMode(int mode);
int Qvi_GetTextureMode(int &mode);
/// Background of a pane as 0x00BBGGRR; pane 4 names the three orthographic
/// panes together. A colour's top byte is ignored.
int Qvi_GetBackColor(int pane, int &colour);
int Qvi_SetBackColor(int pane, int colour);
/// The colours the orthographic panes draw their axes, grid and lines and
/// edges with, as 0x00BBGGRR; a colour's top byte is ignored. 0.
int Qvi_GetAxisColor(int &colour);
int Qvi_SetAxisColor(int colour);
int Qvi_GetGridColor(int &colour);
int Qvi_SetGridColor(int colour);
int Qvi_GetOrthoForeColor(int &colour);
int Qvi_SetOrthoForeColor(int colour);
/// The scene's background picture settings: useImage 0 the plain colour,
/// otherwise the picture; fitMode 2 the picture fitted to the pane; the
/// picture's file name (empty for none). Returns 0.
int Qvi_GetBackInfo(int &useImage, int &fitMode, QString &imageName);
/// Sets the picture settings: kind 0 the plain colour, any other the picture
/// `name` (found as textures are); mode 0 the picture at its own size in the
/// middle of the pane, 2 the picture filling the pane with its proportions
/// kept. 0 on success; another mode fails and changes nothing.
int Qvi_SetBackInfo(int kind, int mode, const QString &name);
/// Loads the picture `name` (a relative name is searched) and makes it the
/// background picture; 0 on success. A missing or unreadable picture gives -1
/// and changes nothing.
int Qvi_SetBackImage(const QString &name);
/// Pixel size of the picture Qvi_SetBackImage loaded last; -1 (and zeros)
/// when the scene has none.
int Qvi_GetBackImageSize(int &width, int &height);
/// How levels hidden by the program are drawn: 0 drawn, 1 translucent, 2 not
/// drawn. 0 on success; any other mode fails and keeps the present one.
int Qvi_SetPartsDispMode(int mode);
int Qvi_GetPartsDispMode();
/// Non-zero: textures are always modulated by the colour. Returns 0.
int Qvi_SetForceModulation(int flag);
int Qvi_GetForceModulation();
/// The graphics library's draw-factor switch. Returns 0.
int Qvi_UseDrawFactor(int flag);
int Qvi_GetUseDrawFactor();
/// Non-zero: textures keep their full colour depth. Returns 0.
int Qvi_SetForceTrueColor(int flag);
int Qvi_GetForceTrueColor();
/// The level-of-detail number; passed through unchanged. Returns 0.
int Qvi_SetLevelOfDetail(int level);
int Qvi_GetLevelOfDetail();
/// Levels of parts drawn below the editing level, 0 all; negative fails.
int Qvi_SetPartsDrawDepth(int depth);
int Qvi_GetPartsDrawDepth();
/// Fog over the perspective pane, in its background colour: mode 0 none,
/// 1 linear, 2 exponential, 3 squared exponential (qv::Fog). The fog, the
/// view range and the colour adjustment belong to the run: a new or loaded
/// document keeps them, and no file holds them.
int Qvi_GetFogMode();
/// 0; -1 for a mode outside 0..3 (the mode stays).
int Qvi_SetFogMode(int mode);
/// The density of modes 2 and 3, 0..1 (0.5 at first). 0.
int Qvi_GetFogDensity(float &density);
/// 0; -1 for a density outside 0..1 or not finite (it stays).
int Qvi_SetFogDensity(float density);
/// The exponential modes' parameters: `scale` is the exponent at the far
/// distance at density 1 (0..qv::kMaxFogScale; 3.5 at first) and what is
/// left of a colour below `floor` (0 up to 1, not 1; 0.05 at first) counts
/// as fully fogged. 0; -1 for a value out of range or not finite (both stay).
int Qvi_SetFogExpParam(float scale, float floor);
int Qvi_GetFogExpParam(float &scale, float &floor);
/// The perspective pane's view range: 1 fixed, 0 automatic (from the box of
/// what is drawn, seen from the eye: qv::perspectiveDepthRange).
int Qvi_GetClippingMode();
/// 0; -1 for a mode other than 0 and 1, or for 1 while the fixed far
/// distance is not beyond the fixed near one (the mode stays). A fixed pair
/// that a setter makes no range later is not used: the automatic range
/// stands in until it is one again.
int Qvi_SetClippingMode(int mode);
/// Near and far distances in the display unit: kind 0 those of the automatic
/// range for the current view now, kind 1 the stored fixed ones (10 and
/// 100,000 mm at first). The fixed near distance is also the least near
/// distance of the automatic range. 0; -1 for another kind (`distance`
/// untouched).
int Qvi_GetNearClip(int kind, float &distance);
int Qvi_GetFarClip(int kind, float &distance);
/// Store a fixed distance (display unit). 0; -1 for a distance not above 0
/// or not finite (it stays). Each is stored alone, so a pair may be given in
/// either order.
int Qvi_SetFixedNearClip(float &distance);
int Qvi_SetFixedFarClip(float &distance);
/// The colour adjustment: scales of the ambient light and of the lights' own
/// (diffuse) light in every pane, 1 and 1 at first. 0.
int Qvi_GetColorAdjustParam(float &ambient, float &diffuse);
/// 0; -1 when either is negative, above qv::kMaxLightScale or not finite
/// (both stay).
int Qvi_SetColorAdjustParam(float ambient, float diffuse);
/// The drag mode: 1 while the mouse drags in a pane or a walk key is held,
/// 0 otherwise (any non-zero value is kept as 1). Returns 0.
int Qvi_SetDragMode(int mode);
/// 1 while the drag mode is on, else 0.
int Qvi_GetDragMode();
/// Screen directions of the world X, Y and Z axes in the perspective pane
/// (dx to the right, dy upwards): each unit axis projected onto the screen
/// plane of the current view, so an axis along the line of sight gives (0, 0).
int Qvi_GetAxisOnPersView(float &xdx, float &xdy, float &ydx, float &ydy, float &zdx, float &zdy);

// ---------------------------------------------------------------- ray-tracing snapshot
/// Writes the scene below part `level` (0 the whole scene) as seen in the
/// perspective pane to a ray-tracing snapshot (.qrb): the current view with
/// the aspect of `width` x `height`, the lights that are on, every drawn
/// triangle in world coordinates with its colour and texture, and the
/// background. Written beside `path` and renamed into place. 0 when the
/// file was written; -1 for a bad level or size, or a file that could not
/// be written.
int Qvi_RaytraceFileOut(int level, const QString &path, int width, int height);
/// The hand-over to the presentation-board program: the folder its
/// exchange file goes to (created when missing) and the program or document
/// to open, as its installer recorded them under "Software/Quorvane/NRX"
/// ("ExchangeFolder", "Program", absolute paths) in the machine-wide
/// settings. 0 with both set; -1 (both untouched) when the program is not
/// installed there, its file is missing or the folder cannot be made.
int Qvi_NRXExchange(QString &folder, QString &program);
/// The short form of a path; paths have none here, so the path itself
/// (cleaned). 0; -1 for an empty path.
int Qvi_GetShortPathName(const QString &longPath, QString &shortPath);
/// The VRML output option: `kind` 1 answers the engine's default (0), which
/// the settings hold as "VRMLOutput" once a user chose another. 0; -1 (and
/// `option` untouched) for another kind.
int Qvi_GetVRMLOption(int kind, int &option);
/// Draws the snapshot `snapshotPath` at `width` x `height` with the
/// off-screen renderer over the background colour `red`, `green`, `blue`
/// (0..255) or, when `backPicture` is not empty, that picture, keeping the
/// snapshot's vertical angle of view, and writes it to `imagePath` as BMP.
/// `reserved` and `reserved2` are not used. 0 when the image was written;
/// -1 for a snapshot that cannot be read, a bad size, a failed drawing or a
/// failed write, and then `imagePath` is left as it was.
int Qvi_SaveImageByZBuffer(const QString &snapshotPath, const QString &imagePath, int width, int height,
                           int reserved, int red, int green, int blue, const QString &backPicture, int reserved2);

// ---------------------------------------------------------------- object buffer, delete and undo
// One object buffer (never the desktop clipboard) holds a deep copy of one
// shape or one part with everything below it; it outlives the document it
// was taken from. A delete takes the object out of the scene onto a
// last-in, first-out list of deleted objects that remembers its owner; the
// list is emptied when the document is saved or replaced, so a deleted
// object never reaches a file. Backups keep the offsets and materials of one
// part or shape and its direct contents for one-step undo.

/// Copies a shape into the buffer; 0 on success.
int Qvi_CopyShapeToBuffer(int model, int shape);
/// Copies a part with everything below it into the buffer; `link` 1 makes a
/// linked copy, whose pastes share the copied parts' instance groups
/// (plain copy: 0). 0 on success; part 0 is refused.
int Qvi_CopyPartsToBuffer(int part, int link);
/// As the copies, then the object leaves the scene. 0 on success.
int Qvi_CutShapeToBuffer(int model, int shape);
int Qvi_CutPartsToBuffer(int part);
/// A copy of the buffer's shape, last in `model`; its index, -1 when the
/// buffer holds no shape or the group is bad.
int Qvi_PasteShapeFromBuffer(int model);
/// A copy of the buffer's parts as the last child of `parent`; the new
/// part's index, -1 when the buffer holds no part or the parent is bad.
int Qvi_PastePartsFromBuffer(int parent);
/// 1 when the buffer holds a shape (a part), else 0.
int Qvi_CheckShapeBuffer();
int Qvi_CheckPartsBuffer();
/// Puts the part the buffer took by a cut back where it was cut from (its
/// old parent, at its old place among the children); under `target` when
/// that parent is gone or the buffer's part was copied, not cut. The part's
/// index, -1 when the buffer holds no part.
int Qvi_RestorePartsFromBuffer(int target);

/// Takes a part with everything below it out of the scene onto the list of
/// deleted objects (never part 0). 0 on success.
int Qvi_HideParts(int part);
/// Takes a shape out of its group onto the list of deleted objects; the
/// group's later shapes move down by one. 0 on success.
int Qvi_HideShape(int model, int shape);
/// `last` 1: puts the most recently deleted part back under its own parent
/// at its old place, or last under `fallbackParent` when that parent is
/// gone. The part's index; -1 when the last deleted object is no part or
/// nowhere can take it.
int Qvi_ShowParts(int last, int fallbackParent = 0);
/// `last` 1: puts the most recently deleted shape back into its own group at
/// its old index, or last into `model` when its group is gone. On entry
/// `model` is that fallback (-1 none); on return the group the shape went
/// into. The shape's index; -1 when the last deleted object is no shape or
/// nowhere can take it (nothing changes then).
int Qvi_ShowShape(int last, int &model);
/// Number of objects on the list of deleted objects.
int Qvi_GetHiddenNum();
/// A number that changes whenever a part or shape leaves the scene (delete,
/// cut) and whenever the scene is replaced (new document, open): a part or
/// shape index kept while it stays the same still names the same object.
quint64 Qvi_GetRemovalStamp();

/// Keeps the offset, colour and texture of a part and of the shapes of its
/// instance group (one backup, replaced by the next). 0 on success.
int Qvi_BackupParts(int part);
/// The same for one shape with its faces' materials. 0 on success.
int Qvi_BackupShape(int model, int shape);
/// As Qvi_BackupShape, for the texture commands.
int Qvi_BackupShapeTexture(int model, int shape);
/// `restore` 1: gives the shape (part) its backed-up values back, computed
/// texture coordinates included, and forgets the backup; 0: forgets the
/// backup and keeps the present values. -1 (nothing changes) when the backup
/// is not of that shape (part) or there is none.
int Qvi_RestoreShapeTexture(int model, int shape, int restore);
int Qvi_RestorePartsTexture(int part, int restore);
/// `restore` 1: gives the backed-up part (shape) its kept values back and
/// forgets the backup. 0 on success; -1 when there is no backup of that kind
/// or its object is gone.
int Qvi_RestoreParts(int restore);
int Qvi_RestoreShape(int restore);
/// Takes back the last conversion of the scene's materials. -1: nothing to undo.
int Qvi_UndoMaterial();
/// Style packs: the pack whose picture is `name` in `folder` (its
/// definition beside it, docs/formats/style-pack.md) gives the parts its
/// rules name their materials, exterior or interior; Qvi_UndoMaterial takes
/// it back. 0, or -1 (nothing changed) when the definition is missing,
/// damaged, newer or of the other kind.
int Qvi_SetOutMaterial(const QString &folder, const QString &name);
int Qvi_SetInterMaterial(const QString &folder, const QString &name);

// ---------------------------------------------------------------- grid
/// bit 1 snap, bit 2 shown, bit 4 automatic interval, bit 8 guide grid.
int Qvi_SetGridMode(int mode);
int Qvi_GetGridMode();
int Qvi_SetGridInterval(float &interval);
int Qvi_GetGridInterval(float &interval);
/// 1: the base size follows the grid interval; 0: it is set on its own. Returns 0.
int Qvi_SetBaseSizeMode(int mode);
int Qvi_GetBaseSizeMode(int &mode);
/// The size new shapes are measured against, display unit; above 0, else it fails.
int Qvi_SetBaseSize(float &size);
int Qvi_GetBaseSize(float &size);
/// The step of rotation drags and keys, degrees; above 0, else it fails.
int Qvi_SetUnitDegree(float &degrees);
int Qvi_GetUnitDegree(float &degrees);

// ---------------------------------------------------------------- walk-through
/// Wall mode 1 stops the walking eye at walls, 0 lets it pass; the height
/// mode says how the eye follows floors. Both stored as given; returns 0.
int Qvi_SetWalkThroughMode(int wallMode, int heightMode);
int Qvi_GetWalkThroughMode(int &wallMode, int &heightMode);
/// The walking eye's height above the floor, display unit; 0 or more, else it fails.
int Qvi_SetTall(float &height);
int Qvi_GetTall(float &height);
/// The highest step the walking eye climbs, display unit; 0 or more, else it fails.
int Qvi_SetThreshold(float threshold);
int Qvi_GetThreshold(float &threshold);
/// Turns the current view about the vertical through its eye by `degrees`
/// per nominal frame (1/30 s), paced by the engine clock like the walking
/// steps of Qvi_WalkAlong; positive turns to the left. 0; -1 for a number
/// that is not finite.
int Qvi_TurnAround(float degrees);
/// The side of `part`'s own box (its space before its offset) that the ray
/// from `origin` along `direction` (world) enters: 0 its front (-Y), 1 its
/// back (+Y), 2 top (+Z), 3 bottom (-Z), 4 left (-X), 5 right (+X); -1 when
/// the ray misses the box, starts inside it, or the part is bad.
int Qvi_GetSelectBoundary(int part, Vector3 &origin, Vector3 &direction);
/// Non-zero while `part` lies below the top of an object: its parent is
/// neither the scene nor a part of the scene's top level, so a click on it
/// climbs to the object's top part. 0 for a top part or a bad index.
int Qvi_IsTopParts(int part);
/// Carries out the events of the sensors of `level` whose boxes the walking
/// `eye` (world, display unit) entered since the last check: an event fires
/// when the eye passes from outside a box to inside it. `first` 1 (the eye
/// jumped there, a walk began) only records which boxes the eye is in, and
/// so does the first check at another level or after the level's sensor
/// list changed length. Events: 1 queues the target's action (and its
/// route, Qvi_QueAction), 2 shows the target, 3 hides it (remembered:
/// Qvi_SetPartsDisp(-1) puts the switches back when the walk-through ends);
/// a target that names no part does nothing. The number of events carried
/// out; -1 for a bad level or an eye that is not finite.
int Qvi_CheckSensor(int level, Vector3 &eye, int first);

// ---------------------------------------------------------------- game controller
// The first connected game controller: two stick axes and the throttle,
// and a button code. Without a controller the calls answer as for a
// neutral stick.

/// Number of connected game controllers; 0 when there is none. Waits for
/// the controller support to start when it is starting.
int Qvi_GetJoystickNum();
/// Runs `then` on the program's thread once the calls below answer without
/// waiting for the controller support to start: at once when they do,
/// otherwise from the event loop after it has started (the program starts
/// it once its window is up).
void Qvi_AfterJoystickStarted(std::function<void()> then);
/// Sets the calibration of the X, Y and Z axes (raw axis values: least,
/// greatest, centre and the dead band around the centre) and the throttle
/// mode. 0; -1 when a least value is above its greatest. An axis whose least
/// value equals its greatest (it did not move while measured) reads 0.
int Qvi_SetJoyCalibrate(std::array<int, 3> &min, std::array<int, 3> &max, std::array<int, 3> &origin,
                        std::array<int, 3> &threshold, int throttle);
/// The calibration in force (the uncalibrated one after a reset). 0.
int Qvi_GetJoyCalibrate(std::array<int, 3> &min, std::array<int, 3> &max, std::array<int, 3> &origin,
                        std::array<int, 3> &threshold, int &throttle);
/// Back to the uncalibrated state (raw range +-32767, centre 0, dead band
/// 4000). 0.
int Qvi_ResetJoyCalibrate();
/// Reads the first controller: stick `x` and `y` within -1..1 (after the
/// calibration and its dead band; x to the right, y positive with the stick
/// pulled back), `z` the throttle (right trigger less left, halved:
/// -0.5..0.5) and `buttons` the code of the pressed button (the direction pad
/// first: up 15, down 7, left 3, right 11; else face button n, counting from
/// 1, as n; 0 none). 0; -1 without a controller (all outputs 0).
int Qvi_GetJoystickPos(float &x, float &y, float &z, int &buttons);
/// Reads the first controller unconverted, for a calibration: `x` and `y`
/// the stick as SDL gives it (-32768..32767, x to the right, y positive
/// pulled back), `z` the right trigger less the left (-32767..32767), and
/// the button code as Qvi_GetJoystickPos gives it. 0; -1 without a
/// controller (all outputs 0).
int Qvi_GetJoystickVal(int &x, int &y, int &z, int &buttons);

// ---------------------------------------------------------------- camera motions
// The drags that move the current view. Each starts from the pose the
// caller read at the press and the mouse offset since (pixels, x to the
// right, y downwards), so a drag never drifts; how far a pixel carries
// follows the perspective pane's size and the view's angle of view. The
// moved view becomes the current view; a result that is not finite is
// refused (-1) and the view stays.

/// One step of `kind` from the pose (eye, direction, angle of view, tilt,
/// target distance) with the mouse offset (`turn`, `advance`): 1 move on the
/// level, 2 move up and down, 3 turn about the looked-at point, 4 move along
/// the line of sight, 5 look around, 6 change the angle of view (held within
/// 20..140 degrees), 7 bank. The moved eye and direction are left in `eye`
/// and `direction`. 0 on success; 1 is kept for a walking step stopped by an
/// obstacle. Kinds 0 and -1 are the walking steps of the walk-through:
/// `turn` and `advance` are rates per nominal frame (1/30 s), paced by the
/// engine clock of Qvi_SetCurrentTime (calls within one frame share it, at
/// most 3 frames a call). The pose turns by turn x 0.01 degrees (positive to
/// the left), then kind 0 moves advance x 0.08 mm forwards for a negative
/// advance, kind -1 sideways (positive to the left). The walk-through mode
/// (Qvi_SetWalkThroughMode) decides the rest: wall mode 1 stops the body
/// short of walls and slides it along them (answer 1 on contact), height
/// mode 1 keeps the eye Qvi_SetTall above the floor beneath and climbs steps
/// up to Qvi_SetThreshold, 0 flies along the line of sight, -1 keeps the
/// height. A zero step settles the eye on the floor. The stepped pose
/// becomes the current view. Every other kind fails (-1), as do numbers that
/// are not finite and a step longer than any scene reaches (4,000 km) that no
/// wall holds on the way; the view then stays as it was.
int Qvi_WalkAlong(int kind, Vector3 &eye, Vector3 &direction, float angle, float tilt, float distance,
                  float turn, float advance);
/// Orbits the pose about `centre`: `dx` about the vertical through it, `dy`
/// over it (a drag down raises the eye), the eye keeping its distance from
/// the centre; angle of view and tilt stay those of the current view. The
/// moved eye and direction are left in the arguments. 0, or -1.
int Qvi_RotateViewAgainstSelection(Vector3 &eye, Vector3 &direction, float distance, Vector3 &centre, float dx,
                                   float dy);
/// Moves the eye of the current view by `to - from` in the plane of
/// orthographic pane 0..2, its depth kept. 0, or -1 (pane 3 too).
int Qvi_MoveCamera(int pane, Vector3 &to, Vector3 &from);
/// Turns the current view about the eye, about the axis orthographic pane
/// 0..2 looks along, by half a degree a pixel of `dx`, counter-clockwise as the
/// pane shows it. During a drag (Qvi_SetDragMode 1) `dx` counts from the
/// press: the turn starts each time from the view the drag's first turn found.
/// 0, or -1.
int Qvi_RotateCamera(int pane, float &dx);
/// Carries the eye of the current view from `from` to `to` in the plane of
/// orthographic pane 0..2 (its depth kept). 0, or -1.
int Qvi_WalkOrthogonal(int pane, Vector3 &from, Vector3 &to);
/// View `handle` of `kind` (as Qvi_GetView) as angles: the elevation of the
/// eye over the looked-at point (degrees, positive looking down), the heading
/// of the eye seen from that point (degrees 0..360 counter-clockwise from +X),
/// the looked-at point, angle of view, tilt and distance. 0, or -1.
int Qvi_GetView2(int kind, int handle, float &elevation, float &heading, Vector3 &target, float &angle,
                 float &tilt, float &distance, QString &name);
/// The inverse of Qvi_GetView2: sets view `handle` of `kind` to the eye at
/// `distance` from `target` towards (cos e cos h, cos e sin h, sin e), looking
/// at the target (e = elevation, h = heading, degrees; any heading, 270 and
/// -90 alike). The current view keeps its name. 0; -1 for a bad kind or
/// handle, numbers that are not finite or a negative distance (nothing changes).
int Qvi_SetView2(int kind, int handle, float elevation, float heading, const Vector3 &target, float angle,
                 float tilt, float distance, const QString &name);

// ---------------------------------------------------------------- walk paths
// A walk path (lead) is a list of keys, each a view pose with a time value,
// and a list of path actions. Path handles are 2 or more: handle - 2 is the
// path's position in the list (Qvi_GetViewNameTop(2)); deleting a path moves
// the later ones down one. Keys are numbered from 0. The view calls
// (Qvi_GetView, Qvi_SetView, Qvi_GetView2, Qvi_SetView2, Qvi_CreateView,
// Qvi_DeleteView) take a path's handle as their kind and a key number as
// their handle. A path's name is its key 0's.
//
// Time: key i's time value (seconds, finite, 0 or more) is the stretch
// after it, to key i + 1. Key 0 sits at time 0, key i at the sum of the
// values of keys 0..i-1; the path's total is the sum of the values of keys
// 0..n-2 (the last key's value is kept but ends nothing).
// Path actions carry absolute times from the path's start.

/// A new empty path, last in the list; its handle (2 or more).
int Qvi_CreateLead();
/// Deletes the path; later paths' handles move down one. 0, or -1.
int Qvi_DeleteLead(int lead);
/// The path's key count, -1 for a bad handle.
int Qvi_GetLeadPointNum(int lead);
/// The number of walk paths.
int Qvi_GetPathNum();
/// Key `key` of the path: pose (as Qvi_GetView) and its time value. 0, or -1.
int Qvi_GetViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                        float &distance, QString &name, double &time);
/// Sets key `key` of the path. 0; -1 for a bad path or key, numbers that
/// are not finite, no direction or a negative time (nothing changes).
int Qvi_SetViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                        float &distance, QString &name, double time);
/// Puts a new key with this pose and time value just after key `key` (-1:
/// first); later keys move up one. Its number, or -1 (nothing changes).
int Qvi_InsertViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                           float &distance, QString &name, double time);
/// Puts a new key (empty name) at `time` seconds into the path, with the
/// pose the path has there: the key before it keeps the stretch up to
/// `time` and the new key the rest, so every later key keeps its time.
/// At or past the end (or on a path of one key) the new key comes last
/// with the last key's pose, the stretch before it reaching to `time`.
/// Its number; -1 for a bad or empty path, or a time that is negative or
/// not finite.
int Qvi_InsertViewByTime(int lead, double time);
/// The pose `time` seconds into the path (held within 0..total): the eye on
/// the Catmull-Rom curve through the keys (Qvi_Complete with the keys
/// around), the direction turned evenly between the two keys, angle, tilt
/// and distance in straight proportion; `name` is the name of the key
/// before. Costs O(log n) in the key count. 0; -1 for a bad or empty path
/// or a time that is not a number.
int Qvi_GetViewByTime(int lead, double time, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                      float &distance, QString &name);
/// The path's total time (see above). 0, or -1.
int Qvi_GetPathTime(int lead, double &total);
/// Keeps a copy of the path's keys and path actions (one copy: a later
/// save replaces it). 0, or -1.
int Qvi_SavePath(int lead);
/// Puts the copy Qvi_SavePath kept back into the same path (the copy stays
/// for another restore). 0; -1 for a bad handle, no copy, or a copy of
/// another path. The copy goes with the scene.
int Qvi_RestorePath(int lead);
/// The point at `s` (0..1) of the Catmull-Rom curve from `p1` to `p2`,
/// `p0` and `p3` being the points before and after. Always 0.
int Qvi_Complete(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2, const Vector3 &p3, float s,
                 Vector3 &out);

// Path actions: a part whose action starts when play-back reaches a time.
// Indexes are never given again while the path exists, so those of the
// others stay through a deletion; a deleted index fails. A negative time
// never fires.

/// A new path action (part -1, time -1); its index, or -1.
int Qvi_CreatePathAction(int lead);
/// Part (a live part, or -1 for none) and time (seconds from the path's
/// start, finite). 0, or -1 (nothing changes).
int Qvi_SetPathAction(int lead, int index, int part, double time);
int Qvi_GetPathAction(int lead, int index, int &part, double &time);
/// One past the highest path action index of the path (deleted ones in
/// between answer -1 from Qvi_GetPathAction); -1 for a bad handle.
int Qvi_GetPathActionNum(int lead);
int Qvi_DeletePathAction(int lead, int index);
/// Arms every path action of the path for a play-back from time 0. 0, or -1.
int Qvi_SetupPathAction(int lead);
/// The play-back time of the path, remembered for the drawing. 0, or -1.
int Qvi_SetDisplayTime(int lead, double time);
/// Fires every armed path action of the path whose time is 0 or more and
/// at most `time`, once each until the next Qvi_SetupPathAction, starting
/// its part's action (Qvi_QueAction). How many fired; -1 for a bad handle.
int Qvi_DealWithPathAction(int lead, double time);

// Part actions. An instance group (model) may hold one action: timed keys of
// a pose relative to the part's own offset (location offset turned with the
// part, rotation in degrees added to the part's, size factors multiplied
// with the part's; key 0 is the start pose at time 0), a type (1 back to the
// start pose at the end, 2 there and back, 3 stop at the end pose), a repeat
// count (1 once, n times, 0 until stopped) and a sound switch. Linked copies
// share their group's action; each part plays it on its own. A playing part
// is drawn, picked and walked on where its action puts it, at the time of
// the current frame (Qvi_SetCurrentTime); its own offset
// (Qvi_GetPartsOffset) does not change.

/// 1 when the group has no action, 0 when it has one, -1 for a bad group.
int Qvi_CheckAction(int model);
/// Gives the group a new action: one key at time 0 with the start pose
/// (location 0, rotation 0, size 1), type 1, repeat count 1, sound off. 0;
/// -1 for a bad group or one that already has an action.
int Qvi_CreateNewAction(int model);
/// Takes the group's action away (its parts stop playing). 0, or -1.
int Qvi_DeleteAction(int model);
/// The number of keys of the group's action; -1 for a bad group or no action.
int Qvi_GetActionNum(int model);
/// Sets the number of keys (1 or more): keys past the old last one start as
/// copies of it. 0, or -1 (nothing changes).
int Qvi_SetActionNum(int model, int count);
/// Key `index`: its time (seconds from the action's start) and pose. 0, or
/// -1 for a bad group, no action or a bad index.
int Qvi_GetActionOffset(int model, int index, float &time, Vector3 &location, Vector3 &rotation, Vector3 &size);
/// Sets key `index`. The time is finite and 0 or more, the pose finite, the
/// sizes above 0; otherwise -1 and nothing changes.
int Qvi_SetActionOffset(int model, int index, float time, const Vector3 &location, const Vector3 &rotation,
                        const Vector3 &size);
/// The pose `time` seconds into one forward run of the action (held within
/// 0 .. the last key's time), each value in straight proportion between the
/// keys around. 0; -1 for a bad group, no action or a time that is not a
/// number.
int Qvi_GetActionOffsetByTime(int model, double time, Vector3 &location, Vector3 &rotation, Vector3 &size);
/// The part shows its own offset again: a pose its action left it in
/// (stopped at the end) is dropped and it rests at its start. 0, or -1 for a
/// bad part.
int Qvi_NeglectActionOffset(int part);
/// Type (1..3) and repeat count (0..32767) of the group's action. 0, or -1.
int Qvi_GetActionType(int model, int &type, int &loops);
int Qvi_SetActionType(int model, int type, int loops);
/// The action's sound switch: 1 its sounds play, 0 silent; -1 for a bad
/// group or no action.
int Qvi_GetSoundSwitch(int model);
/// 0, or -1 (bad group, no action).
int Qvi_SetSoundSwitch(int model, int on);
/// Starts the part's action at the time of the current frame: forwards from
/// the start pose, or, for a part resting at the end pose of a type-3
/// action, backwards to the start. A playing part starts again. The parts
/// on its action-propagation route (Qvi_addActionRoute) start theirs with
/// it, and so on along their own routes, each part once. 0 when any action
/// started, 1 when neither the part nor a part on its route has an action
/// ("no action"), -1 for a bad part.
int Qvi_QueAction(int part);
/// Stops the part's action (0: every playing action); the part rests at its
/// start pose. 0 for 0 or a live part, -1 for a bad one.
int Qvi_StopAction(int part);
/// -1 the part has no action (or is bad); 0 at rest at its start pose; 1
/// playing forwards; 2 at rest at the end pose (type 3 played to the end);
/// 3 playing backwards (the way back of type 2, or of type 3 from its end).
/// Read at the time of the current frame.
int Qvi_GetActionStatus(int part);
/// Turns `vector` by `rotation` (degrees about X, then Y, then Z, as part
/// and shape offsets turn). Always 0.
int Qvi_GetRotatedVector(const Vector3 &rotation, Vector3 &vector);
/// 1 shows the selection's handles in the panes, 0 hides them (the
/// selection itself stays). Always 0.
int Qvi_SetHandleSW(int on);
int Qvi_GetHandleSW();
/// 1 while the view dialogs edit the camera: the orthographic panes show the
/// current view's camera as a mark at its eye looking along its direction,
/// which drags in those panes move (Qvi_MoveCamera) and turn (Qvi_RotateCamera).
/// 0 hides it. Always 0.
int Qvi_SetCameraMode(int on);
int Qvi_GetCameraMode();
/// The look-around of a walk play-back: the perspective pane looks `tilt`
/// degrees down and `turn` degrees to the left of the current view, which
/// itself does not change; (0, 0) looks along the view again. Angles are held
/// within -89..89 and -180..180. 0; -1 for numbers that are not finite.
int Qvi_SetPanning(float tilt, float turn);
/// Prepares the walking checks against the scene's profile; nothing to
/// prepare here. Always 0.
int Qvi_CheckProfile(int level, int mode);
/// The bounding box of the whole scene; an empty scene gives both corners at
/// the origin and 1, otherwise 0.
int Qvi_GetCurrentBoundary(Vector3 &minimum, Vector3 &maximum);

// ---------------------------------------------------------------- movies
// One movie at a time: an AVI file of Motion JPEG frames (every frame a
// whole picture, so a movie closed early plays what it holds). The frames
// come in memory: the program renders the perspective pane off-screen at
// exactly the movie's size with Qvi_RenderPaneImage and passes the image;
// no window and no clipboard take part.

/// Creates (or truncates) `path` as a movie of `width` x `height` pixels (1
/// to 4096 a side, odd sizes too) at `frameRate` frames per second (1 to
/// 120). 0 when opened; -1 for a bad size or rate, while a movie is already
/// open, and when the file cannot be created (nothing is left behind).
int Qvi_InitAVIRecording(const QString &path, int width, int height, int frameRate);
/// Appends `frame` as frame `frameNumber`. The numbers run 0, 1, 2 ...;
/// the frame has the movie's size (another size is refused, not scaled) in
/// any pixel format, alpha ignored. 0 when written; -1 when no movie is
/// open, the frame is null or of another size, the number is not the next
/// one, or the frame could not be encoded or written (the movie stays open
/// and keeps the frames before).
int Qvi_WriteAVIFrame(const QImage &frame, int frameNumber);
/// Finishes and closes the open movie: it plays the frames written. 0; -1
/// when none was open or the file could not be finished (closed either way).
int Qvi_TerminateAVIRecording();
/// Why the last failed movie call failed (a line for the log and the
/// user's message), empty when the last movie call succeeded. Returns 0.
int Qvi_GetAVIRecordingMessage(QString &message);

// ---------------------------------------------------------------- picking and selection
/// Nearest object below `level` along the ray: 0 and the hit part (the part
/// whose group holds the shape), group, shape, primitive and the distance
/// along the unit-length ray; -1 when nothing is hit (distance 0). The list of
/// all hits is kept for Qvi_SelectNum / Qvi_NextSelection.
int Qvi_Select(int level, Vector3 &origin, Vector3 &direction, int reserved, int &part, int &model,
               int &shape, int &primitive, int &reserved1, int &reserved2, float &distance);
/// As Qvi_Select over the whole scene, leaving out `part` and what is below it.
int Qvi_SelectWithout(int part, Vector3 &origin, Vector3 &direction, int reserved, int &hitPart,
                      int &model, int &shape, int &primitive, int &reserved1, int &reserved2,
                      float &distance);
/// As Qvi_Select over the whole scene, leaving out one shape.
int Qvi_SelectWithoutShape(int model, int shape, Vector3 &origin, Vector3 &direction, int reserved,
                           int &hitPart, int &hitModel, int &hitShape, int &primitive, int &reserved1,
                           int &reserved2, float &distance);
/// As Qvi_Select below `level`, leaving out `part` and what is below it
/// (-1: no part) and shape `shape` of group `model` (-1: no shape), so that a
/// ray leaving an object's own face meets only what lies beyond it.
int Qvi_SelectInLevelWithout(int level, int part, int model, int shape, Vector3 &origin, Vector3 &direction,
                             int reserved, int &hitPart, int &hitModel, int &hitShape, int &primitive,
                             int &reserved1, int &reserved2, float &distance);
/// Number of hits of the last pick.
int Qvi_SelectNum();
/// The next hit of the last pick, cycling; 0 when there is one.
int Qvi_NextSelection(int &part, int &model, int &shape, int &primitive, int &reserved1,
                      int &reserved2, float &distance);
/// Shows the part as selected with its handles; -1 none.
int Qvi_SelectParts(int part);
/// Shows the shape as selected; shape -1 clears the shape selection.
int Qvi_SelectShape(int model, int shape);
int Qvi_SetHandleControlSW(int move, int rotate, int size);
/// The live handle switches of the selection (masks of the axes X 1, Y 2,
/// Z 4; all 0 shows no handles); the last Qvi_SetHandleControlSW.
int Qvi_GetHandleControlSW(int &move, int &rotate, int &size);
/// What the engine shows as selected: the part, or the group and shape; -1 none. Returns 0.
int Qvi_GetSelection(int &part, int &model, int &shape);
/// The handle of the current selection under a pick ray (origin and
/// direction as GetPaneCoordinates gives them: an orthographic pane's ray
/// along its viewing direction, or from the current view's eye in the
/// perspective pane). 0 and the kind (0 move, 1 resize, 2 rotate) and
/// number of the handle; -1 (kind and index -1) when no shown handle lies
/// under the ray. Handle numbers: move 0; rotate the axis it turns about
/// plus one (1 X, 2 Y, 3 Z), the one of the two axes across the ring's
/// face more nearly along the line of sight; resize plus or minus (axis +
/// 1), the world axis along which the corner stands farthest from the box's
/// centre on screen, positive on the box's maximum side. `shift` (the key
/// state of the press) does not change the handles.
int Qvi_SelectHandle(Vector3 &origin, Vector3 &direction, int shift, int &kind, int &index);
/// Ends the editing of a shape before its selection ends: the engine no
/// longer shows the shape as selected. 0; -1 for a bad group or shape.
int Qvi_FixShape(int model, int shape);

// ---------------------------------------------------------------- files
/// Width and height of the bitmap a file starts with (a picture, the preview
/// of a document or part file, a texture bank's texture), its bits per pixel
/// and its byte size (the offset of the data behind it); 0 on success.
/// Non-zero for a file without a whole, readable picture at its head; all
/// four outputs are then 0.
int Qvi_GetBmpSize(const QString &path, int &width, int &height, int &bitCount, int &byteSize);
/// The program's switch for the engine's own message boxes (the engine shows
/// none; the switch is only kept). Answers the previous setting; starts at 1.
int Qvi_SetMessageSwitch(int on);
/// Writes the head picture of `file` (as Qvi_GetBmpSize finds it), scaled
/// down to fit 128 x 128 pixels with its proportions kept, as a 24-bit BMP
/// at `thumbFile` (through a temporary file). Only the picture is read. 0 on
/// success; -1 when the file has no readable picture, -2 when `thumbFile`
/// cannot be written (it is then left as it was).
int Qvi_SaveThumbnail(const QString &file, const QString &thumbFile);
/// The comment of a document or part file whose engine data starts at
/// `dataOffset` (its preview's size), read without loading the scene;
/// `title` is the file's name without folder and extension. 0 on success;
/// non-zero for an unreadable or damaged file, `comment` then empty.
int Qvi_GetFileComment(const QString &path, int dataOffset, QString &title, QString &comment);
/// An attribute of a texture bank opened with OpenMTB (engine/platform/mtbhdl.h),
/// by key ("メーカー名", "名称", "型番", "金額", "備考", "コメント"...): 0 and
/// `value` replaced by its text (a number as decimal text); 1 and an empty
/// `value` when the bank has no such attribute, -1 for a bad handle.
int Qvi_MTBGetAttributeData(int handle, const QString &key, QString &value);
/// The same for a number attribute ("金額"): 0 and `value`; 1 when the bank
/// has no such attribute or it is a text, -1 for a bad handle; `value` is
/// then untouched.
int Qvi_MTBGetAttributeLong(int handle, const QString &key, int &value);
/// parent -1: reads a whole document in place of the open scene, 0 on success.
/// parent >= 0: reads the file as a new child part of `parent`; its index.
/// Negative on failure; the open scene is then untouched.
int Qvi_LoadFile(int parent, const QString &path, QString &comment, int dataOffset, int &flags);
/// Completes `path`, whose first `previewSize` bytes hold the preview picture,
/// with the part `level` and everything below it (0: the whole document). 0 on success.
/// A saved whole document empties the list of deleted objects; a part file
/// (another level) leaves it as it is.
int Qvi_SaveFile(int level, const QString &path, QString &comment, int previewSize, int flags);
/// Search folders: list 0 is the per-load list, list 1 the user's folders
/// (lists 0..3 exist). Folders are kept as given, case and all. The calls
/// answer 0, or -1 for a bad list or position (nothing changes).
/// Inserts `folder` at `index` (beyond the end, or -1: appended); -1 also
/// for a blank folder.
int Qvi_SetSearchPath(int list, int index, const QString &folder);
/// Replaces the folder at `index` with `folder`; -1 also for a blank folder.
int Qvi_ChangeSearchPath(int list, int index, const QString &folder);
/// The folders at `index` and `other` exchange places.
int Qvi_SwapSearchPath(int list, int index, int other);
/// The position of the first folder of the list that is `folder` once both
/// are normalised (qv::normalisedFolder: the case counts), -1 for none or a
/// bad list.
int Qvi_FindSearchPath(int list, const QString &folder);
int Qvi_DeleteSearchPath(int list, int index);
int Qvi_ClearSearchPath(int list);
/// Number of folders in the list; 0 for a bad list.
int Qvi_GetSearchPathNum(int list);
int Qvi_GetSearchPath(int list, int index, QString &folder);
/// Where the engine finds the file a scene names (a texture's image, a
/// background picture, a sound): `name` itself when it is an absolute path
/// to a file, else the first file of the search folders (list 0, then list
/// 1) at `name` below a folder or, failing that, at its last component. 0 and
/// the absolute path in `path`; -1 and an empty `path` when none is found.
int Qvi_FindFile(const QString &name, QString &path);

// ---------------------------------------------------------------- sensors, routes, sounds, linked files
// Sensors. A part (a level) holds a list of sensors: boxes in the part's own
// space (centre and size: width, depth, height; display unit at the
// interface) with a name, an event (0 off, 1 act, 2 show, 3 hide) and a
// target part (-1: the part that holds the sensor). Qvi_CheckSensor carries
// out their events during the walk-through. Index arguments address the
// list of `level`; a bad level or index fails with -1 and changes nothing.

/// The number of sensors of the part; -1 for a bad part.
int Qvi_GetSensorNum(int level);
/// Sets the number of sensors: sensors past `count` go, new ones at the end
/// are unit boxes at the part's origin, unnamed, event 1, target -1. With
/// Qvi_SetSensor it puts a whole list back (an editor's cancel). 0; -1 for
/// a bad part or a count below 0 or above 100000.
int Qvi_SetSensorNum(int level, int count);
/// Sensor `index`: its name, centre, size, event and target. 0, or -1 (the
/// outputs are left as they were).
int Qvi_GetSensor(int level, int index, QString &name, Vector3 &centre, Vector3 &size, int &event, int &target);
/// Replaces sensor `index`. -1, and nothing changes, for a bad index, a
/// centre or size that is not finite, a size of 0 or less on an axis, an
/// event other than 0..3 or a target below -1 (a target that names no part
/// is kept: its events do nothing).
int Qvi_SetSensor(int level, int index, const QString &name, const Vector3 &centre, const Vector3 &size, int event,
                  int target);
/// Inserts a sensor at `index` (0 .. the number of sensors): the sensors
/// from there on move one place down the list. The values are checked as
/// by Qvi_SetSensor. 0, or -1.
int Qvi_AddSensor(int level, int index, const QString &name, const Vector3 &centre, const Vector3 &size, int event,
                  int target);
/// Deletes sensor `index`; the following ones move up one place. 0, or -1.
int Qvi_DelSensor(int level, int index);
/// Exchanges sensors `a` and `b` (the same index changes nothing). 0, or -1.
int Qvi_SwapSensor(int level, int a, int b);
/// The sensor of the editing level (Qvi_SetCurrentParts) that the ray from
/// `origin` along `direction` (world) meets first: 0 with its index in
/// `index`; -1 when it meets none or the ray is not finite (`index` -1).
int Qvi_SelectSensor(Vector3 &origin, Vector3 &direction, int &index);
/// The sensor of the editing level the sensor editor has selected (-1
/// none): the panes outline it as selected while the sensor define mode is
/// on. 0; -1 (the selection is then none) for an index the editing level
/// does not hold.
int Qvi_SetSelectSensor(int index);
int Qvi_GetSelectSensor();
/// A corner of sensor `sensor`'s box in the part's space: `side` 1 the
/// maximum corner, 0 the minimum. 0, or -1 (also for another side).
int Qvi_GetSensorBoundary(int level, int sensor, int side, Vector3 &point);
/// 1 while the sensor editor is open: the panes outline the editing level's
/// sensors. 0 ends it. Always 0.
int Qvi_SetSensorDefineMode(int on);
int Qvi_GetSensorDefineMode();
/// The highest index a live part has (0 for a scene of part 0 alone).
int Qvi_GetLastPartsIndex();
/// 0 when `part` is a live part, 1 when no part has that index.
int Qvi_CheckPartsIndex(int part);

// Action-propagation routes. A part's route is a list of parts whose actions
// start when the part's does (Qvi_QueAction), each of them carrying on along
// its own route. Routes never loop: an entry through which an action would
// come back to the part is refused.

/// The number of entries of the part's route; -1 for a bad part.
int Qvi_GetActionRouteNum(int part);
/// Entry `i` of the part's route (a part index); -1 for a bad part or entry.
int Qvi_GetActionRoute(int part, int i);
/// Appends `routePart` to the part's route. 0; -1 for a bad part or route
/// part; 1, and nothing changes, when the entry would make a loop
/// (Qvi_checkLoopActionRoute) or the route is full (100000 entries).
int Qvi_addActionRoute(int part, int routePart);
/// Empties the part's route. 0, or -1 for a bad part.
int Qvi_clearActionRoute(int part);
/// 1 when adding `candidate` to the part's route would make a loop (it is
/// the part itself, or the part is reached from it along the routes), 0
/// when not; -1 for a bad part or candidate.
int Qvi_checkLoopActionRoute(int part, int candidate);

// Action sounds. An action keeps four sound files, one for each moment:
// 0 the forward run starts, 1 it ends, 2 the way back starts, 3 it ends;
// each with a number the program keeps with it. While the action's sound
// switch is on, queueing a part plays the sound of the run it starts (0 or
// 2) through the sound sink (qv::setSoundSink; the file found through the
// search folders, else as named); without a sink nothing sounds.

/// Sound `index` (0..3) of the group's action: its file name (empty: none)
/// and number. 0; -1 for a bad group, no action or a bad index (the outputs
/// are left as they were).
int Qvi_GetSound(int model, int index, int &param, QString &file);
/// Sets sound `index` of the group's action. 0, or -1 (nothing changes).
int Qvi_SetSound(int model, int index, int param, const QString &file);

// Linked files of an attribute record: a list of file paths in order, which
// a click on a part of the record's group in the walk-through opens.

/// The number of linked files of the record; -1 for a bad record.
int Qvi_GetObjectNum(int attribute);
/// Linked file `i` of the record. 0; -1 for a bad record or entry (`text`
/// left as it was).
int Qvi_GetObject(int attribute, int i, QString &text);
/// Sets linked file `i` (0 .. the number of files; the number appends).
/// 0, or -1.
int Qvi_SetObject(int attribute, int i, const QString &text);
/// Removes every linked file of the record. 0, or -1 for a bad record.
int Qvi_DelObejectInf(int attribute);

// ---------------------------------------------------------------- process
/// Takes the single-instance lock of this user: 0 when this process now
/// holds it, non-zero when another running instance does. A lock left by an
/// instance that died is taken over.
int Qvi_CreateSynchroObject();
/// Gives the lock back. Returns 0.
int Qvi_ReleaseSynchroObject();
/// Plays a sound file through the sink the program registered (see
/// qv::setSoundSink); flag 1 waits until it has been played. Returns 0,
/// non-zero when there is no sink or no such file.
int Qvi_PlaySound(const QString &path, int flag);

namespace qv {
/// Where Qvi_PlaySound sends its sounds; the program's sound service.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(const QString &path, bool wait) = 0;
};
/// Registers the sink (nullptr: sounds are dropped).
void setSoundSink(SoundSink *sink);
/// Folder of the lock file; tests point it at a temporary folder.
void setLockFolder(const QString &folder);
} // namespace qv

/// The engine's time in seconds: a steady clock that never goes back (tests
/// replace it with qv::setClock). Returns 0.
int Qvi_GetCurrentTime(double &seconds);
/// Takes the clock's time now as the time of the current frame, the time
/// the next motion step is evaluated at. Returns 0.
int Qvi_SetCurrentTime();

namespace qv {
/// Replaces the engine's clock (seconds); an empty function restores the
/// steady clock. The movie recording runs it on the movie's time; tests
/// step time with it.
void setClock(std::function<double()> clock);
} // namespace qv

// ---------------------------------------------------------------- scripts
/// Runs a script file (.qrs, docs/formats/script.md): the parts it builds
/// become the last children of `parent` and its colours, textures, lights
/// and views join the scene; `parent` -1 replaces the whole document with
/// what the script builds. 0 on success; negative when the file cannot be
/// read or any line of it is faulty, the scene then left as it was.
int Qvi_LoadScript(int parent, const QString &path, int reserved);
/// A wizard's or plug-in's result script read into the existing `part` (0
/// or more) as Qvi_LoadScript does; `path` comes back absolute. Its `house`
/// line is kept for Qvi_GetHouseInfo (forgotten when it has none or the read
/// fails). 0 on success; -1, the scene as it was, otherwise.
int Qvi_LoadWizardScript(int part, QString &path, int reserved);
/// The house line of the last wizard script read: wall thickness, wall
/// height and floor height in the display unit, -1 each one the script did
/// not know. 0 when there is one; 1, all three -1, when there is none.
int Qvi_GetHouseInfo(float &wallThickness, float &wallHeight, float &floorHeight);

// ---------------------------------------------------------------- wizard records
// A part a wizard or plug-in made carries its record: the program's id, name
// and path, and the bytes of the parameter file it left, so that the part
// can be handed back to it. Documents keep the records (chunk PWIZ).

/// Records the wizard on `part` (not 0): `id` above 0, `name`, `exePath`, and
/// the bytes of the file at `paramPath` (none when the path is empty or no
/// file is there). The strings come back as recorded. 0; -1, nothing
/// recorded, for a bad part or id, or a parameter file that cannot be read
/// or is larger than 16 MB.
int Qvi_SetWizard(int part, int id, QString &name, QString &exePath, QString &paramPath);
/// The record of `part`: its id, name and program; the kept parameters are
/// written to `paramPath` (when it is not empty and there are some; the file
/// is replaced), which comes back absolute, or empty when the record kept
/// none. 0; -1, the arguments as they were, for a part without a record or a
/// bad index; -2 when the parameter file cannot be written.
int Qvi_GetWizard(int part, int &id, QString &name, QString &exePath, QString &paramPath);
/// The wizard-parts id of the part (the one its script gave it, 0 none or a bad index).
int Qvi_GetWizardPartsID(int part);
/// How many parts of the document, at every level, carry wizard `id`
/// (Qvi_GetWizardID); 0 for an id of 0 or below.
int Qvi_GetWizardPartsNumEx(int id);
/// Deletes the wizard data `part` (a part carrying a wizard) with everything
/// below it. 0; -1, nothing deleted, for part 0, a bad index or a part that
/// carries no wizard.
int Qvi_DeleteWizParts2(int part);
/// Tidies the hierarchy after a wizard run: the parts carrying a wizard
/// record that were left empty (no group, no child part) are deleted; parts
/// with only a wizard-parts id stay (a floor plan's empty floor is one).
/// The number deleted.
int Qvi_ReArrangeParts();

// ---------------------------------------------------------------- plug-in shapes
/// Runs a script file as Qvi_LoadScript reads it and makes everything it
/// draws the geometry of the plug-in shape (type 11) `shape` of `model`: the
/// shapes of all its parts merged into one mesh in the script's space, the
/// colours and textures its faces use added to the scene. `level` is the
/// part the group is drawn for (-1 none). A shape that had geometry keeps
/// the middle of its bottom and its rotation; a new one stands where the
/// script put it. 0 on success; -1 for a bad argument, a shape of another
/// type, a script that cannot be read or one that draws nothing, the scene
/// then left as it was.
int Qvi_LoadPluginScript(int level, int model, int shape, const QString &path, int reserved);
/// Records on the plug-in shape `shape` of `model` the plug-in that made it:
/// its id, name and program path, and the bytes of the parameter file at
/// `paramPath` (none when there is no such file). 0, or -1 for a bad
/// argument, a shape of another type or a file that cannot be read (or is
/// above 16 MB); the old record then stays.
int Qvi_SetPlugin(int model, int shape, int id, const QString &name, const QString &exePath, const QString &paramPath);
/// The record of Qvi_SetPlugin: answers id, name and program path, and
/// writes the recorded parameter bytes to `paramPath` (replacing the file;
/// an empty path writes nothing). 0, or -1 for a bad argument, a shape
/// without a record or a file that cannot be written (the outputs then
/// untouched).
int Qvi_GetPlugin(int model, int shape, int &id, QString &name, QString &exePath, const QString &paramPath);

// ---------------------------------------------------------------- DXF
/// Reads a 3D DXF file as a new child part of `parentLevel`: `face`, `poly`
/// and `mesh` (0 or 1) choose the 3DFACE, polyface (and closed 3D polyline)
/// and polygon-mesh entities, `unit` the file's length unit (0 mm, 1 cm, 2 m,
/// 3 inch). The part holds one polyhedron shape per layer. The new part's
/// index, negative on failure (the scene is then unchanged).
int Qvi_DXFRead(const QString &path, int face, int poly, int mesh, int unit, int parentLevel);

// ---------------------------------------------------------------- measuring files
/// Reads the part file at `path` (engine data from `dataOffset`, the size of
/// its preview) into a scene of its own and answers the size of its top part,
/// factor × (max − min) per axis of the part's own box in the display unit,
/// and the attribute text and maker of that part's instance group (both
/// empty when it has none). The open scene is never touched. 0 on success;
/// -1 when the file cannot be read (outputs then as they were).
int Qvi_MeasurePartsFile(const QString &path, int dataOffset, Vector3 &size, QString &attribute,
                         QString &maker);
/// The same for a 3D DXF file read with every entity kind, its lengths in
/// millimetres: the size of the part the import would make. 0 on success;
/// -1 when the file cannot be read.
int Qvi_MeasureDXFFile(const QString &path, Vector3 &size);

// ---------------------------------------------------------------- drag editing
// The geometry the panes use to move, turn and resize the selection with the
// mouse. Points, directions and lengths are in the display unit, angles in
// degrees. The intersections answer 0 for a point at or ahead of the line's
// origin, -1 for a point behind it (the point is still given) and -1812 when
// the line does not meet the plane (the point is then the line's origin).

/// The line origin + t * direction against the plane through `planePoint`
/// normal to axis `planeIndex` (0: the Y-Z plane, 1: X-Z, 2: X-Y).
int Qvi_LinePlaneIntersect(Vector3 &origin, Vector3 &direction, Vector3 &planePoint, int planeIndex,
                           Vector3 &hit);
/// The line against the plane through `planePoint` spanned by `axisA` and `axisB`.
int Qvi_LinePlaneIntersectEx(Vector3 &origin, Vector3 &direction, Vector3 &planePoint, Vector3 &axisA,
                             Vector3 &axisB, Vector3 &hit);
/// The point of the line through `linePoint` along `lineDirection` nearest to
/// the line origin + t * direction: 0; -1 when the two run parallel.
int Qvi_LineLineIntersect(Vector3 &origin, Vector3 &direction, Vector3 &linePoint, Vector3 &lineDirection,
                          Vector3 &hit);
/// `point` with each coordinate moved to the nearest line of the grid
/// (Qvi_GetGridInterval, lines through the origin) when it lies within
/// `tolerance` of it; half the interval always snaps. Returns 0.
int Qvi_AdjustToGrid(Vector3 &point, float tolerance, Vector3 &snapped);
/// A resize by a handle. `position`, `box0` and `box1` (the corners of the
/// selection's box, Qvi_GetHandleInfo), `handleAxis` and `hit` are in one
/// space; `size` is the object's size along the handle axes (component i
/// along axis i). `handle` is plus or minus (axis + 1): the face of the box
/// on the axis's far (+) or near (-) side moves to `hit` (a point on the line
/// through the position along the axis), the opposite face stays. With
/// `step` above 0 the moved face snaps to the grid within `step`. The size
/// along the axis scales with the box, never below 1 mm; the position moves
/// so that the opposite face stays. 0; -1 when the handle or the box gives
/// nothing to resize (the outputs are then the inputs).
int Qvi_RelocateBySize(Vector3 &position, Vector3 &size, Vector3 &handleAxis, Vector3 &box0, Vector3 &box1,
                       int handle, Vector3 &hit, float step, Vector3 &newPosition, Vector3 &newSize);
/// The angle, in (-180, 180], that turns (first - centre) into (second -
/// centre) about `normal` (right-handed; both points taken in the plane
/// normal to it). 0; -1 (angle 0) when either point lies on the axis.
int Qvi_GetAngle(Vector3 &centre, Vector3 &normal, Vector3 &first, Vector3 &second, float &angle);
/// The rotation `rotation` turned further by `angle`, taken to the nearest
/// multiple of `unitDegree` (none when 0), about axis number `axisNumber`
/// modulo 3 (0 `axis0`, 1 `axis1`, 2 `axis2`; the remainder of a negative
/// number counts upwards from 0). The angles given stay near `rotation`
/// (no jump by a whole turn). Returns 0.
int Qvi_CalcRotAngle(Vector3 &rotation, Vector3 &axis0, Vector3 &axis1, Vector3 &axis2, int axisNumber,
                     float angle, float unitDegree, Vector3 &newRotation);
/// The handle frame of the selection: the minimum and maximum corner of its
/// world box (the box the panes outline) and the world axes X, Y and Z that
/// the handles of Qvi_SelectHandle work along. A shape drawn by several
/// parts gives its box under the editing level when the level draws its
/// group. 0; -1 when nothing is selected (the axes are still given).
int Qvi_GetHandleInfo(Vector3 &box0, Vector3 &box1, Vector3 &axis0, Vector3 &axis1, Vector3 &axis2);
/// The transform from a part's own space (the space its children's and its
/// shapes' offsets are in) to the world; part 0 gives the identity. The
/// translation is in the display unit. 0; -1 for a bad part.
int Qvi_GetPartsWorldMatrix(int part, qv::Mat4 &matrix);

// ---------------------------------------------------------------- hierarchy listing
/// Writes the hierarchy listing of `part` (0: the whole scene) and everything
/// below it to `path`, replacing the file (docs/formats/plevel.md). 0 on
/// success; -1 for a bad part or when the file cannot be written (the file
/// is then left as it was).
int Qvi_PartsDirInfFileOut(int part, const QString &path);
