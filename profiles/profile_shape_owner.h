#pragma once
// What the section editor asks of the property dialog that opened it (the
// owner dialog): its window, its shape, and the write of the profile being
// edited to that shape with the parameters the dialog's controls show now.

class QWidget;

namespace sora {

class ProfileShapeOwner {
public:
    virtual ~ProfileShapeOwner() = default;
    /// 6 a solid of revolution, 7 an extrusion, 8 a sweep.
    virtual int profileShapeType() const = 0;
    /// The owner dialog's window: lowered from topmost while the editor is
    /// open, shown and put on top again when it closes.
    virtual QWidget &ownerWindow() = 0;
    /// Shp_ApplyToShape: the dialog's parameters as its controls stand
    /// (divisions, angles, smoothing, section switch; a sweep's route as the
    /// shared arrays hold it) with the shared profile arrays, in one engine
    /// call, then the edit record's name and offset on the shape. False when
    /// the engine refused the record: the shape is left as it was.
    virtual bool applyProfileToShape() = 0;
};

} // namespace sora
